// The help file that is checked is the file that is read. Opens of the path
// are watched here, and another file is put in its place just before the
// path is opened a second time: a reader that checks through one descriptor
// and reads through another would then read that file, unchecked.
#include "platform/system/chm_file.h"

#include <QTemporaryDir>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>

namespace {

const std::string help_file = PLOTWISE_BIN_DIR "/vekta_Help.chm";

// The path watched, the file put in its place at its second open, and the
// count of opens so far.
struct Watch {
    std::mutex lock;
    std::string path;
    std::string substitute;
    int opens = 0;
};

Watch& watch()
{
    static Watch w;
    return w;
}

void before_open(const char* path)
{
    Watch& w = watch();
    const std::lock_guard guard(w.lock);
    if (w.path.empty() || !path || w.path != path)
        return;
    if (++w.opens == 2)
        std::rename(w.substitute.c_str(), w.path.c_str());
}

using OpenCall = int (*)(const char*, int, ...);

int opened(const char* name, const char* path, int flags, va_list modes)
{
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(modes, int)) : 0;
    before_open(path);
    return reinterpret_cast<OpenCall>(::dlsym(RTLD_NEXT, name))(path, flags, mode);
}

std::string bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Every open of a path in this program passes here first.
extern "C" int open(const char* path, int flags, ...)
{
    va_list modes;
    va_start(modes, flags);
    const int fd = opened("open", path, flags, modes);
    va_end(modes);
    return fd;
}

// The same call under its large-file name; it reaches the same function of the C library.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));

TEST(HelpFileIdentity, AFilePutInItsPlaceAfterTheCheckIsNeverRead)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("vekta_Help.chm").toStdString();
    const std::string substitute = dir.filePath("other.chm").toStdString();
    const std::string built = bytes_of(help_file);
    std::filesystem::copy_file(help_file, path);
    // The other file differs in the title its stored-as-is settings give.
    std::string other = built;
    const auto title = other.find(std::string("PLOTWISE Help\0", 14));
    ASSERT_NE(title, std::string::npos);
    other.replace(title, 13, "PLOTWISE Xelp");
    std::ofstream(substitute, std::ios::binary) << other;
    {
        const std::lock_guard guard(watch().lock);
        watch().opens = 0;
        watch().path = path;
        watch().substitute = substitute;
    }
    const auto f = help_engine::ChmFile::open(path);
    int opens = 0;
    {
        const std::lock_guard guard(watch().lock);
        opens = watch().opens;
        watch().path.clear();
    }
    ASSERT_TRUE(f);
    EXPECT_EQ(opens, 1) << "the reader opened the help file more than once";
    EXPECT_EQ(f->title(), "PLOTWISE Help");
    // Put in place now, the other file changes nothing the reader reads.
    std::filesystem::rename(substitute, path);
    ASSERT_EQ(bytes_of(path), other);
    const auto original = help_engine::ChmFile::open(help_file);
    ASSERT_TRUE(original);
    for (const std::string& stored : original->stored_files())
        EXPECT_EQ(f->read(stored), original->read(stored)) << stored;
}
