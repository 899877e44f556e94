// The store's forms from the keyboard alone, and the catalogue's double click
// where no line is.
#include "graph/shell/show_record.h"
#include "graph/store/PX_Conf_Del.h"
#include "graph/store/PX_Str_Nme.h"
#include "graph/store/PX_cat.h"
#include "graph/store/PX_store.h"
#include "graph/store/store_test_support.h"
#include "graph/store/store_text.h"
#include "graph/store/store_view.h"

#include "support/responder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

using forms::Responder;

namespace {

// Keys as a person presses them: to the window that has the keyboard, which
// must be the form in front.
void press(QWidget*, int key) { Responder::press(key); }

void type_keys(QWidget*, const std::string& text) { Responder::keys(text); }

// Empties the name box that has the focus, as a person does by keys.
void clear_line()
{
    Responder::press(Qt::Key_A, Qt::ControlModifier);
    Responder::press(Qt::Key_Delete);
}

void set_line(const char* text)
{
    function_settings.graph_type = 6;
    function_settings.function_text = text;
    function_settings.range_x = {0, 1, 0};
    function_settings.plot_factor = 1;
}

// A form the keys should have closed is closed by hand, so a failing key
// fails the test instead of leaving it waiting.
void expect_closed(QWidget* w)
{
    if (w->isVisible()) {
        ADD_FAILURE() << "the keys left " << w->objectName().toStdString() << " open";
        Responder::close(w);
    }
}

std::string focused_name(QWidget* window)
{
    return window->focusWidget() ? window->focusWidget()->objectName().toStdString() : std::string();
}

using StoreKeys = StoreTest;

} // namespace

TEST_F(StoreKeys, TheNamePromptStartsInTheNameBoxEveryTimeEnterStoresAndEscapeCancels)
{
    std::vector<std::string> first_focus;
    for (const char* name : {"one", "two"}) {
        set_line(" x");
        Responder::push([&first_focus, name](QWidget* w) {
            first_focus.push_back(focused_name(w));
            press(w, Qt::Key_Tab); // away to STORE: Enter then presses the button in focus
            press(w, Qt::Key_Tab);
            press(w, Qt::Key_Tab); // and round to the name box again
            clear_line();
            type_keys(w, name);
            press(w, Qt::Key_Return);
            expect_closed(w);
        });
        save_function();
        EXPECT_EQ(status_flags.cancelled, 0);
        EXPECT_EQ(function_settings.function_name, name);
    }
    EXPECT_EQ(first_focus, (std::vector<std::string>{"Text1", "Text1"}));
    EXPECT_EQ(file_bytes(default_store()).size(), 2u * 366);

    // Escape cancels; Enter on CANCEL in focus presses CANCEL, not STORE.
    Responder::push([](QWidget* w) {
        press(w, Qt::Key_Escape);
        expect_closed(w);
    });
    save_function();
    EXPECT_EQ(status_flags.cancelled, -1);
    Responder::push([&first_focus](QWidget* w) {
        first_focus.push_back(focused_name(w));
        press(w, Qt::Key_Tab);
        press(w, Qt::Key_Tab);
        EXPECT_EQ(focused_name(w), "Command2");
        press(w, Qt::Key_Return);
        expect_closed(w);
    });
    save_function();
    EXPECT_EQ(status_flags.cancelled, -1);
    EXPECT_EQ(first_focus.back(), "Text1");
    EXPECT_EQ(file_bytes(default_store()).size(), 2u * 366);
}

TEST_F(StoreKeys, TheCatalogueLoadsAndDeletesFromTheKeyboard)
{
    write_records(default_store(), {make_record(6, {" x"}, {0, 1}, "first"), make_record(6, {" x^2"}, {0, 1}, "second"),
                                    make_record(6, {" x^3"}, {0, 1}, "third")});
    ASSERT_TRUE(scan_records(default_store()));
    PX_cat& cat = catalogue_form();

    // Load: the list has the keys; Down twice and Enter load the second line.
    // The load stops short of the entry form, which belongs to other tests.
    store_view::hand_over({});
    open_catalogue(0);
    EXPECT_EQ(cat.focusWidget(), cat.List1.list());
    press(&cat, Qt::Key_Down);
    press(&cat, Qt::Key_Down);
    press(&cat, Qt::Key_Return);
    EXPECT_EQ(function_settings.record_number, 2);
    EXPECT_EQ(trim_blanks(function_settings.function_name), "second");
    EXPECT_FALSE(cat.is_shown());
    hand_store_view_steps();

    // Delete: the confirmation starts on DELETE every time; Escape keeps the
    // record, Enter deletes it.
    std::vector<std::string> first_focus;
    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
        open_catalogue(1);
        press(&cat, Qt::Key_Down);
        Responder::push([&first_focus, key](QWidget* w) {
            first_focus.push_back(focused_name(w));
            if (key == Qt::Key_Return) {
                press(w, Qt::Key_Tab); // a Tab and back: the focus mark moves, Enter follows it
                press(w, Qt::Key_Backtab);
            }
            press(w, key);
            expect_closed(w);
        });
        press(&cat, Qt::Key_Return);
    }
    EXPECT_EQ(first_focus, (std::vector<std::string>{"Command1", "Command1"}));
    EXPECT_EQ(storage_state.record_in_use, (std::vector<PX_main::Integer>{0, 0, 1, 1, 0}));

    // Tab to CANCEL and Enter keeps the record.
    open_catalogue(1);
    press(&cat, Qt::Key_Down);
    Responder::push([](QWidget* w) {
        press(w, Qt::Key_Tab);
        EXPECT_EQ(focused_name(w), "Command2");
        press(w, Qt::Key_Return);
        expect_closed(w);
    });
    press(&cat, Qt::Key_Return);
    EXPECT_EQ(storage_state.record_in_use, (std::vector<PX_main::Integer>{0, 0, 1, 1, 0}));
}

