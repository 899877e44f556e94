// The list of storage files among a person's own files: copies of it that
// lie beside it outlive every start and write, and a list kept as a link
// stays one while the file it leads to gets every change.
#include "graph/store/PX_store.h"
#include "graph/store/store_test_support.h"
#include "support/persons_copies.h"

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using StoreListFiles = StoreTest;

const std::string only_default = "1 1\r\n\"\\DEF-STORE.pwz\"\r\n";

} // namespace

TEST_F(StoreListFiles, APersonsCopiesBesideTheListOutliveEveryStartAndWrite)
{
    const PersonsCopies copies(list_file());
    // The removal's note is written beside the list as well.
    const PersonsCopies note_copies(list_file() + ".removing");
    ::unlink(list_file().c_str());
    read_store_list(list_file()); // a start that writes the list afresh
    read_store_list(list_file()); // and one that reads it
    ASSERT_TRUE(use_storage_file(in_folder("a.pwz")));
    ASSERT_TRUE(use_storage_file(default_store()));
    SeenBox sure;
    answer_box(sure, "Command4");
    ASSERT_TRUE(remove_storage_file(in_folder("a.pwz")));
    read_store_list(list_file());
    EXPECT_EQ(copies.touched(), std::vector<std::string>{});
    EXPECT_EQ(note_copies.touched(), std::vector<std::string>{});
    EXPECT_EQ(file_text(list_file()), only_default);
}

TEST_F(StoreListFiles, AListKeptAsALinkStaysALinkAndTheFileItLeadsToGetsEveryChange)
{
    // The list lives with a person's other settings; the data folder links to it.
    fs::create_directories(in_folder("settings"));
    const std::string file = in_folder("settings/STR-DATA.txt");
    write_text(file, only_default);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ::unlink(list_file().c_str());
    fs::create_symlink("settings/STR-DATA.txt", list_file());
    // A rewrite through the link, killed before its rename, left this.
    write_text(file + ".plotwise-tmp-K1lled", "2 2\r\n");

    read_store_list(list_file());
    EXPECT_FALSE(file_exists(file + ".plotwise-tmp-K1lled"));
    ASSERT_TRUE(use_storage_file(in_folder("a.pwz")));
    EXPECT_TRUE(fs::is_symlink(list_file()));
    EXPECT_EQ(file_text(file), "2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"" + in_folder("a.pwz") + "\"\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its own mode";

    SeenBox warning, sure;
    answer_box(warning, "Command1");
    answer_box(sure, "Command4");
    ASSERT_TRUE(remove_storage_file(in_folder("a.pwz")));
    EXPECT_TRUE(fs::is_symlink(list_file()));
    EXPECT_EQ(fs::read_symlink(list_file()), "settings/STR-DATA.txt");
    EXPECT_EQ(file_text(file), only_default);
    EXPECT_EQ(std::distance(fs::directory_iterator(in_folder("settings")), fs::directory_iterator()), 1);
}

TEST_F(StoreListFiles, AListLinkThatLeadsToNoFileIsLeftAsItIsAndSaid)
{
    ::unlink(list_file().c_str());
    fs::create_symlink(in_folder("gone/STR-DATA.txt"), list_file());
    SeenBox seen;
    answer_box(seen, "Command1");
    read_store_list(list_file());
    EXPECT_EQ(seen.title, "STORAGE FILE ERROR");
    EXPECT_NE(seen.text.find("symbolic link to " + in_folder("gone/STR-DATA.txt") + ", which does not exist"),
              std::string::npos)
        << seen.text;
    EXPECT_NE(seen.text.find("will not be remembered"), std::string::npos) << seen.text;
    EXPECT_EQ(storage_state.current_storage_file, default_store());
    EXPECT_TRUE(fs::is_symlink(list_file()));
    EXPECT_FALSE(fs::exists(in_folder("gone")));
}
