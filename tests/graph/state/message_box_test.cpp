#include "graph/state/MsgBx.h"
#include "graph/state/mbx.h"
#include "graph/state/mesage_box.h"
#include "support/responder.h"
#include "platform/forms/screen.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using forms::Responder;

namespace {

// What the box looked like while it was up.
struct Seen {
    std::vector<std::string> buttons; // visible buttons, left to right
    std::vector<int> lefts;
    std::string title;
    std::string text;
    std::int32_t label_width = 0, label_height = 0, left = 0, top = 0;
    bool icon = false;
    bool text_field = false;
    forms::MousePointer pointer = forms::MousePointer::Default;
};

// The message box a modal answer was given.
mesage_box& box_of(QWidget* modal) { return dynamic_cast<mesage_box&>(*modal); }

// Queues an answer that records the box, then presses the named button.
void answer(Seen& seen, const char* button)
{
    Responder::push([&seen, button](QWidget* w) {
        mesage_box& f = box_of(w);
        std::vector<std::pair<int, std::string>> shown;
        for (forms::CommandButton* b :
             {&f.Command1, &f.Command2, &f.Command3, &f.Command4, &f.Command5, &f.Command6, &f.Command7})
            if (b->visible())
                shown.emplace_back(b->left(), b->text());
        std::sort(shown.begin(), shown.end());
        for (auto& [left, text] : shown) {
            seen.lefts.push_back(left);
            seen.buttons.push_back(text);
        }
        seen.title = f.caption();
        seen.text = f.Label1.text();
        seen.label_width = f.Label1.width();
        seen.label_height = f.Label1.height();
        seen.left = f.left();
        seen.top = f.top();
        seen.icon = f.mes_icon.has_picture();
        seen.text_field = f.Text1.visible();
        seen.pointer = forms::Screen::mouse_pointer();
        Responder::click(&f, button);
    });
}

// The control that has the box's keyboard focus (the window may not be
// active on a display without a window manager, so ask the box itself).
QWidget* focus_of_box(QWidget* modal) { return box_of(modal).focusWidget(); }

std::string focused_name(QWidget* modal)
{
    QWidget* w = focus_of_box(modal);
    return w ? w->objectName().toStdString() : std::string("(none)");
}

// Presses Enter where the keyboard focus is, as a person would; a box with no
// focus is closed instead, so the test goes on and fails.
void press_enter(QWidget* modal)
{
    QWidget* target = focus_of_box(modal);
    if (!target) {
        ADD_FAILURE() << "nothing in the box has the keyboard focus";
        Responder::close(modal);
        return;
    }
    Responder::press(Qt::Key_Return);
    if (modal->isVisible()) {
        ADD_FAILURE() << "Enter left the box open";
        Responder::close(modal);
    }
}

class MessageBox : public ::testing::Test {
protected:
    void SetUp() override { Responder::clear(); }
    void TearDown() override { EXPECT_EQ(Responder::pending(), 0u); }
    // A form of the test's own, made afresh for every test.
    mesage_box form;
    mbx box{form};
};

} // namespace

TEST_F(MessageBox, ButtonSetsShowTheirButtonsAndAnswerTheirCodes)
{
    struct Row {
        int vb;
        std::vector<std::string> buttons;
        const char* press;
        int code;
    };
    const std::vector<Row> rows = {
        {0, {"OK"}, "Command1", 1},
        {1, {"OK", "CANCEL"}, "Command2", 2},
        {2, {"ABORT", "RETRY", "IGNORE"}, "Command5", 3},
        {2, {"ABORT", "RETRY", "IGNORE"}, "Command6", 4},
        {2, {"ABORT", "RETRY", "IGNORE"}, "Command7", 5},
        {3, {"CANCEL", "YES", "NO"}, "Command4", 6},
        {3, {"CANCEL", "YES", "NO"}, "Command3", 7},
        {4, {"YES", "NO"}, "Command4", 6},
        {4, {"YES", "NO"}, "Command3", 7},
        {5, {"RETRY", "CANCEL"}, "Command6", 4},
    };
    for (const Row& r : rows) {
        Seen seen;
        answer(seen, r.press);
        EXPECT_EQ(box.message_bx("Question?", r.vb, 32, "TITLE"), r.code) << r.vb << " " << r.press;
        EXPECT_EQ(seen.buttons, r.buttons) << r.vb;
        const std::vector<int> places{300, 1750, 3200};
        EXPECT_EQ(seen.lefts, std::vector<int>(places.begin(), places.begin() + r.buttons.size()));
        EXPECT_EQ(seen.title, "TITLE");
        EXPECT_EQ(seen.text, "Question?");
        EXPECT_TRUE(seen.icon);
        EXPECT_FALSE(seen.text_field);
    }
}

