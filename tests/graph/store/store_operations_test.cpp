/*
 * Drives saving, loading, deleting and listing of stored functions against a real storage file and
 * checks the bytes that end up in it. The tests put the current function into function_settings,
 * queue the answers to coming dialogs, call the store operation, and then compare the file,
 * storage_state, status_flags and the catalogue list. Answers have to be queued before the call,
 * in the order the windows will open, because the dialogs appear while the operation is still
 * running. Tests that prepare a file with write_records usually follow it with scan_records, so
 * that the slot table in memory agrees with the file. Records are numbered from 1 and take 366
 * bytes each.
 */
#include "graph/store/PX_Str_Nme.h"
#include "graph/store/PX_cat.h"
#include "graph/store/PX_store.h"
#include "graph/store/store_test_support.h"

#include "support/responder.h"
#include "platform/forms/toolbar.h"

#include <QToolBar>

#include <sys/stat.h>
#include <unistd.h>

using forms::Responder;

namespace {

// The width must not be below the length of the text: the subtraction is unsigned and would wrap
// to a huge count. "Egg box" with width 40 gets 33 blanks.
std::string padded(std::string s, std::size_t width) { return s.append(width - s.size(), ' '); }

// The expected bytes come from the same encoder that defines the format, so these comparisons show
// which settings reach which field, not whether the layout itself is right.
std::vector<std::uint8_t> bytes_of(const store_record& r)
{
    const record_bytes b = encode_record(r);
    return {b.begin(), b.end()};
}

// Takes a record number counted from 1, so record 2 covers bytes 366 to 731. The file must hold at
// least n whole records, which is why the size is asserted before this is called.
std::vector<std::uint8_t> record_at(const std::vector<std::uint8_t>& file, int n)
{
    return {file.begin() + (n - 1) * 366, file.begin() + n * 366};
}

// A z = f(x,y) function as the entry validation leaves it.
void set_egg_box()
{
    // The name and the record number are left alone, so each test decides for itself whether the
    // save is a new one or a re-save.
    function_settings.graph_type = 0;
    function_settings.function_text = "sin(x)*cos(y)";
    function_settings.range_x = {-3.14159274f, 3.14159274f, 0};
    function_settings.range_y = {-2, 2, 0};
    function_settings.resolution_index = 1;
    function_settings.plot_factor = 1.5f;
}

// Reads the list as the last operation left it and builds nothing, so a test can see whether a
// save or a deletion refreshed the catalogue by itself.
std::vector<std::string> catalogue_lines()
{
    std::vector<std::string> lines;
    PX_cat& cat = catalogue_form();
    for (int i = 0; i < cat.List1.list_count(); ++i)
        lines.push_back(cat.List1.list_item(i));
    return lines;
}

} // namespace

using StoreOperations = StoreTest;

TEST_F(StoreOperations, SavingANewFunctionAsksOnlyForTheNameAndWritesTheRecord)
{
    set_egg_box();
    // The blanks around the typed name are there to be trimmed: both the settings and the record
    // hold "Egg box".
    answer_name("  Egg box ");
    save_function();
    EXPECT_EQ(status_flags.cancelled, 0);
    EXPECT_EQ(function_settings.function_name, "Egg box");
    const std::vector<std::uint8_t> file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 366u);
    EXPECT_EQ(file,
              bytes_of(make_record(0, {"sin(x)*cos(y)"}, {-3.14159274f, 3.14159274f, -2, 2}, "Egg box", 1, 1.5f)));
    // The name is the last field: 2 bytes of state, 2 of kind, 3 texts of 100, 4 values of 4, 4
    // for the factor and 2 for the resolution index make 326, and 40 more complete the 366.
    EXPECT_EQ(std::string(file.begin() + 326, file.end()), padded("Egg box", 40));
    // record_slots is one more than the number of records in the file, so it also names the slot
    // just past the end. record_in_use is indexed by record number, and its element 0 stands for
    // no record.
    EXPECT_EQ(storage_state.record_slots, 2);
    EXPECT_EQ(storage_state.record_in_use[1], 1);
    // Saving does not make the function a loaded one: saving again asks for a name again.
    EXPECT_EQ(function_settings.record_number, 0);
    EXPECT_EQ(catalogue_lines(),
              std::vector<std::string>{"1   3D, z = f(x,y)\tz = sin(x)*cos(y)    " + padded("Egg box", 40)});
}

