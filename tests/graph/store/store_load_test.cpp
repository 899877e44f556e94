// Loading stored functions into the laid-out entry form and drawing them.
#include "graph/shell/entry_fixture.h"
#include "graph/shell/viewpoint.h"
#include "graph/store/PX_store.h"
#include "graph/store/store_test_support.h"

#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

namespace {

class StoreLoad : public EntryFormTest, public StoreAnswers {
protected:
    void SetUp() override
    {
        EntryFormTest::SetUp();
        // The screen's divisor and the view start-up gives, so a loaded
        // surface draws (one of which nothing could be drawn is told).
        view_settings.z_divisor = 0.75f;
        view_coefficients(45);
        store = std::make_unique<FreshStore>();
        write_records(store->in_folder("DEF-STORE.pwz"),
                      {make_record(0, {" x*y"}, {-3.14159274f, 3.14159274f, -1, 2}, "saddle", 1, 2),
                       make_record(6, {" x^2"}, {-2, 2}, "parabola", 4, 1),
                       make_record(6, {" sin(x)"}, {-6, 6}, "wave", 2, 1),
                       make_record(1, {" u", " v", " u*v"}, {0, 1, 0, 1}, "sheet", 3, 1)});
        ASSERT_TRUE(scan_records(storage_state.current_storage_file));
    }
    void TearDown() override
    {
        store.reset();
        EntryFormTest::TearDown();
    }
    std::unique_ptr<FreshStore> store;
};

std::string padded(std::string s, std::size_t width) { return s.append(width - s.size(), ' '); }

} // namespace

TEST_F(StoreLoad, ALoadAloneFillsTheFrameOfItsKindAndDraws)
{
    function_settings.graph_type = 6;
    load_record(1);
    EXPECT_EQ(status_flags.cancelled, 0);
    EXPECT_EQ(function_settings.graph_type, 0);
    EXPECT_EQ(function_settings.plotted_type, 0);
    EXPECT_EQ(function_settings.record_number, 1);
    EXPECT_EQ(function_settings.function_name, padded("saddle", 40));
    EXPECT_EQ(form->Text1[0]->text(), "z =" + padded(" x*y", 100));
    // The shortest plain text that validation reads back to the stored single.
    EXPECT_EQ(form->text4[0]->text(), "-3.1415927");
    EXPECT_EQ(form->Text5[0]->text(), "3.1415927");
    EXPECT_EQ(form->Text6[0]->text(), "-1");
    EXPECT_EQ(form->Text7[0]->text(), "2");
    EXPECT_EQ(form->Text8[0]->text(), "2");
    EXPECT_EQ(form->List1[0]->list_count(), 3); // lines 0 to 2 after a load
    EXPECT_EQ(form->List1[0]->value(), 1);
    EXPECT_EQ(form->Label5[0]->text(), "Record 1");
    EXPECT_EQ(form->Label6[0]->text(), padded("saddle", 40));
    EXPECT_TRUE(form->Label5[0]->visible());
    EXPECT_EQ(form->Label7[0]->text(), "3D, Cartesian surface with hidden line.");
    EXPECT_EQ(form->TabStrip1->selected_index(), 1);
    EXPECT_EQ(form->front_frame(), 0);
    EXPECT_EQ(plot_state.graph_count, 1);
    EXPECT_EQ(messages.size(), 0u);
}

TEST_F(StoreLoad, AnIndexTheShorterListLacksSelectsItsLastLine)
{
    load_record(4); // kind 1 with resolution 3: its list holds lines 0 to 2 after a load
    EXPECT_EQ(status_flags.cancelled, 0);
    EXPECT_EQ(form->List1[1]->list_count(), 3);
    EXPECT_EQ(form->List1[1]->value(), 2);
    EXPECT_EQ(form->Text3[1]->text(), "z =" + padded(" u*v", 100));
}

TEST_F(StoreLoad, ASuperimposedLoadWritesOnlyTheFunctionAndLabels)
{
    load_record(2);
    ASSERT_EQ(status_flags.cancelled, 0);
    ASSERT_EQ(plot_state.graph_count, 1);
    drawing_options.single_mode = 0;
    drawing_options.superimpose_on = PX_main::True;
    form->Text8[6]->set_text("7");
    load_record(3);
    EXPECT_EQ(status_flags.cancelled, 0);
    EXPECT_EQ(plot_state.graph_count, 2);
    EXPECT_EQ(form->Text1[6]->text(), "y =" + padded(" sin(x)", 100));
    EXPECT_EQ(form->text4[6]->text(), "-6");
    EXPECT_EQ(form->Text5[6]->text(), "6");
    EXPECT_EQ(form->Text8[6]->text(), "7"); // the factor box is left alone
    EXPECT_EQ(form->Label5[6]->text(), "Record 3");
    EXPECT_EQ(function_settings.record_number, 3);

    // The superimposition refusals leave the function and the form as they were.
    const PX_main::function_settings_t before = function_settings;
    answer_messages(messages, 1);
    load_record(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "You can't superimpose different TYPES of function.");
    EXPECT_EQ(messages[0].title, "FUNCTION ERROR");
    EXPECT_EQ(status_flags.cancelled, -1);
    EXPECT_EQ(function_settings.graph_type, 6);
    EXPECT_EQ(function_settings.record_number, 3);
    EXPECT_EQ(function_settings.function_text, before.function_text);
    EXPECT_EQ(function_settings.range_x.start, before.range_x.start);
    EXPECT_EQ(function_settings.resolution_index, before.resolution_index);
    EXPECT_EQ(function_settings.function_name, before.function_name);
    EXPECT_EQ(form->Label5[6]->text(), "Record 3");
    EXPECT_EQ(form->Text1[0]->text().find("x*y"), std::string::npos);
    EXPECT_EQ(plot_state.graph_count, 2);
}