TEST_F(StoreKeys, ADoubleClickOnNoLineAsksForOneAndHidesTheCatalogue)
{
    PX_cat& cat = catalogue_form();
    for (const bool with_lines : {false, true}) {
        SCOPED_TRACE(with_lines);
        if (with_lines)
            write_records(default_store(), {make_record(6, {" x"}, {0, 1}, "first")});
        ASSERT_TRUE(scan_records(default_store()));
        open_catalogue(0);
        if (with_lines)
            cat.List1.set_value(0); // selected, then a click below the lines takes the selection away
        QWidget* area = cat.List1.list()->viewport();
        const QPointF below(10, area->height() - 5);
        SeenBox seen;
        answer_box(seen, "Command1");
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                     QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, below, area->mapToGlobal(below), Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(area, &e);
        }
        EXPECT_EQ(seen.text, "You must SELECT an item first.");
        EXPECT_EQ(seen.title, "LIST RECORD");
        EXPECT_FALSE(cat.is_shown());
        EXPECT_EQ(function_settings.record_number, 0);
    }
}

TEST_F(StoreKeys, ASaveGoesByKeysThroughTheReSaveQuestionThatStartsOnOkEveryTime)
{
    write_records(default_store(), {make_record(6, {" x"}, {0, 1}, "first")});
    ASSERT_TRUE(scan_records(default_store()));
    set_line(" x^2");
    function_settings.record_number = 1;
    function_settings.function_name = "first";
    std::vector<std::string> first_focus;
    // Enter on the question's first focus re-saves record 1 in place.
    Responder::push([&first_focus](QWidget* w) {
        first_focus.push_back(focused_name(w));
        press(w, Qt::Key_Return);
        expect_closed(w);
    });
    save_function();
    std::vector<std::uint8_t> file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 366u);
    EXPECT_EQ(std::string(file.begin() + 4, file.begin() + 8), " x^2");

    // Tab to CANCEL and Enter: a new record, named by keys.
    Responder::push([&first_focus](QWidget* w) {
        first_focus.push_back(focused_name(w));
        press(w, Qt::Key_Tab);
        press(w, Qt::Key_Return);
        expect_closed(w);
    });
    Responder::push([](QWidget* w) {
        clear_line();
        type_keys(w, "second");
        press(w, Qt::Key_Return);
        expect_closed(w);
    });
    save_function();
    file = file_bytes(default_store());
    ASSERT_EQ(file.size(), 2u * 366);
    EXPECT_EQ(std::string(file.begin() + 366 + 326, file.begin() + 366 + 332), "second");
    EXPECT_EQ(function_settings.record_number, 2);

    // The next question starts on OK again, not on the CANCEL pressed last.
    Responder::push([&first_focus](QWidget* w) {
        first_focus.push_back(focused_name(w));
        press(w, Qt::Key_Return);
        expect_closed(w);
    });
    save_function();
    EXPECT_EQ(first_focus, (std::vector<std::string>{"Command1", "Command1", "Command1"}));
    EXPECT_EQ(file_bytes(default_store()), file);

    // Enter on a catalogue with no line picked: the box answers Enter too.
    open_catalogue(0);
    Responder::push([](QWidget* w) {
        EXPECT_EQ(static_cast<forms::Form*>(w)->caption(), "LIST RECORD");
        press(w, Qt::Key_Return);
        expect_closed(w);
    });
    press(&catalogue_form(), Qt::Key_Return);
    EXPECT_FALSE(catalogue_form().is_shown());
}
