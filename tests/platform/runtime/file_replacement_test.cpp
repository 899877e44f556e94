// Files written whole through a temporary beside them: the mode they get and
// keep, files kept as links, and the temporaries that writers killed before
// their rename leave (only those go, never a person's file beside).
#include "platform/runtime/file_replacement.h"
#include "support/persons_copies.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sstream>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

// Runs body in a child process in which every flock fails with ENOLCK, as on
// a file system without locks; true when body returned true there.
bool without_locks(const std::function<bool()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = -1;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "no filter of system calls";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

TEST(FileReplacement, AWriteRemovesOnlyItsOwnStaleTemporariesAndNoPersonsFile)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string path = folder + "/STR-DATA.txt";
    leave_temporary(path, "1 1\r\n");
    const PersonsCopies copies(path);
    for (const char* stale : {".plotwise-tmp-a1B2c3", ".plotwise-tmp-zzzzzz", ".plotwise-tmp-000000"})
        leave_temporary(path + stale);
    // Not of the temporaries' form, or another file's: kept.
    std::vector<std::string> expected = {"STR-DATA.txt.plotwise-tmp-a1B2c",
                                         "STR-DATA.txt.plotwise-tmp-a1B2c3d",
                                         "STR-DATA.txt.plotwise-tmp-a1-2c3",
                                         "STR-DATA.txt.plotwise-tmpXa1B2c3",
                                         "STR-DATA.txt.removing",
                                         "STR-DATA.txtxplotwise-tmp-a1B2c3",
                                         "sv.bmp.plotwise-tmp-a1B2c3",
                                         "OTHER.txt.plotwise-tmp-a1B2c3"};
    for (const std::string& other : expected)
        leave_temporary(folder + "/" + other);
    // Of the form but no temporary a writer here made: a folder, a link to
    // another file and a second name of it.
    fs::create_directory(path + ".plotwise-tmp-Folder");
    leave_temporary(folder + "/victim", "not the program's");
    fs::create_symlink(folder + "/victim", path + ".plotwise-tmp-L1nk00");
    fs::create_hard_link(folder + "/victim", path + ".plotwise-tmp-Hard00");
    // Another running instance's temporary, held while it writes.
    HeldTemporary live(path + ".plotwise-tmp-L1ve00");

    std::string error;
    ASSERT_TRUE(runtime::replace_file(path, "2 1\r\n", error)) << error;
    for (const char* kept : {"Folder", "L1nk00", "Hard00", "L1ve00"})
        expected.push_back(std::string("STR-DATA.txt.plotwise-tmp-") + kept);
    for (const std::string& suffix : PersonsCopies::suffixes())
        expected.push_back("STR-DATA.txt" + suffix);
    expected.push_back("STR-DATA.txt");
    expected.push_back("victim");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(folder), expected);
    EXPECT_EQ(copies.touched(), std::vector<std::string>{});
    EXPECT_EQ(text_of(path), "2 1\r\n");
    EXPECT_EQ(text_of(folder + "/victim"), "not the program's");
}

TEST(FileReplacement, StaleTemporariesGoWithoutAWriteAndABareNameMeansTheWorkingFolder)
{
    QTemporaryDir dir;
    const fs::path before = fs::current_path();
    fs::current_path(dir.path().toStdString());
    leave_temporary("sv.bmp.plotwise-tmp-Qx81zT");
    leave_temporary("sv.bmp");
    const PersonsCopies copies("sv.bmp");
    runtime::remove_stale_temporaries("sv.bmp");
    const std::vector<std::string> names = names_in(".");
    const std::vector<std::string> touched = copies.touched();
    fs::current_path(before);
    EXPECT_EQ(names.size(), 1 + PersonsCopies::suffixes().size());
    EXPECT_EQ(std::count(names.begin(), names.end(), "sv.bmp.plotwise-tmp-Qx81zT"), 0);
    EXPECT_EQ(touched, std::vector<std::string>{});
}

TEST(FileReplacement, AFileKeptAsALinkIsWrittenWhereTheLinkLeadsAndTheLinkStays)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    fs::create_directories(folder + "/kept/deeper");
    fs::create_directories(folder + "/data");
    const std::string real = folder + "/kept/deeper/list.txt";
    struct Row {
        const char* link;   // in data/
        std::string target; // what it holds
    };
    const Row rows[] = {
        {"absolute.txt", real},
        {"relative.txt", "../kept/deeper/list.txt"},
        {"chain.txt", "middle.txt"}, // middle.txt leads on to the file
        {"through-folder.txt", "../kept/./deeper/../deeper/list.txt"},
    };
    fs::create_symlink("../kept/deeper/list.txt", folder + "/data/middle.txt");
    const PersonsCopies copies_beside_file(real);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link);
        const std::string link = folder + "/data/" + row.link;
        fs::create_symlink(row.target, link);
        leave_temporary(real, "old");
        ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
        // A write through the link killed before its rename left this.
        leave_temporary(real + ".plotwise-tmp-K1lled");
        const PersonsCopies copies_beside_link(link);

        std::string error;
        ASSERT_TRUE(runtime::replace_file(link, std::string("new through ") + row.link, error)) << error;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), row.target);
        EXPECT_EQ(text_of(real), std::string("new through ") + row.link);
        EXPECT_EQ(mode_of(real), 0640u) << "the file's own mode";
        EXPECT_FALSE(fs::exists(real + ".plotwise-tmp-K1lled"));
        EXPECT_EQ(names_in(folder + "/kept/deeper").size(), 1 + PersonsCopies::suffixes().size());
        EXPECT_EQ(copies_beside_link.touched(), std::vector<std::string>{});
    }
    EXPECT_EQ(copies_beside_file.touched(), std::vector<std::string>{});
}

TEST(FileReplacement, ALinkToNothingAndALoopOfLinksAreRefusedAndNothingIsMade)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    fs::create_directories(folder + "/data");
    struct Row {
        const char* link;
        std::string target;
        std::string said;
    };
    const Row rows[] = {
        {"gone.txt", folder + "/elsewhere.txt", "symbolic link to " + folder + "/elsewhere.txt, which does not exist"},
        {"no-folder.txt", "../missing/list.txt", "which does not exist"},
        {"chain-to-nothing.txt", "gone.txt", "which does not exist"},
        {"loop.txt", "loop.txt", std::strerror(ELOOP)},
    };
    for (const Row& row : rows)
        fs::create_symlink(row.target, folder + "/data/" + row.link);
    const std::vector<std::string> before = names_in(folder + "/data");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link);
        std::string error;
        EXPECT_FALSE(runtime::replace_file(folder + "/data/" + row.link, "new", error));
        EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
        EXPECT_NE(error.find(row.said), std::string::npos) << error;
        EXPECT_EQ(fs::read_symlink(folder + "/data/" + row.link).string(), row.target);
    }
    EXPECT_EQ(names_in(folder + "/data"), before);
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"data"}));
}

TEST(FileReplacement, ATemporaryThatCannotBeLockedIsRemovedAgain)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string path = folder + "/sv.bmp";
    leave_temporary(path, "old");
    EXPECT_TRUE(without_locks([&] {
        std::string error;
        return !runtime::replace_file(path, "new", error) && error.find(std::strerror(ENOLCK)) != std::string::npos;
    })) << "the write is refused, with the reason";
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"sv.bmp"});
    EXPECT_EQ(text_of(path), "old");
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
