/*
 * Drives the store's saving, loading, scanning and deleting into failures, then checks the message
 * shown, the bytes left on disk and the state kept in memory. Answers to the name question and to
 * message boxes are queued before the call that raises them, in the order the questions come. Test
 * and store meet in the globals storage_state, function_settings and status_flags, so a test sets
 * the fields it depends on before the call. A record takes 366 bytes on disk, and record_slots
 * stands one above the number of records, so an empty store has 1.
 */
#include "graph/store/PX_cat.h"
#include "graph/store/PX_store.h"
#include "graph/store/store_test_support.h"
#include "graph/store/store_text.h"

#include "support/responder.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using forms::Responder;

namespace {

// The cast makes the list's count unsigned, so it compares with the expected sizes without a
// signed-unsigned mismatch.
std::size_t catalogue_form_count() { return static_cast<std::size_t>(catalogue_form().List1.list_count()); }

// Gives the current function enough settings to be saved. It leaves function_name and
// record_number alone, so a test can set the name itself and see whether a failed save changed it.
void set_line()
{
    function_settings.graph_type = 6;
    function_settings.function_text = "x";
    function_settings.range_x = {0, 1, 0};
    function_settings.plot_factor = 1;
}

} // namespace

using StoreFailures = StoreTest;

TEST_F(StoreFailures, ASaveTheDiskRefusesIsReportedAndChangesNothing)
{
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one")});
    ASSERT_TRUE(scan_records(default_store()));
    const std::vector<std::uint8_t> before = file_bytes(default_store());
    set_line();
    function_settings.function_name = "kept";
    SeenBox fault;
    answer_name("new name");
    answer_box(fault, "Command1");
    {
        // No room beyond the file's present length, as on a full disk.
        FileSizeLimit limit(before.size());
        // The store holds one record of 366 bytes and the limit is that same length, so the new
        // record, which would take bytes 366 to 731, finds no room. The limit object lives for
        // this block only; the checks run after it.
        save_function();
    }
    EXPECT_EQ(fault.title, "STORAGE FILE ERROR");
    EXPECT_NE(fault.text.find("cannot be written"), std::string::npos) << fault.text;
    EXPECT_NE(fault.text.find("The function was not saved."), std::string::npos);
    EXPECT_EQ(file_bytes(default_store()), before);
    EXPECT_EQ(storage_state.record_slots, 2);
    // Entry 1 is the record on disk. Entry 2 is the slot the failed save would have taken, and it
    // must still be free.
    EXPECT_EQ(storage_state.record_in_use, (std::vector<PX_main::Integer>{0, 1, 0}));
    // The name typed for the save must not replace the old one unless the record reaches the disk.
    EXPECT_EQ(function_settings.function_name, "kept");
}