// Each range gets its own pair of numbers and the single text differs from the three parametric
// ones, so a kind that stored the wrong source would show up in the bytes.
TEST_F(StoreOperations, EachKindKeepsItsOwnTextsAndRanges)
{
    struct Row {
        PX_main::Integer kind;
        store_record expected;
    };
    function_settings.function_text = "x^2";
    function_settings.function_texts = {"cos(t)", "sin(t)", "t/5"};
    function_settings.range_x = {-1, 1, 0};
    function_settings.range_y = {-2, 2, 0};
    function_settings.range_t = {0, 6, 0};
    function_settings.range_u = {1, 2, 0};
    function_settings.range_v = {3, 4, 0};
    function_settings.range_a = {5, 6, 0};
    function_settings.range_b = {7, 8, 0};
    function_settings.range_r = {9, 10, 0};
    // The expected records leave the factor out, so this has to equal the one make_record fills
    // in.
    function_settings.plot_factor = 1;
    // Order matters within a row: kind 5 stores the r range before the a range, giving 9, 10, 5,
    // 6, while kind 3 stores a before b. Kind 8 takes only two of the three texts, so its third
    // field must be blank although "t/5" is set.
    const Row rows[] = {
        {0, make_record(0, {"x^2"}, {-1, 1, -2, 2}, "k")},
        {1, make_record(1, {"cos(t)", "sin(t)", "t/5"}, {1, 2, 3, 4}, "k")},
        {2, make_record(2, {"cos(t)", "sin(t)", "t/5"}, {0, 6}, "k")},
        {3, make_record(3, {"x^2"}, {5, 6, 7, 8}, "k")},
        {4, make_record(4, {"cos(t)", "sin(t)", "t/5"}, {0, 6}, "k")},
        {5, make_record(5, {"x^2"}, {9, 10, 5, 6}, "k")},
        {6, make_record(6, {"x^2"}, {-1, 1}, "k")}, // texts 2, 3 blank, values 3, 4 zero
        {7, make_record(7, {"x^2"}, {5, 6}, "k")},
        {8, make_record(8, {"cos(t)", "sin(t)"}, {0, 6}, "k")},
    };
    // The rows must stay in order of kind without gaps, because each save appends one record and
    // kind k is then looked up as record k + 1.
    for (const Row& row : rows) {
        function_settings.graph_type = row.kind;
        answer_name("k");
        save_function();
        const std::vector<std::uint8_t> file = file_bytes(default_store());
        // The file grows by one record in each turn, since a saved function does not count as
        // loaded and so is never offered for re-saving here.
        ASSERT_EQ(file.size(), 366u * static_cast<std::size_t>(row.kind + 1));
        EXPECT_EQ(record_at(file, row.kind + 1), bytes_of(row.expected)) << "kind " << row.kind;
    }
}

