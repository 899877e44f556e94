// Files written whole through a temporary beside them: the mode they get and
// keep, and the temporaries that writers killed before their rename leave.
#include "platform/runtime/file_replacement.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string text_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

mode_t mode_of(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The umask for one scope.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

// What a writer that was killed before its rename leaves: a temporary that
// no one holds. A live writer's is held locked.
void leave_temporary(const std::string& path, const std::string& text = "half")
{
    std::ofstream(path, std::ios::binary) << text;
}

class HeldTemporary {
public:
    explicit HeldTemporary(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600))
    {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    ~HeldTemporary() { ::close(fd_); }
    HeldTemporary(const HeldTemporary&) = delete;
    HeldTemporary& operator=(const HeldTemporary&) = delete;

private:
    int fd_;
};

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileReplacement, ANewFileHasItsCreationsModeAndARewriteKeepsTheModeItHas)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    struct Row {
        mode_t umask;
        mode_t created;
    };
    for (const Row& row : {Row{077, 0600}, Row{022, 0644}, Row{002, 0664}}) {
        const std::string path = folder + "/list-" + std::to_string(row.umask) + ".txt";
        {
            Umask mask(row.umask);
            std::string error;
            ASSERT_TRUE(runtime::replace_file(path, "one\r\n", error)) << error;
        }
        EXPECT_EQ(mode_of(path), row.created) << row.umask;
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        std::string error;
        ASSERT_TRUE(runtime::replace_file(path, "two\r\n", error)) << error;
        EXPECT_EQ(mode_of(path), 0640u);
        EXPECT_EQ(text_of(path), "two\r\n");
    }
}

TEST(FileReplacement, AWriteRemovesTheStaleTemporariesOfItsFileAndNoOtherFiles)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string path = folder + "/STR-DATA.txt";
    leave_temporary(path, "1 1\r\n");
    for (const char* stale : {".a1B2c3", ".ZZZZZZ", ".000000"})
        leave_temporary(path + stale);
    // Not of the pattern, or another file's: kept.
    const std::vector<std::string> others = {"STR-DATA.txt.removing", "STR-DATA.txt.a1B2c", "STR-DATA.txt.a1B2c3d",
                                             "STR-DATA.txt.a1-2c3",   "STR-DATA.txt",       "STR-DATA.txtxa1B2c3",
                                             "sv.bmp.a1B2c3",         "OTHER.txt.a1B2c3",   "STR-DATA.txt.backup"};
    for (const std::string& other : others)
        if (other != "STR-DATA.txt")
            leave_temporary(folder + "/" + other);
    // A folder of the pattern is no file this writer made.
    fs::create_directory(path + ".Folder");
    // Another running instance's temporary, held while it writes.
    HeldTemporary live(path + ".L1ve00");

    std::string error;
    ASSERT_TRUE(runtime::replace_file(path, "2 1\r\n", error)) << error;
    std::vector<std::string> expected = others;
    expected.push_back("STR-DATA.txt.Folder");
    expected.push_back("STR-DATA.txt.L1ve00");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(folder), expected);
    EXPECT_EQ(text_of(path), "2 1\r\n");
}

TEST(FileReplacement, StaleTemporariesGoWithoutAWriteAndABareNameMeansTheWorkingFolder)
{
    QTemporaryDir dir;
    const fs::path before = fs::current_path();
    fs::current_path(dir.path().toStdString());
    leave_temporary("sv.bmp.Qx81zT");
    leave_temporary("sv.bmp");
    runtime::remove_stale_temporaries("sv.bmp");
    const std::vector<std::string> names = names_in(".");
    fs::current_path(before);
    EXPECT_EQ(names, std::vector<std::string>{"sv.bmp"});
}

TEST(FileReplacement, AFailedWriteLeavesTheFileAndNoTemporary)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string path = folder + "/kept.txt";
    leave_temporary(path, "old");
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    std::string error;
    const bool written = runtime::replace_file(path, "new", error);
    ::chmod(folder.c_str(), 0700);
    if (::geteuid() != 0) {
        EXPECT_FALSE(written);
        EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
        EXPECT_EQ(text_of(path), "old");
    }
    // A target that is a folder cannot be replaced; its temporary goes.
    fs::create_directory(folder + "/sub");
    leave_temporary(folder + "/sub/inner");
    EXPECT_FALSE(runtime::replace_file(folder + "/sub", "x", error));
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"kept.txt", "sub"}));
}
