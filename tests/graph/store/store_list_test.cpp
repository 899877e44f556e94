/*
 * Drives the list of storage files from its text form up to the dialog by which a person picks a
 * file. Two tests work on text alone; the others start from a fixture whose set-up has already
 * read the list, then change the file or call the store and compare three things: the global
 * storage_state, the bytes of the list file, and which files exist on disk. Message boxes come up
 * inside the calls under test, so their answers are queued beforehand, in the order in which the
 * boxes appear. Paths, form slots and dialog slots are process-wide state, so whatever a test
 * swaps in there has to be restored.
 */
#include "graph/store/PX_StrSel.h"
#include "graph/store/PX_store.h"
#include "graph/store/store_list_format.h"
#include "graph/shell/storage_file_commands.h"
#include "graph/store/store_test_support.h"

#include "platform/forms/common_dialog.h"

#include "support/responder.h"

#include <QDialog>

#include <filesystem>
#include <sys/stat.h>

using forms::Responder;

TEST(StoreListFormat, ReadsBlanksOrACommaAndRefusesWhatIsNotAList)
{
    // For an unsound row only text and sound matter. A null entry_2 marks a sound list that has no
    // second entry.
    struct Row {
        const char* text;
        bool sound;
        int count, selected;
        const char* entry_2;
    };
    // The sound rows vary in line ends, in blanks around numbers and entries, and in the
    // separator: "2,1" reads as count 2, selection 1. What entry 1 says is not judged here, so "x"
    // is good enough.
    const Row rows[] = {
        {"2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"/data/a.pwz\"\r\n", true, 2, 2, "/data/a.pwz"},
        {"2,1\n\"x\"\n\"/data/b b.pwz\"\n", true, 2, 1, "/data/b b.pwz"},
        {" 2  1 \r\n\"x\"\r\n  \"/c.pwz\"  \r\n", true, 2, 1, "/c.pwz"},
        {"2 , 2\r\n\"x\"\r\n\"/d.pwz\"", true, 2, 2, "/d.pwz"}, // no line end at the end
        {"1 1\r\n\"C:\\somewhere\\DEF-STORE.pwz\"\r\n", true, 1, 1, nullptr},
        {"", false, 0, 0, nullptr},
        {"0 1\r\n", false, 0, 0, nullptr},                   // count below 1
        {"2 3\r\n\"x\"\r\n\"y\"\r\n", false, 0, 0, nullptr}, // selection outside the count
        {"2 0\r\n\"x\"\r\n\"y\"\r\n", false, 0, 0, nullptr},
        {"3 1\r\n\"x\"\r\n\"y\"\r\n", false, 0, 0, nullptr}, // an entry missing
        {"2 1\r\n\"x\"\r\ny.pwz\r\n", false, 0, 0, nullptr}, // unquoted
        {"2 1 7\r\n\"x\"\r\n\"y\"\r\n", false, 0, 0, nullptr},
        {"two one\r\n", false, 0, 0, nullptr},
        {"99999 1\r\n", false, 0, 0, nullptr},
        {"\x89PNG\r\n\x1a\n", false, 0, 0, nullptr},
    };
    for (const Row& row : rows) {
        const auto list = parse_store_list(row.text);
        // A fatal check, because a sound row that failed to parse would leave no list for the
        // lines below to look into.
        ASSERT_EQ(list.has_value(), row.sound) << row.text;
        if (!list)
            continue;
        EXPECT_EQ(list->count, row.count);
        EXPECT_EQ(list->selected, row.selected);
        // Comparing a string with a null pointer is undefined, hence the guard. Entries are
        // numbered from 1 as in the file, so entries[2] is the second quoted line.
        if (row.entry_2) {
            EXPECT_EQ(list->entries[2], row.entry_2);
        }
    }
}

TEST(StoreListFormat, WritesTheDefaultStoreInItsWrittenForm)
{
    // Slot 0 is a filler that keeps index and entry number equal. The full path in slot 1 does not
    // reach the output: the last argument is written in its place, while entry 2 is written as it
    // stands.
    const std::vector<std::string> entries = {"", "/home/u/.local/share/plotwise/DEF-STORE.pwz", "/data/a.pwz"};
    EXPECT_EQ(format_store_list(entries, 2, 2, "\\DEF-STORE.pwz"), "2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"/data/a.pwz\"\r\n");
}