TEST_F(StoreOperations, ANewRecordTakesTheFirstDeletedSlotElseGrowsTheFile)
{
    store_record deleted = make_record(6, {"x"}, {0, 1}, "two");
    // A state of -1 marks a record as deleted; its other fields stay filled, and only the state
    // makes slot 2 free.
    deleted.state = -1;
    write_records(default_store(),
                  {make_record(6, {"x"}, {0, 1}, "one"), deleted, make_record(6, {"x"}, {0, 1}, "three")});
    ASSERT_TRUE(scan_records(default_store()));
    // The deleted record still occupies its place, so three records give 4 slots.
    EXPECT_EQ(storage_state.record_slots, 4);
    EXPECT_EQ(first_free_record(), 2);
    set_egg_box();
    answer_name("reused");
    save_function();
    std::vector<std::uint8_t> file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 3u * 366);
    // Byte 366 + 326 is the start of the name in record 2, and "reused" is six characters long.
    EXPECT_EQ(std::string(file.begin() + 366 + 326, file.begin() + 366 + 332), "reused");
    EXPECT_EQ(storage_state.record_slots, 4);
    // With the gap filled, the first free record is the one past the end, so the next save has to
    // lengthen the file.
    EXPECT_EQ(first_free_record(), 4);
    answer_name("grown");
    save_function();
    file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 4u * 366);
    EXPECT_EQ(std::string(file.begin() + 3 * 366 + 326, file.begin() + 3 * 366 + 331), "grown");
    EXPECT_EQ(storage_state.record_slots, 5);
    // The table runs from 0 to record_slots: records 1 to 4 are in use, and the last element is
    // the still free slot 5.
    EXPECT_EQ(storage_state.record_in_use, (std::vector<PX_main::Integer>{0, 1, 1, 1, 1, 0}));
}

TEST_F(StoreOperations, ALoadedFunctionIsReSavedInPlaceOrMadeANewRecord)
{
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one"), make_record(6, {"x"}, {0, 1}, "two")});
    ASSERT_TRUE(scan_records(default_store()));
    set_egg_box();
    // A record number other than 0 is what makes save_function treat the function as loaded, so
    // setting it by hand stands in for loading record 2.
    function_settings.record_number = 2;
    // Blanks on both sides of the name check that the question shows it trimmed, as [Egg box].
    function_settings.function_name = padded("  Egg box", 40);
    const std::string question = "This function is already saved as record 2, [Egg box]\n\n"
                                 "Click 'OK'  to re-save this record or CANCEL to make it a new record?";

    SeenBox seen;
    answer_box(seen, "Command1"); // OK: no name prompt, record 2 overwritten
    save_function();
    EXPECT_EQ(seen.text, question);
    EXPECT_EQ(seen.title, "DATA ERROR");
    std::vector<std::uint8_t> file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 2u * 366);
    // The index comes to 368, the low byte of the kind in record 2. It was 6 before the re-save.
    EXPECT_EQ(file[2 * 0 + 366 + 2], 0); // kind 0 now
    EXPECT_EQ(std::string(file.begin() + 366 + 4, file.begin() + 366 + 17), "sin(x)*cos(y)");

    // The re-save left the record number at 2, so the same question opens again. The box is
    // answered before the name because that is the order in which the two windows appear.
    answer_box(seen, "Command2"); // CANCEL: a name, and a new record
    answer_name("copy");
    save_function();
    file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 3u * 366);
    EXPECT_EQ(std::string(file.begin() + 2 * 366 + 326, file.begin() + 2 * 366 + 330), "copy");
    // The function is the new record now: the next save offers that one, and OK
    // writes over it, not over the record it was loaded from.
    EXPECT_EQ(function_settings.record_number, 3);
    // Keeps the bytes of record 2 as they are now, to prove that the following OK writes to record
    // 3 only.
    const std::vector<std::uint8_t> record_2(file.begin() + 366, file.begin() + 2 * 366);
    answer_box(seen, "Command1");
    save_function();
    EXPECT_EQ(seen.text, "This function is already saved as record 3, [copy]\n\n"
                         "Click 'OK'  to re-save this record or CANCEL to make it a new record?");
    file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 3u * 366);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 366, file.begin() + 2 * 366), record_2);

    // Without a name the question leaves out the brackets.
    function_settings.function_name = "   ";
    answer_box(seen, "Command1");
    save_function();
    EXPECT_EQ(seen.text, "This function is already saved as record 3\n\n"
                         "Click 'OK'  to re-save this record or CANCEL to make it a new record?");
}