TEST_F(MessageBox, LayoutFollowsTheTextWidth)
{
    Seen one_word;
    answer(one_word, "Command1");
    box.message_box("Word", 0);
    EXPECT_EQ(one_word.label_width, 4500);
    EXPECT_EQ(one_word.top, 2000);
    // Centred on the screen: box width is label + 600 + icon box (500).
    EXPECT_EQ(one_word.left, (forms::Screen::width() - (4500 + 600 + 500)) / 2);
    EXPECT_FALSE(one_word.icon);

    Seen short_text;
    answer(short_text, "Command1");
    box.message_box("Word", 0);
    Seen long_text;
    answer(long_text, "Command1");
    box.message_box(std::string(400, 'w'), 0, 0, "", 1500, 700);
    EXPECT_EQ(long_text.label_width, 8000);
    // One line more than the measured text, whatever its length.
    EXPECT_EQ(long_text.label_height, short_text.label_height + 240);
    EXPECT_EQ(long_text.top, 1500);
    EXPECT_EQ(long_text.left, 700);
}

TEST_F(MessageBox, IconGoesWhenTheNextBoxHasNone)
{
    Seen with_icon, without;
    answer(with_icon, "Command1");
    box.message_box("A", 0, 48);
    answer(without, "Command1");
    box.message_box("B", 0, 0);
    EXPECT_TRUE(with_icon.icon);
    EXPECT_FALSE(without.icon);
}

TEST_F(MessageBox, PointerIsHourglassWhileShownAndDefaultAfter)
{
    forms::Screen::set_mouse_pointer(forms::MousePointer::Hourglass);
    Seen seen;
    answer(seen, "Command1");
    box.message_box("Busy", 0);
    EXPECT_EQ(seen.pointer, forms::MousePointer::ArrowHourglass);
    EXPECT_EQ(forms::Screen::mouse_pointer(), forms::MousePointer::Default);
}

TEST_F(MessageBox, InputBoxReturnsTextOnOkAndEmptyOnCancel)
{
    Responder::push([](QWidget* w) {
        Responder::type(w, "Text1", "my function");
        Responder::click(w, "Command1");
    });
    EXPECT_EQ(box.input_box("Name?", 0, "NAME"), "my function");

    Responder::push([](QWidget* w) {
        Responder::type(w, "Text1", "ignored");
        Responder::click(w, "Command2");
    });
    EXPECT_EQ(box.input_box("Name?"), "");

    // The field keeps its last text when no default is given, and takes the default when one is.
    Seen field;
    Responder::push([&field](QWidget* w) {
        field.text = box_of(w).Text1.text();
        field.text_field = box_of(w).Text1.visible();
        Responder::click(w, "Command1");
    });
    EXPECT_EQ(box.input_box("Again?"), "ignored");
    EXPECT_TRUE(field.text_field);
    Responder::push([](QWidget* w) { Responder::click(w, "Command1"); });
    EXPECT_EQ(box.input_box("Again?", 0, "", "preset"), "preset");

    // Back in message mode OK answers 1 again, not a text.
    Seen after;
    answer(after, "Command1");
    EXPECT_EQ(box.message_bx("Done?", 1), 1);
    EXPECT_FALSE(after.text_field);
}

