/*
 * Drives the entry form with synthetic Qt key, mouse and wheel events and checks the texts, frames
 * and shared state that its handlers change. Events go to the inner edit, the tab bar or the
 * picture's widget, so the form's own event path runs instead of a setter. Results are read back
 * from the controls and from function_settings, status_flags and surface_view. Tabs count from 1
 * while kinds, frames and control arrays count from 0, so tab 7 belongs to kind 6 and Frame1[6].
 */
#include "entry_fixture.h"

#include "platform/forms/check_box.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace {

// A key press as the window system delivers it to the box.
bool press(forms::TextBox* box, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    // sendEvent delivers synchronously, so the box's text is final when this helper returns and
    // can be checked at once.
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(box->edit(), &e);
    return e.isAccepted();
}

void click_tab(forms::TabStrip* strip, int tab)
{
    // The tab argument counts from 1, as selected_index() does, while Qt's tabRect() counts from
    // 0: tab 7 is hit in the middle of tabRect(6).
    const QPointF at = strip->tabs()->tabRect(tab - 1).center();
    QMouseEvent e(QEvent::MouseButtonPress, at, strip->tabs()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(strip->tabs(), &e);
    // The release completes the click, so the bar is not left with a pressed tab when the next
    // click arrives. The held-buttons argument is NoButton because the left button is already up
    // by then.
    QMouseEvent up(QEvent::MouseButtonRelease, at, strip->tabs()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(strip->tabs(), &up);
}

void click_picture(forms::PictureBox* pic)
{
    // No release follows, because the picture reacts to the press itself.
    const QPointF at(10, 10);
    QMouseEvent e(QEvent::MouseButtonPress, at, pic->widget()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(pic->widget(), &e);
}

} // namespace

using EntryForm = EntryFormTest;

TEST_F(EntryForm, FunctionKeysWriteMultiplesOfPiIntoTheRangeBox)
{
    struct Row {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
    };
    // The key's number is the multiplier, with a factor of 1 left out: F1 gives "pi", not "1*pi".
    const std::vector<Row> rows = {
        {Qt::Key_F1, Qt::NoModifier, "pi"},
        {Qt::Key_F2, Qt::NoModifier, "2*pi"},
        {Qt::Key_F12, Qt::NoModifier, "12*pi"},
        {Qt::Key_F1, Qt::ShiftModifier, "-pi"},
        {Qt::Key_F3, Qt::ShiftModifier, "-3*pi"},
        // Only Shift alone negates.
        {Qt::Key_F3, Qt::ShiftModifier | Qt::ControlModifier, "3*pi"},
        {Qt::Key_F3, Qt::ShiftModifier | Qt::AltModifier, "3*pi"},
        {Qt::Key_F5, Qt::ControlModifier, "5*pi"},
    };
    // Every range box of a two-range frame, and a one-range frame's.
    const std::vector<forms::TextBox*> boxes = {form->text4[0], form->Text5[0], form->Text6[0], form->Text7[0],
                                                form->text4[5], form->Text7[3], form->Text5[8]};
    for (forms::TextBox* box : boxes)
        for (const Row& r : rows) {
            // Reset to a text no row expects. Consecutive rows share the result "3*pi", so without
            // the reset a key that did nothing would pass on the text left by the row before. It
            // also shows that the key replaces the old text instead of adding to it.
            box->set_text("0.5");
            press(box, r.key, r.mods);
            EXPECT_EQ(box->text(), r.text) << box->name() << "(" << box->index() << ") " << r.text;
        }
    // The same box only: the neighbours keep their texts.
    form->text4[0]->set_text("1");
    form->Text5[0]->set_text("2");
    press(form->Text5[0], Qt::Key_F4);
    EXPECT_EQ(form->text4[0]->text(), "1");
    EXPECT_EQ(form->Text5[0]->text(), "4*pi");
    // The box of the same name in the next frame must still be empty, so the key reaches one
    // element of the control array and not its siblings.
    EXPECT_EQ(form->text4[1]->text(), "");
}

TEST_F(EntryForm, OtherKeysTypeNormallyAndFunctionKeysNeverReachTheHelpShortcut)
{
    forms::TextBox* box = form->text4[6];
    box->set_text("");
    box->edit()->setFocus();
    // The edit inserts the event's text, not its key code, so a typed character needs both
    // arguments.
    press(box, Qt::Key_2, Qt::NoModifier, "2");
    press(box, Qt::Key_Asterisk, Qt::NoModifier, "*");
    press(box, Qt::Key_P, Qt::NoModifier, "p");
    EXPECT_EQ(box->text(), "2*p");

    // The box claims F1 to F12 before any window shortcut (help is F1) sees them.
    for (int key : {Qt::Key_F1, Qt::Key_F12}) {
        QKeyEvent e(QEvent::ShortcutOverride, key, Qt::NoModifier);
        // Qt events start out accepted. Without this call the check below would pass even if
        // nothing had handled the event.
        e.ignore();
        QApplication::sendEvent(box->edit(), &e);
        EXPECT_TRUE(e.isAccepted()) << key;
    }
    // Function keys in the function and factor boxes are not theirs to take.
    form->Text1[6]->set_text("y = x");
    press(form->Text1[6], Qt::Key_F1);
    EXPECT_EQ(form->Text1[6]->text(), "y = x");
}

TEST_F(EntryForm, TabClicksSelectTheKindItsFrameAndTitle)
{
    const std::vector<const char*> titles = {
        "3D, Cartesian surface with hidden line.",
        "3D, parametric surface with hidden line",
        "3D, parametric line",
        "3D, Polar graphs",
        "3D, polar+z",
        "Polar 3D line",
        "2D, Cartesian graphs",
        "2D, Polar graphs",
        "2D, parametric graphs",
    };
    // All nine tabs stand in the strip's one row, none scrolled out of sight.
    EXPECT_LE(form->TabStrip1->tabs()->tabRect(8).right(), form->TabStrip1->tabs()->width());
    // No two neighbours in this order are adjacent tabs, so a handler that hid just the frame next
    // to the new one would leave an old frame visible and fail.
    for (int tab : {7, 2, 9, 4, 1, 6, 3, 8, 5}) {
        click_tab(form->TabStrip1, tab);
        EXPECT_EQ(form->TabStrip1->selected_index(), tab);
        const int kind = tab - 1;
        EXPECT_EQ(function_settings.graph_type, kind);
        EXPECT_EQ(form->Label7[static_cast<std::size_t>(kind)]->text(), titles[static_cast<std::size_t>(kind)]);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(form->Frame1[static_cast<std::size_t>(k)]->visible(), k == kind) << "tab " << tab;
    }
}

TEST_F(EntryForm, OnlyAClickChangesTheTabSoTheFrameAlwaysFollows)
{
    // Tab 4 has neighbours on both sides, so a wheel turn in either direction would have somewhere
    // to go if the bar obeyed it.
    click_tab(form->TabStrip1, 4);
    const QPointF at = form->TabStrip1->tabs()->tabRect(3).center();
    // 120 is one wheel notch in Qt, so the rows are one notch each way and then two at once.
    for (int delta : {120, -120, -240}) {
        QWheelEvent wheel(at, form->TabStrip1->tabs()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->TabStrip1->tabs(), &wheel);
        EXPECT_EQ(form->TabStrip1->selected_index(), 4);
        EXPECT_EQ(function_settings.graph_type, 3);
        EXPECT_TRUE(form->Frame1[3]->visible());
    }
    // Without focus the bar gets no arrow keys, which would otherwise move the selection without a
    // click.
    EXPECT_EQ(form->TabStrip1->tabs()->focusPolicy(), Qt::NoFocus);
}

TEST_F(EntryForm, PressOnThePictureUncoversItAndASecondPressCoversItAgain)
{
    // A tab other than the first is chosen so that covering the picture again has to bring back
    // the frame that was in front, not simply frame 0.
    click_tab(form->TabStrip1, 7);
    ASSERT_TRUE(form->Frame1[6]->visible());

    click_picture(form->pic1);
    EXPECT_EQ(status_flags.frames_shown, PX_main::False);
    EXPECT_FALSE(form->TabStrip1->visible());
    for (forms::Frame* f : form->Frame1)
        EXPECT_FALSE(f->visible());

    click_picture(form->pic1);
    EXPECT_EQ(status_flags.frames_shown, PX_main::True);
    EXPECT_TRUE(form->TabStrip1->visible());
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(form->Frame1[static_cast<std::size_t>(k)]->visible(), k == 6) << k;
}

TEST_F(EntryForm, SurfaceBoxesRecordTheirKindAndOnceStartedTheMode)
{
    struct Row {
        int box;
        int value;
        PX_main::Integer kind;
        PX_main::Integer mode;
    };
    // Before start-up is done only the kind is recorded.
    status_flags.startup_done = PX_main::False;
    form->Check1[2]->set_value(1);
    EXPECT_EQ(surface_view.surface_kind, 2);
    EXPECT_EQ(surface_view.surface_mode, 0);
    // Cleared while start-up still counts as unfinished, so box 2 is unset when the last row below
    // clicks it.
    form->Check1[2]->set_value(0);

    status_flags.startup_done = PX_main::True;
    // The rows run in order on shared state: a click toggles, so box 0 goes on and then off, box 1
    // likewise, and box 2 ends up on. The kind follows the clicked box even when it is switched
    // off, while the mode follows its new value.
    for (const Row& r : std::vector<Row>{{0, 1, 0, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 0, 1, 0}, {2, 1, 2, 1}}) {
        form->Check1[static_cast<std::size_t>(r.box)]->box()->click();
        EXPECT_EQ(surface_view.surface_kind, r.kind) << r.box;
        EXPECT_EQ(surface_view.surface_mode, r.mode) << r.box;
        EXPECT_EQ(form->Check1[static_cast<std::size_t>(r.box)]->value(), r.value);
    }
}