TEST_F(StoreOperations, TheNamePromptTakesOneToFortyCharacters)
{
    set_egg_box();
    SeenBox seen;
    // The first click on Command1 opens the message box from inside this callback, and that box is
    // served by the answer queued after it. The prompt's callback must therefore be pushed before
    // answer_box.
    Responder::push([](QWidget* w) {
        Responder::type(w, "Text1", std::string(41, 'a'));
        Responder::click(w, "Command1"); // refused: the prompt stays up
        EXPECT_TRUE(w->isVisible());
        Responder::type(w, "Text1", std::string(40, 'b'));
        Responder::click(w, "Command1");
    });
    answer_box(seen, "Command1");
    save_function();
    EXPECT_EQ(seen.text, "The name must have 40 or less characters.");
    EXPECT_EQ(seen.title, "DATA ERROR");
    EXPECT_EQ(function_settings.function_name, std::string(40, 'b'));
    EXPECT_EQ(file_bytes(default_store()).size(), 366u);

    // An empty name is refused the same way; blanks pass and store an empty name.
    Responder::push([](QWidget* w) {
        Responder::type(w, "Text1", "");
        Responder::click(w, "Command1");
        Responder::type(w, "Text1", "   ");
        Responder::click(w, "Command1");
    });
    // Only the empty text brings up the box; the three blanks pass the length check, so a single
    // answer is enough.
    answer_box(seen, "Command1");
    save_function();
    EXPECT_EQ(seen.text, "The name must have 40 or less characters.");
    const std::vector<std::uint8_t> file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 2u * 366);
    // The save went into a second record, whose name field runs from 366 + 326 to the end of the
    // file and is nothing but blanks.
    EXPECT_EQ(std::string(file.begin() + 366 + 326, file.end()), std::string(40, ' '));

    // The prompt keeps the text it had; a name of multi-byte characters counts characters.
    Responder::push([](QWidget* w) {
        // The earlier text is still there because the prompt keeps its contents from one save to
        // the next.
        EXPECT_EQ(static_cast<PX_Str_Nme*>(w)->Text1.text(), "   ");
        // Forty times é is 80 bytes in UTF-8, so a limit counted in bytes would refuse it. In the
        // file each é takes one byte and the name fills its field exactly.
        std::string forty;
        for (int i = 0; i < 40; ++i)
            forty += "\xC3\xA9";
        Responder::type(w, "Text1", forty);
        Responder::click(w, "Command1");
    });
    save_function();
    EXPECT_EQ(file_bytes(default_store()).size(), 3u * 366);
}

TEST_F(StoreOperations, ANameTheCodePageLacksIsRefusedAndThePromptStays)
{
    set_egg_box();
    SeenBox seen;
    Responder::push([](QWidget* w) {
        Responder::type(w, "Text1", "\xE6\x97\xA5\xE6\x9C\xAC \xE2\x88\x91"); // 日本 ∑
        Responder::click(w, "Command1");
        EXPECT_TRUE(w->isVisible());
        // The second attempt runs in the same prompt, which shows that the refusal neither closed
        // it nor ended the save.
        Responder::type(w, "Text1", "caf\xC3\xA9 \xE2\x82\xAC"); // café €: the code page has them
        Responder::click(w, "Command1");
    });
    answer_box(seen, "Command1");
    save_function();
    EXPECT_NE(seen.text.find("The name holds characters that a storage file cannot keep"), std::string::npos)
        << seen.text;
    EXPECT_EQ(seen.title, "DATA ERROR");
    const std::vector<std::uint8_t> file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 366u);
    // In Windows-1252 é is the byte E9 and the euro sign is 80, so the name takes six bytes in the
    // file against nine in UTF-8.
    EXPECT_EQ(std::string(file.begin() + 326, file.begin() + 332), "caf\xE9 \x80");
}