TEST_F(MessageBox, CloseButtonNeverConfirms)
{
    // CANCEL where the set has one, else its safe choice: NO, ABORT, or the only OK.
    struct Row {
        int vb;
        int code;
    };
    for (Row r : {Row{1, 2}, Row{3, 2}, Row{5, 2}, Row{0, 1}, Row{4, 7}, Row{2, 3}}) {
        // An earlier answer must not leak into a box closed by its window button.
        Responder::push([](QWidget* w) { Responder::click(w, "Command3"); });
        box.message_bx("Earlier", 4);
        Responder::push([](QWidget* w) { Responder::close(w); });
        EXPECT_EQ(box.message_bx("Closed", r.vb), r.code) << r.vb;
        EXPECT_EQ(forms::Screen::mouse_pointer(), forms::MousePointer::Default);
    }
    Responder::push([](QWidget* w) {
        Responder::type(w, "Text1", "typed");
        Responder::close(w);
    });
    EXPECT_EQ(box.input_box("Closed?"), "");
    // And the box shows again afterwards.
    Responder::push([](QWidget* w) { Responder::click(w, "Command1"); });
    EXPECT_EQ(box.message_bx("Again", 0), 1);
}

TEST_F(MessageBox, StylingSetsFontScaleAndColours)
{
    MsgBx style(form);
    mesage_box& f = form;
    style.modify("Arial", 12, 1, 0xC0CCD6, 0xA8B8C6);
    EXPECT_EQ(f.Label1.font_name(), "Arial");
    EXPECT_DOUBLE_EQ(f.Label1.font_size(), 12);
    EXPECT_DOUBLE_EQ(f.Text1.font_size(), 14.4);
    EXPECT_EQ(f.back_colour(), 0xC0CCD6);
    EXPECT_EQ(f.Command1.back_colour(), 0xA8B8C6);
    EXPECT_FLOAT_EQ(f.scle_factor(), 1.0f);

    // Colour 0 and sizes of 5 or less change nothing.
    style.modify("", 5, 1, 0, 0);
    EXPECT_DOUBLE_EQ(f.Label1.font_size(), 12);
    EXPECT_EQ(f.back_colour(), 0xC0CCD6);

    // A scale overrides a size given with it.
    style.modify("", 20, 1.5f);
    EXPECT_EQ(f.Command1.width(), 1800);
    EXPECT_EQ(f.Command1.height(), 630);
    EXPECT_DOUBLE_EQ(f.Label1.font_size(), 15);
    EXPECT_FLOAT_EQ(f.scle_factor(), 1.5f);
    Seen scaled;
    answer(scaled, "Command2");
    box.message_box("Scaled", 1);
    EXPECT_EQ(scaled.lefts, (std::vector<int>{450, 2625}));

    // The standard face is not installed here: restoring it reports that and keeps the font.
    Seen report;
    answer(report, "Command1");
    style.defaults();
    EXPECT_EQ(report.title, "Font ERROR");
    EXPECT_EQ(report.text, "Font, 'Microsoft Sans Serif', isn't installed.");
    EXPECT_EQ(report.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(f.Label1.font_name(), "Arial");
    EXPECT_EQ(f.Command1.width(), 1200);
    EXPECT_FLOAT_EQ(f.scle_factor(), 1.0f);
    EXPECT_EQ(f.back_colour(), 0xE0E0E0);
    style.modify("Arial", 12, 1, 0xC0CCD6, 0xA8B8C6);
}

TEST_F(MessageBox, FontThatIsNotInstalledIsReportedAndLeftAlone)
{
    MsgBx style(form);
    mesage_box& f = form;
    style.modify("Arial", 12);
    Seen report;
    Responder::push([&report](QWidget* w) {
        report.title = box_of(w).caption();
        report.text = box_of(w).Label1.text();
        Responder::click(w, "Command1");
    });
    style.modify("Qqx Nonexistent Face", 0, 1, 0x102030);
    EXPECT_EQ(report.title, "Font ERROR");
    EXPECT_EQ(report.text, "Font, 'Qqx Nonexistent Face', isn't installed.");
    EXPECT_EQ(f.Label1.font_name(), "Arial");
    // The rest of the same call still applies.
    EXPECT_EQ(f.back_colour(), 0x102030);
    style.modify("", 0, 1, 0xC0CCD6);
}

TEST_F(MessageBox, MissingIconIsReportedAndCreationGoesOn)
{
    QTemporaryDir empty;
    Seen report;
    Responder::push([&report](QWidget* w) {
        report.title = box_of(w).caption();
        report.text = box_of(w).Label1.text();
        Responder::click(w, "Command1");
    });
    MsgBx style(form, empty.path().toStdString() + "/");
    EXPECT_EQ(report.title, "'set_up' ERROR");
    EXPECT_EQ(report.text, "File 'Tarnwick.ico' doesn't exist.");
}

TEST_F(MessageBox, EveryBoxOpensOnItsDefaultButtonAndEnterPressesIt)
{
    // The default is the first button of the set, whatever was pressed last.
    struct Row {
        int vb;
        const char* first;
        int code;
        const char* pressed_before;
    };
    const std::vector<Row> rows = {
        {0, "Command1", 1, "Command1"}, {1, "Command1", 1, "Command2"}, {2, "Command5", 3, "Command7"},
        {3, "Command2", 2, "Command3"}, {4, "Command4", 6, "Command3"}, {5, "Command6", 4, "Command2"},
    };
    for (const Row& r : rows) {
        const int earlier_set = std::string(r.pressed_before) == "Command7"   ? 2
                                : std::string(r.pressed_before) == "Command3" ? 3
                                                                              : 1;
        Responder::push([&r](QWidget* w) { Responder::click(w, r.pressed_before); });
        box.message_bx("Earlier", earlier_set);
        std::string focus;
        Responder::push([&focus](QWidget* w) {
            focus = focused_name(w);
            press_enter(w);
        });
        EXPECT_EQ(box.message_bx("Enter?", r.vb, 32), r.code) << r.vb;
        EXPECT_EQ(focus, r.first) << r.vb;
    }
    // Enter presses whichever button the focus was moved to.
    Responder::push([](QWidget* w) {
        box_of(w).Command3.widget()->setFocus(Qt::TabFocusReason);
        press_enter(w);
    });
    EXPECT_EQ(box.message_bx("Tabbed", 4), 7);
    // From the entry field of the input box Enter is OK.
    std::string focus;
    Responder::push([&focus](QWidget* w) {
        focus = focused_name(w);
        Responder::type(w, "Text1", "entered");
        press_enter(w);
    });
    EXPECT_EQ(box.input_box("Name?"), "entered");
    EXPECT_EQ(focus, "Text1");
}

TEST_F(MessageBox, TheFocusedButtonShowsItsFocus)
{
    QImage focused, unfocused;
    Responder::push([&](QWidget* w) {
        mesage_box& f = box_of(w);
        // As a window manager would on showing it.
        QApplication::setActiveWindow(&f);
        focused = f.Command4.widget()->grab().toImage();
        f.Command3.widget()->setFocus(Qt::TabFocusReason);
        unfocused = f.Command4.widget()->grab().toImage();
        Responder::click(w, "Command3");
    });
    box.message_bx("Sure?", 4, 32);
    ASSERT_FALSE(focused.isNull());
    EXPECT_NE(focused, unfocused) << "the default button looks the same with and without the focus";
}

TEST_F(MessageBox, ALongMessageGrowsTheBoxToShowAllOfIt)
{
    std::string words;
    for (int i = 0; i < 80; ++i)
        words += (i ? " " : "") + std::string(i % 3 ? "message" : "text");
    struct Shown {
        int label_px_height = 0, needed_px = 0;
        std::int32_t top = 0, height = 0, width = 0;
    };
    const auto show = [&](const std::string& text) {
        Shown seen;
        Responder::push([&seen](QWidget* w) {
            mesage_box& f = box_of(w);
            auto* label = static_cast<QLabel*>(f.Label1.widget());
            seen.label_px_height = label->height();
            seen.needed_px = label->heightForWidth(label->width());
            seen.top = f.top();
            seen.height = f.height();
            seen.width = f.width();
            Responder::click(w, "Command1");
        });
        box.message_box(text, 0, 64, "LONG");
        return seen;
    };
    const Shown long_box = show(words);
    EXPECT_GE(long_box.label_px_height, long_box.needed_px) << "the wrapped text is cut";
    EXPECT_LE(long_box.top + long_box.height, forms::Screen::height());
    EXPECT_LE(long_box.width, forms::Screen::width());

    // A text far too long for 8000 twips widens the box, still on the screen.
    std::string many;
    for (int i = 0; i < 12; ++i)
        many += words + " ";
    const Shown huge = show(many);
    EXPECT_GE(huge.label_px_height, huge.needed_px) << "the wrapped text is cut";
    EXPECT_GT(huge.width, long_box.width);
    EXPECT_LE(huge.top + huge.height, forms::Screen::height());
    EXPECT_LE(huge.width, forms::Screen::width());
}