TEST_F(StoreFailures, ASaveIntoAFileThatCannotBeOpenedIsReported)
{
    // A folder where the storage file should be: no one, the superuser
    // included, can open it for writing.
    ASSERT_EQ(::unlink(default_store().c_str()), 0);
    ASSERT_EQ(::mkdir(default_store().c_str(), 0700), 0);
    set_line();
    SeenBox fault;
    answer_name("name");
    answer_box(fault, "Command1");
    save_function();
    EXPECT_EQ(fault.title, "STORAGE FILE ERROR");
    EXPECT_NE(fault.text.find("cannot be opened"), std::string::npos) << fault.text;
    EXPECT_NE(fault.text.find("The function was not saved."), std::string::npos) << fault.text;
    struct stat st {};
    ASSERT_EQ(::stat(default_store().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // rmdir succeeds only on an empty folder, so this both clears the obstacle and shows that no
    // file was created inside it.
    EXPECT_EQ(::rmdir(default_store().c_str()), 0) << "the folder was written into";
    EXPECT_EQ(storage_state.record_slots, 1);
}

TEST_F(StoreFailures, AFullFileRefusesTheSaveInsteadOfWrappingTheRecordNumber)
{
    // 32766 records in use: zero bytes read as kind-0 records in use.
    const int fd = ::open(default_store().c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    // Growing the file by ftruncate fills it with zero bytes without writing out nearly 12 million
    // of them.
    ASSERT_EQ(::ftruncate(fd, 366LL * 32766), 0);
    ::close(fd);
    ASSERT_TRUE(scan_records(default_store()));
    EXPECT_EQ(storage_state.record_slots, 32767);
    // 32767 is the largest signed 16-bit number and one past the last record allowed. The search
    // for a free place still returns it, so the refusal has to come from the save.
    EXPECT_EQ(first_free_record(), 32767);
    set_line();
    SeenBox fault;
    answer_name("one too many");
    answer_box(fault, "Command1");
    save_function();
    EXPECT_NE(fault.text.find("already holds the 32766 records"), std::string::npos) << fault.text;
    EXPECT_EQ(file_bytes(default_store()).size(), 366u * 32766);
    EXPECT_EQ(storage_state.record_slots, 32767);
}

TEST_F(StoreFailures, AFileTooLargeForSixteenBitRecordNumbersIsNotUsed)
{
    const std::string big = in_folder("big.pwz");
    const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // 40000 does not fit a signed 16-bit number; cut to 16 bits it would read as -25536.
    ASSERT_EQ(::ftruncate(fd, 366LL * 40000), 0);
    ::close(fd);
    SeenBox fault;
    answer_box(fault, "Command1");
    EXPECT_FALSE(use_storage_file(big));
    EXPECT_NE(fault.text.find("holds more than the 32766 records"), std::string::npos) << fault.text;
    // The refusal must come before the switch: the earlier store stays current, with its own slot
    // count.
    EXPECT_EQ(storage_state.current_storage_file, default_store());
    EXPECT_EQ(storage_state.record_slots, 1);
    EXPECT_EQ(file_bytes(big).size(), 366u * 40000);
}

TEST_F(StoreFailures, ALengthNoMultipleOfARecordIsReadByTheRoundingRuleAndNeverCut)
{
    struct Row {
        std::size_t tail;            // bytes of a third record
        PX_main::Integer slot_total; // 2 records + the tail, rounded
        std::size_t catalogued;
    };
    // With a tail of 100 the length is 832 bytes, or 2.27 records, which rounds to 2 and gives 3
    // slots. With 200 it is 932 bytes, or 2.55 records, which rounds to 3 and gives 4 slots, so
    // the incomplete third record is listed too.
    const Row rows[] = {{100, 3, 2}, {200, 4, 3}};
    for (const Row& row : rows) {
        std::vector<std::uint8_t> bytes;
        for (const char* name : {"one", "two", "three"}) {
            const record_bytes b = encode_record(make_record(6, {"x"}, {0, 1}, name));
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        // Cuts the third record short. Its name starts at byte 326 of the record, so neither tail
        // reaches it.
        bytes.resize(2 * 366 + row.tail);
        write_file(default_store(), bytes);
        ASSERT_TRUE(scan_records(default_store())) << row.tail;
        EXPECT_EQ(storage_state.record_slots, row.slot_total);
        ASSERT_TRUE(build_catalogue());
        EXPECT_EQ(catalogue_form_count(), row.catalogued);

        // Deleting a record leaves the length alone.
        answer_delete("Command1");
        delete_record(1);
        EXPECT_EQ(file_bytes(default_store()).size(), 2 * 366 + row.tail);
    }
}

TEST_F(StoreFailures, AForeignFileIsRefusedAtStartUpAndTheProgramGoesOn)
{
    const std::string foreign = in_folder("picture.pwz");
    // 808 bytes round to two records, so the length alone does not give this file away; its
    // content has to.
    write_text(foreign, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(800, '\x7f'));
    // The list names two stores with the second as current, so the start-up scan meets the foreign
    // file first.
    write_text(list_file(), "2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"" + foreign + "\"\r\n");
    status_flags.startup_done = 0;
    read_store_list(list_file());
    SeenBox fault;
    answer_box(fault, "Command1");
    // False here means the file asked for was refused, not that no store is left: the scan has
    // already fallen back to the default one.
    EXPECT_FALSE(scan_records(storage_state.current_storage_file));
    EXPECT_NE(fault.text.find("is not a storage file"), std::string::npos) << fault.text;
    // Start-up carries on with the default store; the foreign file stays as it was.
    EXPECT_EQ(storage_state.current_storage_file, default_store());
    EXPECT_EQ(storage_state.store_selected, 1);
    EXPECT_EQ(storage_state.record_slots, 1);
    // The refused file loses its place as current store but stays in the list.
    EXPECT_EQ(storage_state.store_count, 2);
    EXPECT_EQ(file_bytes(foreign).size(), 808u);
}

TEST_F(StoreFailures, AShortFileWithNoSoundRecordIsRefusedAndLeftAsItWas)
{
    const std::string text = in_folder("text.pwz");
    struct Row {
        std::string bytes;
        bool refused;
    };
    const Row rows[] = {
        {"A note, not a storage file at all\n", true}, // 34 bytes
        {std::string(182, 'x'), true},                 // rounds to no record
        {std::string(183, 'x'), true},                 // rounds to one, not sound
        {std::string(366 + 100, 'x'), true},
        {"", false}, // an empty storage file
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes.size());
        write_text(text, row.bytes);
        SeenBox fault;
        // An answer is queued only where a box is due. The empty file opens without one, and an
        // unused answer would be left for a later box.
        if (row.refused)
            answer_box(fault, "Command1");
        ASSERT_EQ(use_storage_file(text), !row.refused);
        if (row.refused) {
            EXPECT_NE(fault.text.find(text + " is not a storage file"), std::string::npos) << fault.text;
            EXPECT_EQ(storage_state.current_storage_file, default_store());
            // A refused file must not join the list. The one accepted row stands last, so this
            // count is checked before another store has been taken up.
            EXPECT_EQ(storage_state.store_count, 1);
        } else {
            EXPECT_EQ(storage_state.current_storage_file, text);
            ASSERT_TRUE(use_storage_file(default_store()));
        }
        EXPECT_EQ(file_text(text), row.bytes);
    }

    // Named as the current file at start-up, it is refused there too and the
    // default store saves the next function.
    write_text(text, rows[0].bytes);
    write_text(list_file(), "2 2\r\n\"\\DEF-STORE.pwz\"\r\n\"" + text + "\"\r\n");
    status_flags.startup_done = 0;
    read_store_list(list_file());
    SeenBox fault;
    answer_box(fault, "Command1");
    ASSERT_FALSE(scan_records(storage_state.current_storage_file));
    status_flags.startup_done = -1;
    EXPECT_NE(fault.text.find("is not a storage file"), std::string::npos) << fault.text;
    ASSERT_EQ(storage_state.current_storage_file, default_store());
    set_line();
    answer_name("kept apart");
    save_function();
    EXPECT_EQ(file_text(text), rows[0].bytes);
    // The default store was empty, so one record's length shows that the save went there.
    EXPECT_EQ(file_bytes(default_store()).size(), 366u);
}

TEST_F(StoreFailures, ADamagedRecordIsLeftOutNamedOnceAndNeverSavedOver)
{
    // Each row spoils one field of a sound record; damage is the wording the message must give for
    // it. The lambdas capture nothing, so they convert to plain function pointers.
    struct Row {
        const char* damage;
        void (*spoil)(store_record&);
    };
    const Row rows[] = {
        {"graph kind 77", [](store_record& r) { r.kind = 77; }},
        {"state 5", [](store_record& r) { r.state = 5; }},
        {"resolution 999", [](store_record& r) { r.resolution_index = 999; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.damage);
        std::vector<store_record> records;
        for (int i = 1; i <= 10; ++i)
            records.push_back(make_record(6, {" x*" + std::to_string(i)}, {0, 1}, "f" + std::to_string(i)));
        row.spoil(records[6]); // record 7
        records[2].state = -1; // record 3 deleted: the next save's place
        write_records(default_store(), records);
        const std::vector<std::uint8_t> written = file_bytes(default_store());
        // Record n starts at (n - 1) * 366, so record 7 covers bytes 2196 to 2561. They are kept
        // as written, to compare after the saves.
        const std::vector<std::uint8_t> damaged(written.begin() + 6 * 366, written.begin() + 7 * 366);

        // At start-up: one message naming record 7; the sound records are listed.
        status_flags.startup_done = 0;
        SeenBox fault;
        answer_box(fault, "Command1");
        // One damaged record does not condemn the file: unlike the scan of a foreign file, this
        // one succeeds and the store stays current.
        EXPECT_TRUE(scan_records(default_store()));
        status_flags.startup_done = PX_main::True;
        EXPECT_EQ(fault.title, "STORAGE FILE ERROR");
        EXPECT_EQ(fault.text, "The storage file " + default_store() + " holds a damaged record 7 (" + row.damage +
                                  ").\n\nIt is left out of the catalogue and never saved over; the other functions "
                                  "can be used.");
        EXPECT_EQ(storage_state.current_storage_file, default_store());
        EXPECT_EQ(storage_state.store_has_records, PX_main::True);
        ASSERT_TRUE(build_catalogue()); // no further message
        // Ten records less the deleted 3 and the damaged 7.
        ASSERT_EQ(catalogue_form_count(), 8u);
        // List positions count from 0 and skip what is left out: 1, 2, 4, 5, 6, 8. Position 5
        // therefore shows record 8, and a position cannot serve as a record number.
        EXPECT_EQ(catalogue_form().List1.list_item(5).substr(0, 2), "08");

        // The others load.
        ASSERT_TRUE(read_record(8));
        EXPECT_EQ(trim_blanks(function_settings.function_name), "f8");

        // Saves fill record 3, then the end of the file, never record 7.
        set_line();
        answer_name("new 3");
        save_function();
        set_line();
        answer_name("new 11");
        save_function();
        const std::vector<std::uint8_t> file = file_bytes(default_store());
        // The first save reuses record 3 and adds no length; the second finds no free place among
        // the ten and appends record 11.
        ASSERT_EQ(file.size(), 11u * 366);
        EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 6 * 366, file.begin() + 7 * 366), damaged);
        // Record 3 starts at byte 732 and its name 326 bytes further on, at 1058.
        EXPECT_EQ(std::string(file.begin() + 2 * 366 + 326, file.begin() + 2 * 366 + 331), "new 3");
        EXPECT_EQ(std::string(file.begin() + 10 * 366 + 326, file.begin() + 10 * 366 + 332), "new 11");
    }
}

TEST_F(StoreFailures, AFileChangedBehindTheStoresBackIsReadAgainNotOverwritten)
{
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one")});
    ASSERT_TRUE(scan_records(default_store()));
    // Written without a new scan, so memory still counts one record while the disk holds two. A
    // save trusting memory would take slot 2 and destroy "other".
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one"), make_record(6, {"y"}, {0, 1}, "other")});
    const std::vector<std::uint8_t> before = file_bytes(default_store());
    set_line();
    SeenBox fault;
    answer_name("mine");
    answer_box(fault, "Command1");
    save_function();
    EXPECT_NE(fault.text.find("was changed since it was read"), std::string::npos) << fault.text;
    EXPECT_EQ(file_bytes(default_store()), before);
    EXPECT_EQ(storage_state.record_slots, 3); // read again
}

TEST_F(StoreFailures, ALoadOfARecordThatIsNotThereIsReported)
{
    SeenBox fault;
    answer_box(fault, "Command1");
    function_settings.graph_type = 6;
    load_record(3);
    EXPECT_NE(fault.text.find("has no record 3"), std::string::npos) << fault.text;
    // A failed load must leave the current function as it was.
    EXPECT_EQ(function_settings.graph_type, 6);
}

TEST_F(StoreFailures, ADataFolderThatCannotBeMadeIsReportedAndTheProgramGoesOn)
{
    // A plain file stands where the path needs a folder, so nothing below it can be created,
    // whatever the user's rights.
    write_text(in_folder("file"), "in the way");
    // Drops the state set up for the other tests, so that only the paths given below decide where
    // the store looks.
    storage_state = {};
    storage_state.program_folder = in_folder("file/plotwise/");
    storage_state.list_file_path = storage_state.program_folder + "STR-DATA.txt";
    storage_state.default_store_entry = "\\DEF-STORE.pwz";
    status_flags.startup_done = 0;
    SeenBox list_fault, store_fault;
    answer_box(list_fault, "Command1");
    read_store_list(storage_state.list_file_path);
    answer_box(store_fault, "Command1");
    EXPECT_FALSE(scan_records(storage_state.current_storage_file));
    EXPECT_NE(list_fault.text.find("STR-DATA.txt"), std::string::npos) << list_fault.text;
    EXPECT_NE(store_fault.text.find("DEF-STORE.pwz"), std::string::npos) << store_fault.text;
    EXPECT_EQ(storage_state.store_count, 1);
    // The default entry's leading backslash gives way to the slash that ends the program folder,
    // leaving a single separator.
    EXPECT_EQ(storage_state.current_storage_file, in_folder("file/plotwise/DEF-STORE.pwz"));
    EXPECT_EQ(storage_state.store_has_records, 0);

    // Nothing can be saved into it, and saying so is all a save does.
    status_flags.startup_done = -1;
    set_line();
    SeenBox save_fault;
    // No name is queued, unlike in the other failing saves: this one has to stop before it asks
    // for a name.
    answer_box(save_fault, "Command1");
    save_function();
    EXPECT_NE(save_fault.text.find("cannot be"), std::string::npos) << save_fault.text;
    EXPECT_EQ(file_text(in_folder("file")), "in the way");
}