TEST_F(StoreOperations, AFunctionLongerThanItsFieldIsRefusedAndNothingIsWritten)
{
    write_records(default_store(), {make_record(6, {" x"}, {0, 1}, "one")});
    ASSERT_TRUE(scan_records(default_store()));
    // Every refused save below is compared with this copy, so even a changed byte inside the
    // existing record would be noticed.
    const std::vector<std::uint8_t> before = file_bytes(default_store());
    // The leading blank counts towards the length: 2 characters, then 59 times 2, then 2 more make
    // 122. In the second row one blank and 100 letters make 101 for the same reason.
    std::string sum = " x";
    for (int i = 0; i < 59; ++i)
        sum += "+x";
    sum += "+1"; // 60 terms and a constant: 122 characters
    struct Row {
        PX_main::Integer kind;
        std::vector<std::string> texts;
        std::string expected;
    };
    // The box named in the message follows from the kind and the place of the offending text: the
    // third text of kind 1 is "z =", the second of kind 4 is "a =". The last row is short enough
    // and fails on its character alone.
    const std::vector<Row> rows = {
        {6,
         {sum},
         "The function in the box \"y =\" is 122 characters long; a stored function may have at most 100 characters."},
        {6,
         {" " + std::string(100, 'x')},
         "The function in the box \"y =\" is 101 characters long; a stored function may have at most 100 characters."},
        {1,
         {" u", " v", sum},
         "The function in the box \"z =\" is 122 characters long; a stored function may have at most 100 characters."},
        {4,
         {" t", sum, " t"},
         "The function in the box \"a =\" is 122 characters long; a stored function may have at most 100 characters."},
        {8,
         {" \xE2\x88\x91t", " t"},
         "The function in the box \"x =\" holds characters that a storage file cannot keep (it keeps the characters of the Windows-1252 code page only)."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        // Starting from fresh settings keeps the texts of one row from reaching the next.
        function_settings = {};
        function_settings.graph_type = r.kind;
        function_settings.range_x = function_settings.range_t = function_settings.range_u = {0, 1, 0};
        function_settings.range_v = {0, 1, 0};
        // Kind 6 stores function_text and the parametric kinds store function_texts, so a row with
        // one text has to fill the former.
        if (r.texts.size() == 1)
            function_settings.function_text = r.texts[0];
        for (std::size_t i = 0; i < r.texts.size(); ++i)
            function_settings.function_texts[i] = r.texts[i];
        SeenBox seen;
        answer_box(seen, "Command1"); // no name is asked for
        save_function();
        EXPECT_EQ(seen.text, r.expected + "\n\nThe function was not saved.");
        EXPECT_EQ(seen.title, "DATA ERROR");
        EXPECT_EQ(file_bytes(default_store()), before);
        // A refused save must not claim a slot either; otherwise the table would run ahead of the
        // file.
        EXPECT_EQ(storage_state.record_slots, 2);
    }
    // A text of 100 characters and padding blanks beyond it fits.
    function_settings = {};
    function_settings.graph_type = 6;
    // The text is 120 characters long, but blanks at the end are not counted, so it measures one
    // blank plus 99 letters, exactly the 100 allowed.
    function_settings.function_text = " " + std::string(99, 'x') + std::string(20, ' ');
    answer_name("full");
    save_function();
    EXPECT_EQ(file_bytes(default_store()).size(), 2u * 366);
}

TEST_F(StoreOperations, ACancelledNamePromptWritesNothing)
{
    set_egg_box();
    function_settings.function_name = "before";
    cancel_name();
    save_function();
    EXPECT_EQ(status_flags.cancelled, -1);
    // Closing the window instead of pressing its button has to count as a cancel too.
    Responder::push([](QWidget* w) { Responder::close(w); });
    save_function();
    EXPECT_EQ(status_flags.cancelled, -1);
    EXPECT_EQ(file_bytes(default_store()).size(), 0u);
    // One slot means an empty file whose next record would be number 1.
    EXPECT_EQ(storage_state.record_slots, 1);
    // The name is taken over only when the prompt is accepted, so a cancel keeps the old one.
    EXPECT_EQ(function_settings.function_name, "before");
}

TEST_F(StoreOperations, DeletingMarksTheRecordAndNeverShrinksTheFile)
{
    write_records(default_store(), {make_record(6, {"a"}, {0, 1}, "one"), make_record(7, {"b"}, {0, 1}, "  two"),
                                    make_record(8, {"c", "d"}, {0, 1}, "three")});
    ASSERT_TRUE(scan_records(default_store()));
    const std::vector<std::uint8_t> before = file_bytes(default_store());

    // Closing the confirmation keeps the record.
    close_delete_confirmation();
    delete_record(2);
    EXPECT_EQ(status_flags.cancelled, -1);
    EXPECT_EQ(file_bytes(default_store()), before);
    EXPECT_EQ(storage_state.record_in_use[2], 1);

    std::string shown;
    answer_delete("Command1", &shown);
    delete_record(2);
    // The stored name is "  two" followed by padding, and the message shows it trimmed.
    EXPECT_EQ(shown, "Record number 2, two, is selected for deletion.");
    std::vector<std::uint8_t> expected = before;
    // Deleting writes just the state, the first two bytes of the record, as -1. Record 2 begins at
    // byte 366, and everything else must equal the copy taken before.
    expected[366] = 0xFF;
    expected[367] = 0xFF;
    EXPECT_EQ(file_bytes(default_store()), expected);
    EXPECT_EQ(storage_state.record_slots, 4);
    EXPECT_EQ(storage_state.record_in_use[2], 0);
    // The list drops the deleted record but does not renumber the others, so the second line still
    // says 3. That number is what leads back to the place in the file.
    const std::vector<std::string> lines = catalogue_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 4), "1   ");
    EXPECT_EQ(lines[1].substr(0, 4), "3   ");

    answer_name("again");
    set_egg_box();
    save_function();
    // The new function went into the freed slot 2, so the file is as long as before the deletion.
    EXPECT_EQ(file_bytes(default_store()).size(), 3u * 366);
    EXPECT_EQ(storage_state.record_in_use[2], 1);
}

