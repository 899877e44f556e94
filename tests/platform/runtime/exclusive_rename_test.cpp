// A rename that never replaces a file standing at the new name, and the
// folder of a path.
#include "platform/runtime/exclusive_rename.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace {

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string text_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(ExclusiveRename, MovesToAFreeNameAndRefusesATakenOne)
{
    QTemporaryDir dir;
    const std::string a = dir.filePath("a").toStdString(), b = dir.filePath("b").toStdString(),
                      c = dir.filePath("c").toStdString();
    write(a, "moved");
    write(b, "standing");
    errno = 0;
    EXPECT_FALSE(runtime::rename_exclusive(a, b));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(text_of(a), "moved");
    EXPECT_EQ(text_of(b), "standing");

    EXPECT_TRUE(runtime::rename_exclusive(a, c));
    EXPECT_EQ(text_of(c), "moved");
    EXPECT_FALSE(std::ifstream(a).good());
    EXPECT_TRUE(runtime::sync_folder(dir.path().toStdString()));
    EXPECT_FALSE(runtime::sync_folder(dir.filePath("none").toStdString()));
}

TEST(ExclusiveRename, TheFolderOfAPath)
{
    EXPECT_EQ(runtime::folder_of("/data/a.pwz"), "/data");
    EXPECT_EQ(runtime::folder_of("/a.pwz"), "/");
    EXPECT_EQ(runtime::folder_of("a.pwz"), ".");
}
