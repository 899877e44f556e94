// Two running programs on one data folder: neither loses what the other
// saved, deleted or put in the list of storage files.
#include "graph/store/PX_store.h"
#include "graph/store/store_list_format.h"
#include "graph/store/store_test_support.h"

#include "support/responder.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::string name_at(const std::vector<std::uint8_t>& file, int n)
{
    const auto at = file.begin() + (n - 1) * 366 + 326;
    std::string name(at, at + 40);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

void set_line(const char* text)
{
    function_settings.graph_type = 6;
    function_settings.function_text = text;
    function_settings.range_x = {0, 1, 0};
    function_settings.plot_factor = 1;
}

// Writes record r into slot n of path, as another program's save does.
void save_behind(const std::string& path, int n, const store_record& r)
{
    const record_bytes b = encode_record(r);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::pwrite(fd, b.data(), b.size(), static_cast<off_t>(n - 1) * 366), 366);
    ::close(fd);
}

// This test's program is one instance; the other keeps its own copy of the
// store's state and of the function it works on, as a second program would.
class TwoInstances : public StoreTest {
protected:
    // The other instance starts now: it reads what this one has read.
    void start_other()
    {
        other_store_ = storage_state;
        other_function_ = function_settings;
    }
    template <class Step>
    void as_other(Step step)
    {
        std::swap(storage_state, other_store_);
        std::swap(function_settings, other_function_);
        step();
        std::swap(storage_state, other_store_);
        std::swap(function_settings, other_function_);
    }
    std::string changed_since_read(const char* consequence) const
    {
        return "The storage file " + default_store() + " was changed since it was read.\n\n" + consequence;
    }

private:
    PX_main::storage_state_t other_store_;
    PX_main::function_settings_t other_function_;
};

} // namespace

TEST_F(TwoInstances, SavesIntoTheSameFreedSlotKeepBothFunctions)
{
    store_record freed = make_record(6, {"old"}, {0, 1}, "old");
    freed.state = -1;
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one"), freed});
    ASSERT_TRUE(scan_records(default_store()));
    start_other();

    set_line("x*2");
    answer_name("FromA");
    save_function();
    ASSERT_EQ(name_at(file_bytes(default_store()), 2), "FromA");

    as_other([&] {
        set_line("x*3");
        SeenBox refused;
        answer_name("FromB");
        answer_box(refused, "Command1");
        save_function();
        EXPECT_EQ(refused.title, "STORAGE FILE ERROR");
        EXPECT_EQ(refused.text,
                  changed_since_read("The function was not saved. The file is read again; please save once more."));
        EXPECT_EQ(name_at(file_bytes(default_store()), 2), "FromA");
        // Once more, it goes where the file has room now.
        answer_name("FromB");
        save_function();
    });
    const std::vector<std::uint8_t> file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 3u * 366);
    EXPECT_EQ(name_at(file, 1), "one");
    EXPECT_EQ(name_at(file, 2), "FromA");
    EXPECT_EQ(name_at(file, 3), "FromB");
}

TEST_F(TwoInstances, AReSaveOfARecordTheOtherReplacedKeepsTheirsAndMakesANewRecord)
{
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one"), make_record(6, {"x*x"}, {0, 1}, "two"),
                                    make_record(6, {"x*x*x"}, {0, 1}, "three")});
    ASSERT_TRUE(scan_records(default_store()));
    start_other();
    as_other([&] {
        ASSERT_TRUE(read_record(2)); // the other instance has loaded record 2
        function_settings.record_number = 2;
    });

    // This one deletes record 2 and saves a new function into its place.
    answer_delete("Command1");
    delete_record(2);
    set_line("x+1");
    answer_name("new two");
    save_function();
    ASSERT_EQ(name_at(file_bytes(default_store()), 2), "new two");

    as_other([&] {
        SeenBox question, refused;
        answer_box(question, "Command1"); // OK: re-save record 2
        answer_box(refused, "Command1");
        save_function();
        EXPECT_EQ(refused.text,
                  changed_since_read("The function was not saved. The file is read again; please save once more."));
        EXPECT_EQ(name_at(file_bytes(default_store()), 2), "new two");
        // Record 2 is no longer the one it loaded: once more makes a new record.
        EXPECT_EQ(function_settings.record_number, 0);
        answer_name("two, edited");
        save_function();
    });
    const std::vector<std::uint8_t> file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 4u * 366);
    EXPECT_EQ(name_at(file, 2), "new two");
    EXPECT_EQ(name_at(file, 4), "two, edited");
}