TEST_F(StoreOperations, CatalogueLinesPadTheirNumbersToTheRecordCount)
{
    std::vector<store_record> records;
    // One hundred records are the fewest that need three digits, which gives the 001 form below.
    for (int i = 1; i <= 100; ++i)
        records.push_back(make_record(6, {"x*" + std::to_string(i)}, {0, 1}, "f" + std::to_string(i)));
    // Index 2 is record 3. These three replace plain lines so that kinds with several texts appear
    // in the list as well.
    records[2] = make_record(1, {"u", "v", "u*v"}, {0, 1, 0, 1}, "saddle");
    records[3] = make_record(4, {"1", "t", "t/2"}, {0, 6}, "helix");
    records[4] = make_record(8, {"cos(t)", "sin(t)"}, {0, 6}, "circle");
    write_records(default_store(), records);
    ASSERT_TRUE(scan_records(default_store()));
    // Gives the current function a kind and text that differ from all the stored ones, so the
    // check further down can tell if reading the records overwrote it.
    set_egg_box();
    ASSERT_TRUE(build_catalogue());
    const std::vector<std::string> lines = catalogue_lines();
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0], "001   2D, y = f(x)\ty = x*1    " + padded("f1", 40));
    // Kinds with several texts list them all, separated by commas and set in by three blanks after
    // the tab, while a single text follows the tab directly.
    EXPECT_EQ(lines[2],
              "003   3D, Parametric surface, x/y/z = f(u,v)\t   x = u, y = v, z = u*v    " + padded("saddle", 40));
    EXPECT_EQ(lines[3], "004   3D, Polar parametric, r/a/z = f(t)\t   r = 1, a = t, z = t/2    " + padded("helix", 40));
    EXPECT_EQ(lines[4].substr(0, 6), "005   ");
    EXPECT_EQ(lines[4], "005   2D, Parametric line, x/y = f(t)\t   x = cos(t), y = sin(t)    " + padded("circle", 40));
    // Building the catalogue leaves the current function alone.
    EXPECT_EQ(function_settings.graph_type, 0);
    EXPECT_EQ(function_settings.function_text, "sin(x)*cos(y)");

    // Twelve records give two-digit numbers, seven give one.
    records.resize(12);
    write_records(default_store(), records);
    // No scan_records call is needed after the file is rewritten: build_catalogue takes the new
    // record count from the file itself.
    ASSERT_TRUE(build_catalogue());
    EXPECT_EQ(catalogue_lines()[2].substr(0, 5), "03   ");
    records.resize(7);
    write_records(default_store(), records);
    ASSERT_TRUE(build_catalogue());
    EXPECT_EQ(catalogue_lines()[2].substr(0, 4), "3   ");
}

