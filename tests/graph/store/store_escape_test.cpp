// Escape in the store's questions, pressed as a person presses it: CANCEL
// where the question offers it, nothing where it does not.
#include "graph/state/mesage_box.h"
#include "graph/store/PX_store.h"
#include "graph/store/store_test_support.h"
#include "graph/support/person_input.h"

#include "support/responder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using forms::Responder;

namespace {

// Answers the next message box with Escape; where that leaves the box up,
// the button `then` ("Command3" NO...) is clicked. Notes the text and
// whether Escape closed the box.
void escape_box(std::string& text, bool& closed, const char* then = "Command1")
{
    Responder::push([&text, &closed, then](QWidget* w) {
        auto& f = dynamic_cast<mesage_box&>(*w);
        text = f.Label1.text();
        EXPECT_TRUE(window_takes_keys(w));
        press_key(Qt::Key_Escape);
        QCoreApplication::processEvents();
        closed = !f.isVisible();
        if (!closed)
            click_on(f.findChild<QWidget*>(then));
    });
}

} // namespace

using StoreEscape = StoreTest;

TEST_F(StoreEscape, EscapeInTheReSaveQuestionMakesANewRecord)
{
    write_records(default_store(), {make_record(6, {"x"}, {0, 1}, "one"), make_record(6, {"x"}, {0, 1}, "two")});
    ASSERT_TRUE(scan_records(default_store()));
    function_settings.graph_type = 6;
    function_settings.function_text = "sin(x)";
    function_settings.range_x = {0, 1, 0};
    function_settings.record_number = 2;
    function_settings.function_name = "two";
    std::string text;
    bool closed = false;
    escape_box(text, closed, "Command1");
    answer_name("copy");
    save_function();
    EXPECT_EQ(text.substr(0, 41), "This function is already saved as record ");
    EXPECT_TRUE(closed) << "Escape left the re-save question up";
    EXPECT_EQ(file_bytes(default_store()).size(), 3u * 366) << "CANCEL makes a new record";
    EXPECT_EQ(function_settings.record_number, 3);
}

TEST_F(StoreEscape, EscapeInTheWarningsOfRemovingAStorageFile)
{
    const std::string other = in_folder("other.pwz");
    ASSERT_TRUE(use_storage_file(other));
    // The warning about the current file offers CANCEL: Escape takes it.
    std::string text;
    bool closed = false;
    escape_box(text, closed);
    EXPECT_FALSE(remove_storage_file(other));
    EXPECT_EQ(text.substr(0, 48), "You are about to delete the CURRENT storage file");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(file_exists(other));
    EXPECT_EQ(storage_state.current_storage_file, other);

    // The yes-or-no question has no CANCEL: Escape leaves it up, NO answers.
    Responder::push([](QWidget* w) { click_on(dynamic_cast<mesage_box&>(*w).Command1.widget()); });
    escape_box(text, closed, "Command3");
    EXPECT_TRUE(remove_storage_file(other));
    EXPECT_EQ(text.substr(0, 39), "Are you sure you wish to delete the fil");
    EXPECT_FALSE(closed) << "Escape answered a question that has no CANCEL";
    EXPECT_TRUE(file_exists(other));
}