TEST_F(TwoInstances, AReSaveOfAnUnchangedRecordGoesInPlaceWhateverTheOtherSavedElsewhere)
{
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one"), make_record(6, {"x*x"}, {0, 1}, "two")});
    ASSERT_TRUE(scan_records(default_store()));
    ASSERT_TRUE(read_record(2));
    function_settings.record_number = 2;
    start_other();
    as_other([&] {
        function_settings.record_number = 0; // a function of its own
        set_line("x+1");
        answer_name("three");
        save_function();
    });
    // The file grew, but record 2 is as it was loaded: the re-save goes in place.
    SeenBox question;
    answer_box(question, "Command1");
    save_function();
    EXPECT_EQ(function_settings.record_number, 2);
    const std::vector<std::uint8_t> file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 3u * 366);
    EXPECT_EQ(name_at(file, 2), "two");
    EXPECT_EQ(name_at(file, 3), "three");
}

TEST_F(TwoInstances, AReSaveAfterTheFileWasReadAgainStillKeepsTheOthersEdit)
{
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one"), make_record(6, {"x*x"}, {0, 1}, "two")});
    ASSERT_TRUE(scan_records(default_store()));
    ASSERT_TRUE(read_record(2));
    function_settings.record_number = 2;
    start_other(); // both have loaded record 2

    // This one edits record 2 and re-saves it, then saves a new function.
    SeenBox question;
    set_line("x*x+1");
    function_settings.function_name = "two, edited here";
    answer_box(question, "Command1");
    save_function();
    function_settings.record_number = 0;
    set_line("x+1");
    answer_name("three");
    save_function();

    as_other([&] {
        // A new record first: refused, as the file grew, and read again.
        SeenBox ask, refused;
        answer_box(ask, "Command2");
        answer_name("copy");
        answer_box(refused, "Command1");
        save_function();
        EXPECT_NE(refused.text.find("was changed since it was read"), std::string::npos) << refused.text;
        // Then a re-save of record 2: the file read again holds another's edit there.
        answer_box(ask, "Command1");
        answer_box(refused, "Command1");
        save_function();
        EXPECT_NE(refused.text.find("was changed since it was read"), std::string::npos) << refused.text;
        EXPECT_EQ(function_settings.record_number, 0);
    });
    const std::vector<std::uint8_t> file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 3u * 366);
    EXPECT_EQ(name_at(file, 2), "two, edited here");
    EXPECT_EQ(name_at(file, 3), "three");
}

TEST_F(TwoInstances, ADeletionOfARecordSavedOverWhileItWasConfirmedDeletesNothing)
{
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one"), make_record(6, {"x*x"}, {0, 1}, "two")});
    ASSERT_TRUE(scan_records(default_store()));
    SeenBox refused;
    forms::Responder::push([&](QWidget* w) {
        save_behind(default_store(), 2, make_record(6, {"x+2"}, {0, 1}, "theirs"));
        forms::Responder::click(w, "Command1");
    });
    answer_box(refused, "Command1");
    delete_record(2);
    EXPECT_EQ(refused.text, changed_since_read("The function was not deleted. The file is read again."));
    const std::vector<std::uint8_t> file = file_bytes(default_store());
    EXPECT_EQ(file[366], 0); // still in use
    EXPECT_EQ(name_at(file, 2), "theirs");
    EXPECT_EQ(storage_state.record_in_use[2], 1);
}

TEST_F(TwoInstances, ASaveWaitsForAnotherProgramsWriteAndThenSeesIt)
{
    store_record freed = make_record(6, {"old"}, {0, 1}, "old");
    freed.state = -1;
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one"), freed});
    ASSERT_TRUE(scan_records(default_store()));
    const std::string path = default_store();
    // The other program holds the file while it saves into the freed slot.
    LockingInstance other(path, [path] { save_behind(path, 2, make_record(6, {"x*2"}, {0, 1}, "FromA")); });
    set_line("x*3");
    SeenBox refused;
    answer_name("FromB");
    answer_box(refused, "Command1");
    save_function();
    EXPECT_TRUE(other.ran_while_waited()) << "the save did not wait for the other program's lock";
    EXPECT_NE(refused.text.find("was changed since it was read"), std::string::npos) << refused.text;
    EXPECT_EQ(name_at(file_bytes(default_store()), 2), "FromA");
}