using StoreList = StoreTest;

TEST_F(StoreList, AFreshFolderGetsTheDefaultStoreAndASoundListFile)
{
    // Nothing is called first: the values checked here are what the fixture's set-up left behind.
    EXPECT_EQ(storage_state.store_count, 1);
    EXPECT_EQ(storage_state.store_selected, 1);
    EXPECT_EQ(storage_state.current_storage_file, default_store());
    EXPECT_EQ(file_text(list_file()), "1 1\r\n\"\\DEF-STORE.pwz\"\r\n");
    EXPECT_TRUE(file_exists(default_store()));
    // The slot count runs one above the number of records: 1 for an empty store, 2 once a store
    // with one record has been scanned. The flag below it is 0 for no records and -1 for some.
    EXPECT_EQ(storage_state.record_slots, 1);
    EXPECT_EQ(storage_state.store_has_records, 0);
}

TEST_F(StoreList, EntryOneIsAlwaysTheDefaultStoreOfTheDataFolder)
{
    // Entry 1 names a path from elsewhere, which must give way to this data folder's own default
    // store. Count 2 and selection 2 are sound, so b.pwz stays the current file.
    write_text(list_file(), "2 2\r\n\"C:\\Program Files\\old\\DEF-STORE.pwz\"\r\n\"" + in_folder("b.pwz") + "\"\r\n");
    read_store_list(list_file());
    EXPECT_EQ(storage_state.store_count, 2);
    EXPECT_EQ(storage_state.store_list[1], default_store());
    EXPECT_EQ(storage_state.current_storage_file, in_folder("b.pwz"));
}