TEST_F(StoreOperations, TheCatalogueOpensInItsModeAndWantsALineSelected)
{
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one")});
    ASSERT_TRUE(scan_records(default_store()));
    PX_cat& cat = catalogue_form();
    // Mode 1 makes a double click delete and mode 0 makes it load; Label1 tells the user which one
    // is in force.
    open_catalogue(1);
    EXPECT_TRUE(cat.is_shown());
    EXPECT_EQ(cat.caption(), "Stored Functions Catalogue");
    EXPECT_EQ(cat.Label2.text(), "Storage file: " + default_store());
    EXPECT_EQ(cat.Label1.text(), "Double click an item to DELETE the function.");
    EXPECT_EQ(storage_state.catalogue_mode, 1);
    EXPECT_GT(cat.tab_column(), 0);
    // A value of -1 leaves no line selected, so the double click has no record to act on.
    cat.List1.set_value(-1);
    SeenBox seen;
    answer_box(seen, "Command1");
    cat.List1_DblClick();
    EXPECT_EQ(seen.text, "You must SELECT an item first.");
    EXPECT_EQ(seen.title, "LIST RECORD");
    // After the complaint the catalogue closes instead of waiting for another choice, hence it is
    // opened anew for the load mode.
    EXPECT_FALSE(cat.is_shown());
    open_catalogue(0);
    EXPECT_EQ(cat.Label1.text(), "Double click an item to LOAD the function.");
    cat.hide_form();
}

TEST_F(StoreOperations, ARefusedLoadLeavesTheFunctionAndTheEntryFormAsTheyWere)
{
    write_records(default_store(), {make_record(0, {"x*y"}, {-1, 1, -1, 1}, "saddle", 2, 2)});
    ASSERT_TRUE(scan_records(default_store()));
    // Both refusals concern drawing over existing graphs, so superimposing has to be on and single
    // mode off for load_record to reach them.
    drawing_options.superimpose_on = -1;
    drawing_options.single_mode = 0;
    struct Row {
        PX_main::Integer plotted_type;
        PX_main::Integer graph_count;
        const char* says;
    };
    // The stored record is of kind 0. The first row fails because the plotted type is 6; the
    // second has the matching type 0 and fails only because ten graphs are already there.
    const Row rows[] = {
        {6, 1, "You can't superimpose different TYPES of function."},
        {0, 10, "You can only superimpose 10 functions."},
    };
    for (const Row& row : rows) {
        // The settings differ from the record in kind, text, range and name, so anything the
        // refused load left behind would be seen.
        function_settings.graph_type = 6;
        function_settings.plotted_type = row.plotted_type;
        function_settings.function_text = "x^2";
        function_settings.range_x = {-5, 5, 0.01f};
        function_settings.record_number = 0;
        function_settings.function_name.clear();
        function_settings.count_2d = 512;
        plot_state.graph_count = row.graph_count;
        SeenBox seen;
        answer_box(seen, "Command1");
        load_record(1);
        EXPECT_EQ(seen.text, row.says);
        EXPECT_EQ(seen.title, "FUNCTION ERROR");
        EXPECT_EQ(status_flags.cancelled, -1);
        EXPECT_EQ(function_settings.graph_type, 6);
        EXPECT_EQ(function_settings.function_text, "x^2");
        EXPECT_EQ(function_settings.range_x.start, -5);
        EXPECT_EQ(function_settings.range_x.end, 5);
        EXPECT_EQ(function_settings.record_number, 0);
        EXPECT_EQ(function_settings.function_name, "");
        // Reading a record of kind 0 would set this count to 0, so 512 shows that the derived
        // counts were kept or restored too.
        EXPECT_EQ(function_settings.count_2d, 512);
        EXPECT_EQ(function_settings.from_store, 0);
    }
}