TEST_F(TwoInstances, FilesEitherMakesStayListedAndFilesEitherRemovesStayOut)
{
    start_other();
    ASSERT_TRUE(use_storage_file(in_folder("a.pwz")));
    as_other([&] {
        ASSERT_TRUE(use_storage_file(in_folder("b.pwz")));
        EXPECT_EQ(storage_state.store_count, 3);
        EXPECT_EQ(storage_state.current_storage_file, in_folder("b.pwz"));
    });
    EXPECT_EQ(file_text(list_file()),
              "3 3\r\n\"\\DEF-STORE.pwz\"\r\n\"" + in_folder("a.pwz") + "\"\r\n\"" + in_folder("b.pwz") + "\"\r\n");

    // This one removes a.pwz, its current file; the other, which still lists
    // it, makes c.pwz: a.pwz does not come back.
    SeenBox warning, sure;
    answer_box(warning, "Command1");
    answer_box(sure, "Command4");
    ASSERT_TRUE(remove_storage_file(in_folder("a.pwz")));
    as_other([&] {
        ASSERT_TRUE(use_storage_file(in_folder("c.pwz")));
        EXPECT_EQ(find_storage_file(in_folder("a.pwz")), 0);
    });
    EXPECT_EQ(file_text(list_file()),
              "3 3\r\n\"\\DEF-STORE.pwz\"\r\n\"" + in_folder("b.pwz") + "\"\r\n\"" + in_folder("c.pwz") + "\"\r\n");

    // The other removes b.pwz while this one lists it.
    as_other([&] {
        SeenBox sure_b;
        answer_box(sure_b, "Command4");
        ASSERT_TRUE(remove_storage_file(in_folder("b.pwz")));
    });
    ASSERT_TRUE(use_storage_file(in_folder("d.pwz")));
    EXPECT_EQ(file_text(list_file()),
              "3 3\r\n\"\\DEF-STORE.pwz\"\r\n\"" + in_folder("c.pwz") + "\"\r\n\"" + in_folder("d.pwz") + "\"\r\n");
    EXPECT_EQ(storage_state.store_count, 3);
}

TEST_F(TwoInstances, AChangeOfTheListWaitsForAnotherProgramsAndKeepsIt)
{
    const std::string list = list_file();
    const std::string theirs = in_folder("theirs.pwz");
    // The other program holds the list's folder while it adds its file.
    LockingInstance other(in_folder(""), [list, theirs] {
        write_text(list + ".Tmp123", "2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"" + theirs + "\"\r\n");
        std::rename((list + ".Tmp123").c_str(), list.c_str());
    });
    ASSERT_TRUE(use_storage_file(in_folder("mine.pwz")));
    EXPECT_TRUE(other.ran_while_waited()) << "the change did not wait for the other program's lock";
    EXPECT_EQ(file_text(list_file()),
              "3 3\r\n\"\\DEF-STORE.pwz\"\r\n\"" + theirs + "\"\r\n\"" + in_folder("mine.pwz") + "\"\r\n");
    EXPECT_EQ(find_storage_file(theirs), 2);
}

TEST_F(TwoInstances, NoBoxOfAFailedSaveOrDeletionHoldsTheFileFromTheOther)
{
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one")});
    ASSERT_TRUE(scan_records(default_store()));
    // While the box is up, the other program can take the file's lock.
    bool free_while_shown = false;
    const auto answer_when_free = [&] {
        forms::Responder::push([&](QWidget* w) {
            const int fd = ::open(default_store().c_str(), O_RDONLY | O_CLOEXEC);
            free_while_shown = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            ::close(fd);
            forms::Responder::click(w, "Command1");
        });
    };
    set_line("x*2");
    answer_name("no room");
    answer_when_free();
    {
        const FileSizeLimit full(366); // no room for a second record
        save_function();
    }
    EXPECT_TRUE(free_while_shown) << "the save's box held the file";

    free_while_shown = false;
    answer_delete("Command1");
    answer_when_free();
    {
        const FileSizeLimit full(0);
        delete_record(1);
    }
    EXPECT_TRUE(free_while_shown) << "the deletion's box held the file";
    EXPECT_EQ(file_bytes(default_store())[0], 0); // not deleted
}