TEST_F(StoreList, AnUnsoundListKeepsTheEntriesThatReadAndIsWrittenAfresh)
{
    const std::string a = in_folder("a.pwz"), b = in_folder("b b.pwz"), c = in_folder("c.pwz");
    // Gives an entry as the list file holds it: in double quotes, ended by CR LF.
    const auto q = [](const std::string& p) { return "\"" + p + "\"\r\n"; };
    // One broken list and what must be left of it. The field selected is the number after mending,
    // with the default store as entry 1, so the first kept file is number 2.
    struct Row {
        std::string text;
        std::vector<std::string> kept; // after the default store
        int selected;
        std::string says;
    };
    // In the "4 4" row the selection means the fourth line, c. Dropping the unquoted second line
    // moves c up to number 3, so 3 is expected. In the "2 3" row the count is too low, yet three
    // entries can be read and selection 3 holds. In the "three" row the empty quotes and the stray
    // inner quote make 2 dropped lines; the blank line between them is not counted.
    const std::vector<Row> rows = {
        {"", {}, 1, "Only the default storage file is used. The list is written afresh."},
        {"0 1\r\n", {}, 1, "Only the default storage file is used. The list is written afresh."},
        {"\x89PNG\r\n\x1a\n", {}, 1, "Only the default storage file is used. The list is written afresh."},
        {"2 1\r\n\"a\"\r\n", {}, 1, "Only the default storage file is used. The list is written afresh."},
        // A count that is wrong, too high or too low.
        {"5 3\r\n" + q("x") + q(a) + q(b),
         {a, b},
         3,
         "The 2 other storage files it names readably are kept. The list is written afresh."},
        {"2 3\r\n" + q("x") + q(a) + q(b),
         {a, b},
         3,
         "The 2 other storage files it names readably are kept. The list is written afresh."},
        // A selection outside the list: the default store is current.
        {"3 5\r\n" + q("x") + q(a) + q(b),
         {a, b},
         1,
         "The 2 other storage files it names readably are kept, and the default storage file is the current one. "
         "The list is written afresh."},
        // Broken lines are dropped and the selection follows its entry.
        {"4 4\r\n" + q("x") + "a.pwz\r\n" + q(b) + q(c),
         {b, c},
         3,
         "The 2 other storage files it names readably are kept, 1 unreadable line is dropped. The list is written "
         "afresh."},
        {"three\r\n" + q("x") + q(a) + "\"\"\r\n\r\n\"b\"c\"\r\n",
         {a},
         1,
         "The 1 other storage file it names readably is kept, 2 unreadable lines are dropped, and the default storage "
         "file is the current one. The list is written afresh."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        write_text(list_file(), row.text);
        SeenBox seen;
        // The answer has to be waiting before the list is read, since the box opens during that
        // call.
        answer_box(seen, "Command1");
        read_store_list(list_file());
        EXPECT_EQ(seen.title, "STORAGE FILE ERROR");
        EXPECT_EQ(seen.text, "The list of storage files " + list_file() + " is not a sound list.\n\n" + row.says);
        // Fatal, because the loop below indexes store_list by the number of kept files and would
        // run past a shorter list.
        ASSERT_EQ(storage_state.store_count, static_cast<int>(row.kept.size()) + 1);
        EXPECT_EQ(storage_state.store_selected, row.selected);
        // Builds the expected file from the row, so the rewritten list is compared byte for byte,
        // including the mended count and selection.
        std::string written = std::to_string(row.kept.size() + 1) + " " + std::to_string(row.selected) +
                              "\r\n\"\\DEF-STORE.pwz\"\r\n";
        for (std::size_t i = 0; i < row.kept.size(); ++i) {
            // Offset 2, as slot 0 is unused and slot 1 is the default store: kept[0] is entry 2.
            EXPECT_EQ(storage_state.store_list[i + 2], row.kept[i]);
            written += q(row.kept[i]);
        }
        EXPECT_EQ(storage_state.current_storage_file, storage_state.store_list[static_cast<std::size_t>(row.selected)]);
        EXPECT_EQ(file_text(list_file()), written);
    }
}

// The selection form in the forms registry for the life of a test.
class SelectionFormInRegistry {
public:
    // Remembers what the slot held and puts this form there, so store code that looks the form up
    // in the registry finds a live one.
    SelectionFormInRegistry() : before_(registries.forms_registry[form_slot::PX_StrSel])
    {
        registries.forms_registry[form_slot::PX_StrSel] = &form;
    }
    // The destructor's body runs before the members are destroyed, so the registry stops pointing
    // at the form while the form still exists.
    ~SelectionFormInRegistry() { registries.forms_registry[form_slot::PX_StrSel] = before_; }
    PX_StrSel form;

private:
    // The slot's former content, held only to be put back; it is not owned.
    forms::Form* before_;
};

TEST_F(StoreList, AListAtItsLimitStartsListsEveryEntryAndGrowsNoFurther)
{
    // Must be in the registry before the list is read, because the length of its list box is
    // checked against the store list afterwards.
    SelectionFormInRegistry selection;
    struct Row {
        int names;         // entries after the default store in the file
        const char* count; // what line 1 says
        bool mended;
    };
    // The list may hold 32767 entries; a longer one is cut to that.
    const Row rows[] = {{32766, "32767", false}, {99999, "100000", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        std::string text = std::string(row.count) + " 2\r\n\"\\DEF-STORE.pwz\"\r\n";
        // File s1 becomes entry 2, so file s(n) is entry n + 1. The selection 2 in the first line
        // therefore means s1.pwz, and s32766 is the last that fits.
        for (int i = 1; i <= row.names; ++i)
            text += "\"" + in_folder("s" + std::to_string(i) + ".pwz") + "\"\r\n";
        write_text(list_file(), text);
        SeenBox seen;
        // An answer is queued only for the row in which a box is expected.
        if (row.mended)
            answer_box(seen, "Command1");
        read_store_list(list_file());
        ASSERT_EQ(storage_state.store_count, 32767);
        EXPECT_EQ(storage_state.current_storage_file, in_folder("s1.pwz"));
        EXPECT_TRUE(scan_records(storage_state.current_storage_file));
        EXPECT_EQ(selection.form.lstMSS.list_count(), 32767);
        // The search gives the entry number, or 0 for a file that is not in the list; 0 is free
        // for this because numbering starts at 1. For the longer list this also shows that the cut
        // falls right after s32766.
        EXPECT_EQ(find_storage_file(in_folder("s32766.pwz")), 32767);
        EXPECT_EQ(find_storage_file(in_folder("s32767.pwz")), 0);
        if (row.mended) {
            EXPECT_NE(seen.text.find("The 32766 other storage files"), std::string::npos) << seen.text;
        }

        // A full list takes no further file, and what it holds can still be used.
        const std::string list_before = file_text(list_file());
        // A new name would need entry 32768. The refusal has to leave no trace: the list file
        // keeps its bytes and the new storage file is not left on disk.
        SeenBox full;
        answer_box(full, "Command1");
        EXPECT_FALSE(use_storage_file(in_folder("one-more.pwz")));
        EXPECT_NE(full.text.find("The list of storage files is full"), std::string::npos) << full.text;
        EXPECT_EQ(file_text(list_file()), list_before);
        EXPECT_FALSE(file_exists(in_folder("one-more.pwz")));
        // This file is already the last entry, so only the selection changes and the limit does
        // not stand in the way.
        EXPECT_TRUE(use_storage_file(in_folder("s32766.pwz")));
        EXPECT_EQ(storage_state.store_selected, 32767);
        // The first line is 5 + 1 + 5 digits and blank plus CR LF, 13 characters. Comparing just
        // these avoids printing the whole list when the check fails.
        EXPECT_EQ(file_text(list_file()).substr(0, 13), "32767 32767\r\n");
        EXPECT_EQ(selection.form.lstMSS.list_count(), 32767);
    }
}

TEST_F(StoreList, TheListFileIsMadeAsOtherFilesAreAndKeepsTheModeItWasGiven)
{
    // The mask belongs to the whole process, so it is put back straight after the one call that
    // needs it. With 077 an ordinary new file, asked for as 0666, comes out as 0600.
    const mode_t old_mask = ::umask(077);
    ::unlink(list_file().c_str());
    read_store_list(list_file());
    ::umask(old_mask);
    struct stat st {};
    ASSERT_EQ(::stat(list_file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // 0640 differs from the 0644 that a new file gets under the common mask 022. A rewrite that
    // put a fresh file in place without carrying the mode over would show up there.
    ASSERT_EQ(::chmod(list_file().c_str(), 0640), 0);
    ASSERT_TRUE(use_storage_file(in_folder("a.pwz")));
    ASSERT_EQ(::stat(list_file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(file_text(list_file()), "2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"" + in_folder("a.pwz") + "\"\r\n");
}

TEST_F(StoreList, RewritesKilledBeforeTheirRenameLeaveNothingPastTheNextStartOrWrite)
{
    // Each rewrite killed before its rename leaves a temporary beside the list.
    const auto leave = [&](const char* name) { write_text(in_folder(name), "2 2\r\n\"\\DEF-"); };
    // Two leftovers at once, so a start that clears away just one of them fails the test.
    leave("STR-DATA.txt.plotwise-tmp-a8Kq2Z");
    leave("STR-DATA.txt.plotwise-tmp-000XYZ");
    read_store_list(list_file());
    EXPECT_FALSE(file_exists(in_folder("STR-DATA.txt.plotwise-tmp-a8Kq2Z")));
    EXPECT_FALSE(file_exists(in_folder("STR-DATA.txt.plotwise-tmp-000XYZ")));

    // This one appears after the start, so the write that adds a.pwz has to clear it.
    leave("STR-DATA.txt.plotwise-tmp-Pq7Rs9");
    ASSERT_TRUE(use_storage_file(in_folder("a.pwz")));
    EXPECT_FALSE(file_exists(in_folder("STR-DATA.txt.plotwise-tmp-Pq7Rs9")));
    EXPECT_EQ(file_text(list_file()), "2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"" + in_folder("a.pwz") + "\"\r\n");
    // The prefix ends in a dot: the list file itself does not match, while anything named after it
    // with a suffix does.
    for (const auto& entry : std::filesystem::directory_iterator(in_folder("")))
        EXPECT_FALSE(entry.path().filename().string().starts_with("STR-DATA.txt.")) << entry.path();
}

TEST_F(StoreList, AListThatIsAFolderIsNotPromisedToBeWrittenAfresh)
{
    ::unlink(list_file().c_str());
    // A folder at the list's path can be neither read as a list nor replaced by renaming a file
    // over it. The message must then say that the list cannot be written, and the program goes on
    // with the default store in memory.
    ASSERT_EQ(::mkdir(list_file().c_str(), 0700), 0);
    SeenBox seen;
    answer_box(seen, "Command1");
    read_store_list(list_file());
    EXPECT_EQ(seen.title, "STORAGE FILE ERROR");
    EXPECT_EQ(seen.text.find("written afresh"), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find("Only the default storage file is used. It cannot be written"), std::string::npos)
        << seen.text;
    EXPECT_NE(seen.text.find("will not be remembered"), std::string::npos) << seen.text;
    EXPECT_EQ(storage_state.store_count, 1);
    EXPECT_EQ(storage_state.current_storage_file, default_store());
}

TEST_F(StoreList, UsingANewFileAppendsItMakesItCurrentAndEmpty)
{
    // The default store gets one record and is scanned again, so that a switch to an empty file
    // visibly resets the record state, and a switch back visibly restores it.
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "line")});
    ASSERT_TRUE(scan_records(default_store()));
    const std::string a = in_folder("a.pwz");
    EXPECT_TRUE(use_storage_file(a));
    EXPECT_EQ(storage_state.store_count, 2);
    EXPECT_EQ(storage_state.store_selected, 2);
    EXPECT_EQ(storage_state.current_storage_file, a);
    EXPECT_TRUE(file_exists(a));
    // A new storage file has no header: zero bytes are a valid empty store.
    EXPECT_EQ(file_bytes(a).size(), 0u);
    EXPECT_EQ(storage_state.record_slots, 1);
    EXPECT_EQ(storage_state.store_has_records, 0);
    EXPECT_EQ(file_text(list_file()), "2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"" + a + "\"\r\n");

    // Selecting it again, or the default store, adds no duplicate.
    EXPECT_TRUE(use_storage_file(default_store()));
    EXPECT_EQ(storage_state.store_count, 2);
    EXPECT_EQ(storage_state.store_selected, 1);
    EXPECT_EQ(storage_state.store_has_records, -1);
    EXPECT_TRUE(use_storage_file(a));
    EXPECT_EQ(storage_state.store_count, 2);
    EXPECT_EQ(file_text(list_file()), "2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"" + a + "\"\r\n");
}

TEST_F(StoreList, FilesThatCannotBeUsedAreRefusedAndChangeNothing)
{
    // 400 bytes that form no storage file. The size check at the end of the test shows that
    // refusing the file did not empty it or add to it.
    write_text(in_folder("foreign.pwz"), std::string(400, 'Z'));
    ::mkdir(in_folder("folder.pwz").c_str(), 0700);
    struct Row {
        std::string path;
        const char* says;
    };
    // The list keeps each name in double quotes on a line of its own, so a name holding a quote or
    // a line break could not be read back. The other rows fail on what lies at the path.
    const Row rows[] = {
        {in_folder("quote\"d.pwz"), "double quote"},
        {in_folder("line\nbreak.pwz"), "line break"},
        {in_folder("foreign.pwz"), "is not a storage file"},
        {in_folder("folder.pwz"), "is not a file"},
        {in_folder("no-such-folder/x.pwz"), "cannot be opened"},
    };
    const std::string list_before = file_text(list_file());
    for (const Row& row : rows) {
        SeenBox seen;
        answer_box(seen, "Command1");
        EXPECT_FALSE(use_storage_file(row.path)) << row.path;
        EXPECT_NE(seen.text.find(row.says), std::string::npos) << seen.text;
        EXPECT_EQ(storage_state.store_count, 1);
        EXPECT_EQ(storage_state.current_storage_file, default_store());
        EXPECT_EQ(file_text(list_file()), list_before);
    }
    EXPECT_FALSE(file_exists(in_folder("quote\"d.pwz")));
    EXPECT_EQ(file_bytes(in_folder("foreign.pwz")).size(), 400u);
}

TEST_F(StoreList, AListFileThatCannotBeWrittenLeavesEverythingAsItWas)
{
    // The folder "gone" does not exist, so writing the list fails whatever rights the test runs
    // with.
    storage_state.list_file_path = in_folder("gone/STR-DATA.txt");
    SeenBox seen;
    answer_box(seen, "Command1");
    EXPECT_FALSE(use_storage_file(in_folder("new.pwz")));
    EXPECT_NE(seen.text.find("cannot be written"), std::string::npos) << seen.text;
    EXPECT_FALSE(file_exists(in_folder("new.pwz"))); // the file it made is taken back
    EXPECT_EQ(storage_state.store_count, 1);
    EXPECT_EQ(storage_state.current_storage_file, default_store());

    // The real path comes back for a while, to give the list a second entry. The default store is
    // then made current, so that removing b.pwz asks only the one question and not the warning
    // about the current file as well.
    write_records(in_folder("b.pwz"), {});
    storage_state.list_file_path = list_file();
    ASSERT_TRUE(use_storage_file(in_folder("b.pwz")));
    ASSERT_TRUE(use_storage_file(default_store()));
    const std::string list_before = file_text(list_file());
    storage_state.list_file_path = in_folder("gone/STR-DATA.txt");
    // Two boxes in a row: Command4 agrees to the deletion, then the failure to write the list is
    // told. The storage file must still be there afterwards, since the list on disk still names
    // it.
    SeenBox sure, fault;
    answer_box(sure, "Command4");
    answer_box(fault, "Command1");
    EXPECT_FALSE(remove_storage_file(in_folder("b.pwz")));
    EXPECT_NE(fault.text.find("The storage file was not deleted."), std::string::npos) << fault.text;
    EXPECT_TRUE(file_exists(in_folder("b.pwz")));
    EXPECT_EQ(storage_state.store_count, 2);
    EXPECT_EQ(file_text(list_file()), list_before);
}

class StoreListRemoval : public StoreTest {
protected:
    // The base set-up comes first, as it provides the folder and the list. Each use appends a file
    // and makes it current, so tests begin with b, c and d as entries 2, 3 and 4, and d.pwz
    // current.
    void SetUp() override
    {
        StoreTest::SetUp();
        for (const char* name : {"b.pwz", "c.pwz", "d.pwz"})
            ASSERT_TRUE(use_storage_file(in_folder(name)));
    }
    // Gives the whole expected list file for these names after the default store. With b.pwz and
    // d.pwz and selection 3 the first line is "3 3", as the count includes the default store.
    std::string list_of(const std::vector<const char*>& names, int selected) const
    {
        std::string t = std::to_string(names.size() + 1) + " " + std::to_string(selected) +
                        "\r\n\"\\DEF-STORE.pwz\"\r\n";
        for (const char* n : names)
            t += "\"" + in_folder(n) + "\"\r\n";
        return t;
    }
};

TEST_F(StoreListRemoval, RemovingANotCurrentFileMovesTheLaterEntriesUp)
{
    SeenBox sure;
    answer_box(sure, "Command4");
    EXPECT_TRUE(remove_storage_file(in_folder("c.pwz")));
    EXPECT_EQ(sure.title, "DELETING A CATALOGUE");
    EXPECT_EQ(sure.text, "Are you sure you wish to delete the file \n" + in_folder("c.pwz") + "?");
    EXPECT_FALSE(file_exists(in_folder("c.pwz")));
    EXPECT_EQ(storage_state.store_count, 3);
    // d.pwz was entry 4 and moves up to 3 when entry 3 goes. The selected number has to follow it,
    // or it would point outside a list of three.
    EXPECT_EQ(storage_state.store_selected, 3);
    EXPECT_EQ(storage_state.current_storage_file, in_folder("d.pwz"));
    EXPECT_EQ(file_text(list_file()), list_of({"b.pwz", "d.pwz"}, 3));
}

TEST_F(StoreListRemoval, RemovingTheCurrentFileWarnsAndSelectsTheDefault)
{
    // One record in the default store shows that it is really scanned once it becomes current: the
    // slots go to 2 and the flag to -1.
    write_records(default_store(), {make_record(7, {"1"}, {0, 6.2831855f}, "circle")});
    // The function in hand counts as record 4 of the file about to go. Both fields must be
    // cleared, or the number would refer to a record of the default store, which has nothing to do
    // with that function.
    function_settings.record_number = 4;
    function_settings.from_store = -1;
    // The warning about the current file comes first, and Command1 continues; only then is the
    // usual question asked.
    SeenBox warning, sure;
    answer_box(warning, "Command1");
    answer_box(sure, "Command4");
    EXPECT_TRUE(remove_storage_file(in_folder("d.pwz")));
    EXPECT_EQ(warning.text,
              "You are about to delete the CURRENT storage file!\nThe DEFAULT will be selected if you continue.");
    EXPECT_EQ(warning.title, "DELETING A CATALOGUE");
    EXPECT_FALSE(file_exists(in_folder("d.pwz")));
    EXPECT_EQ(storage_state.store_selected, 1);
    EXPECT_EQ(storage_state.current_storage_file, default_store());
    EXPECT_EQ(storage_state.store_has_records, -1);
    EXPECT_EQ(storage_state.record_slots, 2);
    EXPECT_EQ(function_settings.record_number, 0);
    EXPECT_EQ(function_settings.from_store, 0);
    EXPECT_EQ(file_text(list_file()), list_of({"b.pwz", "c.pwz"}, 1));
}

TEST_F(StoreListRemoval, RefusalsAndNoChangeNothing)
{
    const std::string list_before = file_text(list_file());
    // Holds the answers in the order of the boxes, and the text of the last box shown.
    struct Row {
        std::string path;
        std::vector<const char*> answers;
        bool result;
        std::string last_text;
    };
    // Saying no has two results: Command2 at the warning about the current file gives false, while
    // Command3 at the final question gives true. True therefore does not prove that the file is
    // gone.
    const std::vector<Row> rows = {
        {default_store(), {"Command1"}, false, "This is the DEFAULT file and it has to remain."},
        {in_folder("zz.pwz"), {"Command1"}, false, in_folder("zz.pwz") + " isn't a storage file."},
        {in_folder("d.pwz"),
         {"Command2"},
         false,
         "You are about to delete the CURRENT storage file!\nThe DEFAULT will be selected if you continue."},
        {in_folder("b.pwz"),
         {"Command3"},
         true,
         "Are you sure you wish to delete the file \n" + in_folder("b.pwz") + "?"},
    };
    for (const Row& row : rows) {
        // Sized before the answers are queued, because each answer fills its element later, when
        // the box appears; a vector that grew in between would move the elements.
        std::vector<SeenBox> seen(row.answers.size());
        for (std::size_t i = 0; i < row.answers.size(); ++i)
            answer_box(seen[i], row.answers[i]);
        EXPECT_EQ(remove_storage_file(row.path), row.result) << row.path;
        EXPECT_EQ(seen.back().text, row.last_text);
        EXPECT_EQ(seen.back().title, "DELETING A CATALOGUE");
        EXPECT_EQ(file_text(list_file()), list_before);
        EXPECT_EQ(storage_state.store_count, 4);
        EXPECT_EQ(storage_state.current_storage_file, in_folder("d.pwz"));
    }
    EXPECT_TRUE(file_exists(in_folder("b.pwz")));
    EXPECT_TRUE(file_exists(in_folder("d.pwz")));

    // The default store is refused also while it is current.
    ASSERT_TRUE(use_storage_file(default_store()));
    // One answer is enough: the refusal comes in place of the warning about the current file.
    SeenBox seen;
    answer_box(seen, "Command1");
    EXPECT_FALSE(remove_storage_file(default_store()));
    EXPECT_EQ(seen.text, "This is the DEFAULT file and it has to remain.");
    EXPECT_TRUE(file_exists(default_store()));
}

TEST_F(StoreListRemoval, AFileThatCannotBeDeletedStaysInTheList)
{
    // A name as long as a name may be: the file cannot be moved aside for
    // deletion, whoever runs the test, the superuser included.
    const std::string held = in_folder(std::string(251, 'h') + ".pwz");
    // 251 letters and the 4 of the extension make 255, the usual longest file name on Linux. The
    // file can be created, but a longer name derived from it cannot.
    ASSERT_TRUE(use_storage_file(held));
    // Makes another file current, so the removal asks only its question before the fault is told.
    ASSERT_TRUE(use_storage_file(in_folder("b.pwz")));
    const std::string list_before = file_text(list_file());
    SeenBox sure, fault;
    answer_box(sure, "Command4");
    answer_box(fault, "Command1");
    EXPECT_FALSE(remove_storage_file(held));
    EXPECT_NE(fault.text.find("cannot be deleted"), std::string::npos) << fault.text;
    EXPECT_TRUE(file_exists(held));
    EXPECT_EQ(file_text(list_file()), list_before);
    // The default store, b, c, d and the long name.
    EXPECT_EQ(storage_state.store_count, 5);
}

// The main window's storage-file command, through its own file dialog.
class StorageFileDialog : public StoreTest {
protected:
    // Puts a real dialog object into the slot for the storage-file command to use, after the base
    // set-up, and keeps the former pointer.
    void SetUp() override
    {
        StoreTest::SetUp();
        slot_before = registries.control_registry[control_slot::cdc1];
        registries.control_registry[control_slot::cdc1] = &cdc1;
    }
    // Restores the slot before the base cleans up, and before the dialog member is destroyed
    // together with the fixture.
    void TearDown() override
    {
        registries.control_registry[control_slot::cdc1] = slot_before;
        StoreTest::TearDown();
    }
    // Has to be called before the command that opens the dialog, as the typing happens while that
    // call is running. The text is captured by value because the handler outlives this function's
    // argument.
    static void type_name(const std::string& text)
    {
        Responder::push([text](QWidget* w) {
            Responder::type(w, "fileNameEdit", text);
            Responder::press(Qt::Key_Return);
        });
    }
    // Declared before the dialog, which takes its address: members are built in this order and
    // destroyed in reverse.
    QWidget window;
    forms::CommonDialog cdc1{&window, "cdc1"};
    forms::Control* slot_before = nullptr;
};

TEST_F(StorageFileDialog, ABareNameMakesAStorageFileWithItsExtension)
{
    type_name("second");
    select_storage_file();
    EXPECT_EQ(storage_state.current_storage_file, in_folder("second.pwz"));
    EXPECT_TRUE(file_exists(in_folder("second.pwz")));
    // The extension must be added before the file is made, so no file with the bare name may
    // appear.
    EXPECT_FALSE(file_exists(in_folder("second")));
    EXPECT_EQ(file_text(list_file()), "2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"" + in_folder("second.pwz") + "\"\r\n");
}

// The full path of a folder and Enter open the folder; the name typed next
// makes the store inside it, not a file glued to the folder's path above it.
TEST_F(StorageFileDialog, ANameTypedAfterEnteringAFolderMakesTheStoreInsideIt)
{
    ASSERT_EQ(::mkdir(in_folder("FOLDER").c_str(), 0755), 0);
    // One handler does both steps, as the dialog stays open when Enter opens a folder. The line
    // end in "neu\n" is the second Enter, which accepts the name.
    Responder::push([this](QWidget* w) {
        Responder::type(w, "fileNameEdit", in_folder("FOLDER"));
        Responder::press(Qt::Key_Return);
        Responder::keys("neu\n");
    });
    select_storage_file();
    EXPECT_EQ(storage_state.current_storage_file, in_folder("FOLDER/neu.pwz"));
    EXPECT_TRUE(file_exists(in_folder("FOLDER/neu.pwz")));
    EXPECT_FALSE(file_exists(in_folder("FOLDERneu.pwz")));
}

TEST_F(StorageFileDialog, AQuotedNameIsOneNameThatTheStoreRefusesAndTheDialogComesBack)
{
    const std::string list_before = file_text(list_file());
    type_name("odd \"q\" x.pwz");
    // Three steps are queued in order: the name typed into the dialog, the answer to the refusal,
    // and Escape for the dialog when it returns. The flag shows that the third step really took
    // place.
    SeenBox seen;
    answer_box(seen, "Command1");
    bool asked_again = false;
    Responder::push([&asked_again](QWidget*) {
        asked_again = true;
        Responder::press(Qt::Key_Escape);
    });
    select_storage_file();
    EXPECT_NE(seen.text.find("odd \"q\" x.pwz"), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find("may hold no double quote"), std::string::npos) << seen.text;
    EXPECT_TRUE(asked_again);
    // A dialog that took the quotes as marks around a name would have picked out q and made a file
    // of it.
    EXPECT_FALSE(file_exists(in_folder("q")));
    EXPECT_FALSE(file_exists(in_folder("q.pwz")));
    EXPECT_EQ(storage_state.current_storage_file, default_store());
    EXPECT_EQ(file_text(list_file()), list_before);
}