TEST_F(StoreLoad, ALoadAndASaveWriteTheRecordBackByteForByte)
{
    // Texts as validation leaves them (the blank after "=" kept, or none when
    // none was typed), a text filling its field, and ranges whose usual text
    // form has an exponent or too few digits to read back.
    const std::string longest = " x" + [] {
        std::string s;
        for (int i = 0; i < 49; ++i)
            s += "+x";
        return s;
    }();
    ASSERT_EQ(longest.size(), 100u);
    write_records(store->in_folder("DEF-STORE.pwz"),
                  {make_record(6, {longest}, {-1, 1}, "long", 0, 1),
                   make_record(0, {" x*y"}, {-3.14159274f, 3.14159274f, 0.00001f, 0.00002f}, "saddle", 1, 2.5f),
                   make_record(8, {"cos(t)", "  sin(t)"}, {0, 6.28318548f}, "circle", 2, 1),
                   make_record(6, {" x"}, {1e9f, 3e9f}, "far", 0, 1),
                   make_record(7, {" a"}, {-1e-30f, 1e30f}, "spiral", 4, 1)});
    ASSERT_TRUE(scan_records(storage_state.current_storage_file));
    const std::vector<std::uint8_t> before = file_bytes(store->in_folder("DEF-STORE.pwz"));
    for (PX_main::Integer n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // The saddle's y range lies 1E-5 to 2E-5 off the centre the surface
        // is drawn about: every row lands outside the picture, which is told.
        SeenBox nothing_drawn;
        if (n == 2)
            answer_box(nothing_drawn, "Command1");
        load_record(n);
        if (n == 2) {
            EXPECT_EQ(nothing_drawn.text,
                      "No point of the graph can be drawn: each one fails or lies outside the picture.");
        }
        ASSERT_EQ(status_flags.cancelled, 0);
        SeenBox question;
        answer_box(question, "Command1"); // OK: re-save the record loaded
        save_function();
        EXPECT_EQ(question.text.substr(0, 43), "This function is already saved as record " + std::to_string(n) + ",");
        EXPECT_EQ(file_bytes(store->in_folder("DEF-STORE.pwz")), before);
    }
    EXPECT_EQ(messages.size(), 0u);
}

TEST_F(StoreLoad, ARangeOfTinyValuesLoadsAsPlainDecimalsAndPlots)
{
    write_records(store->in_folder("DEF-STORE.pwz"), {make_record(6, {" x"}, {0.00001f, 0.00002f}, "tiny")});
    ASSERT_TRUE(scan_records(storage_state.current_storage_file));
    load_record(1);
    EXPECT_EQ(form->text4[6]->text(), ".00001");
    EXPECT_EQ(form->Text5[6]->text(), ".00002");
    EXPECT_EQ(status_flags.cancelled, 0);
    EXPECT_EQ(plot_state.graph_count, 1);
    EXPECT_EQ(function_settings.range_x.start, 0.00001f);
    EXPECT_EQ(function_settings.range_x.end, 0.00002f);
    EXPECT_EQ(messages.size(), 0u); // no "The 'End' value must be greater than the 'Start'."
}

TEST_F(StoreLoad, ALoadedFunctionSavedAsANewRecordIsThatRecordFromThenOn)
{
    load_record(2);
    ASSERT_EQ(status_flags.cancelled, 0);
    SeenBox question;
    answer_box(question, "Command2"); // CANCEL: a new record
    answer_name("ABC");
    save_function();
    EXPECT_EQ(question.text.substr(0, 54), "This function is already saved as record 2, [parabola]");
    EXPECT_EQ(function_settings.record_number, 5);
    EXPECT_EQ(form->Label5[6]->text(), "Record 5");
    EXPECT_EQ(form->Label6[6]->text(), "ABC");

    // The next save offers the record just written, and OK re-saves that one.
    const std::vector<std::uint8_t> before = file_bytes(store->in_folder("DEF-STORE.pwz"));
    answer_box(question, "Command1");
    save_function();
    EXPECT_EQ(question.text.substr(0, 49), "This function is already saved as record 5, [ABC]");
    EXPECT_EQ(file_bytes(store->in_folder("DEF-STORE.pwz")), before);
    EXPECT_EQ(messages.size(), 0u);
}