TEST_F(StoreOperations, ReadingARecordDerivesThePointCountsOfItsKind)
{
    struct Row {
        PX_main::Integer kind, resolution;
        PX_main::Integer count_1, count_2, count_2d;
    };
    // Each step of the resolution index doubles the counts. Kind 1 starts from 256 by 64, so index
    // 2 gives 1024 by 256; kind 5 starts from 16 by 64, so index 3 gives 128 by 512. Kinds 6 and 8
    // use count_2d alone, and 256 doubled four times is 4096.
    const Row rows[] = {
        {0, 0, 256, 64, 0},  {1, 2, 1024, 256, 0}, {2, 1, 512, 0, 0}, {3, 0, 16, 64, 0},
        {5, 3, 128, 512, 0}, {4, 4, 4096, 0, 0},   {6, 0, 0, 0, 256}, {8, 4, 0, 0, 4096},
    };
    std::vector<store_record> records;
    for (const Row& row : rows)
        records.push_back(make_record(row.kind, {"1", "2", "3"}, {1, 2, 3, 4}, "n", row.resolution));
    write_records(default_store(), records);
    ASSERT_TRUE(scan_records(default_store()));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Clears the counts of the previous row, which could otherwise pass for results of this
        // one.
        function_settings = {};
        ASSERT_TRUE(read_record(static_cast<PX_main::Integer>(i + 1)));
        EXPECT_EQ(function_settings.graph_type, rows[i].kind);
        EXPECT_EQ(function_settings.count_1, rows[i].count_1) << "kind " << rows[i].kind;
        EXPECT_EQ(function_settings.count_2, rows[i].count_2) << "kind " << rows[i].kind;
        EXPECT_EQ(function_settings.count_2d, rows[i].count_2d) << "kind " << rows[i].kind;
        EXPECT_EQ(function_settings.resolution_index, rows[i].resolution);
        // Reading keeps the padding of the name, so code that shows it has to trim it.
        EXPECT_EQ(function_settings.function_name, padded("n", 40));
    }
}

TEST_F(StoreOperations, TheStoreMenuFollowsTheRecordsOfTheCurrentFile)
{
    QToolBar bar;
    forms::ToolbarButton store(&bar, "store");
    for (int i = 1; i <= 6; ++i)
        store.add_menu_item(std::to_string(i), "item " + std::to_string(i));
    // The button is a local of this test, so the previous registry is put back at the end;
    // otherwise it would keep a pointer to a button that no longer exists.
    const auto saved = registries.button_registry;
    registries.button_registry[button_slot::store] = &store;
    const auto enabled = [&] {
        std::vector<bool> e;
        for (int i = 1; i <= 6; ++i)
            e.push_back(store.menu_item_enabled(std::to_string(i)));
        return e;
    };
    // Without records the first three items are disabled, and the last three stay enabled in every
    // state tested here.
    enable_store_menus(0);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, true, true, true}));
    set_egg_box();
    answer_name("one");
    save_function();
    // Saving the first record enables the items without a further call to enable_store_menus.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true, true}));
    ASSERT_TRUE(use_storage_file(in_folder("empty.pwz")));
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, true, true, true}));
    // Switching back has to look at the records of the newly chosen file, since the state left by
    // the empty one would keep the items disabled.
    ASSERT_TRUE(use_storage_file(default_store()));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true, true}));
    registries.button_registry = saved;
}
