/*
 * Holds the widgets of the shared message box and turns a button, the window's close button or a
 * key into one stored response. Every way out ends in answer_with, which stores the response,
 * resets the mouse pointer and hides the form; mbx then reads the response. The kind of response
 * depends on whether the entry field is visible. Sizes and positions of the buttons set here are
 * only starting values, since mbx places them anew for each box.
 */
#include "graph/state/mesage_box.h"

#include "platform/forms/screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

#include <memory>

namespace {

// In twips; with places 1450 apart at scale 1, this width leaves a gap of 250 between neighbouring
// buttons.
constexpr std::int32_t button_width = 1200;
constexpr std::int32_t button_height = 420;

} // namespace

mesage_box::mesage_box()
    : forms::Form("mesage_box"),
      Command1(add<forms::CommandButton>(this, "Command1")),
      Command2(add<forms::CommandButton>(this, "Command2")),
      Command3(add<forms::CommandButton>(this, "Command3")),
      Command4(add<forms::CommandButton>(this, "Command4")),
      Command5(add<forms::CommandButton>(this, "Command5")),
      Command6(add<forms::CommandButton>(this, "Command6")),
      Command7(add<forms::CommandButton>(this, "Command7")),
      Label1(add<forms::Label>(this, "Label1")),
      Text1(add<forms::TextBox>(this, "Text1")),
      mes_icon(add<forms::Image>(this, "mes_icon"))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Otherwise closing this box while no other window is visible could make Qt end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    set_caption("Message box");
    set_back_colour(0xE0E0E0);

    const std::array<std::pair<forms::CommandButton*, const char*>, 7> captions{{{&Command1, "OK"},
                                                                                 {&Command2, "CANCEL"},
                                                                                 {&Command3, "NO"},
                                                                                 {&Command4, "YES"},
                                                                                 {&Command5, "ABORT"},
                                                                                 {&Command6, "RETRY"},
                                                                                 {&Command7, "IGNORE"}}};
    for (auto [b, caption] : captions) {
        b->set_text(caption);
        b->move(0, 0, button_width, button_height);
        b->set_back_colour(0xC0C0C0);
    }
    // The numbers must equal mbx's answer codes, since message_bx returns them unchanged. Only OK
    // and CANCEL pass true, as they are the two buttons of the text prompt.
    Command1.on_click = [this] { answer_with(1, true); };
    Command2.on_click = [this] { answer_with(2, true); };
    Command3.on_click = [this] { answer_with(7, false); };
    Command4.on_click = [this] { answer_with(6, false); };
    Command5.on_click = [this] { answer_with(3, false); };
    Command6.on_click = [this] { answer_with(4, false); };
    Command7.on_click = [this] { answer_with(5, false); };

    Label1.set_alignment_centre(true);
    // Centring and wrapping must match the flags grow_to_fit measures with, or the computed height
    // would not fit the text.
    Label1.set_word_wrap(true);
    // The icon ends at 228 + 500 = 728, so the label starts 220 twips clear of it.
    Label1.set_left(948);
    Text1.set_visible(false);
    mes_icon.move(228, 120, 500, 500);

    const std::array<QStyle::StandardPixmap, 4> icons{QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                                      QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    // These hidden images only store the four pictures; size_box copies one into mes_icon. Their
    // order is tied to the icon codes, so the question mark at index 1 answers to code 32.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto& img = add<forms::Image>(this, "Image1", static_cast<int>(i));
        img.set_picture(QApplication::style()->standardIcon(icons[i]).pixmap(32, 32));
        img.set_visible(false);
        Image1[i] = &img;
    }
}

// With the entry field visible, OK stores its text and CANCEL an empty text; in all other cases
// the numeric code is stored. The response is set before the form is hidden, as the caller reads
// it once the modal call returns.
void mesage_box::answer_with(std::int16_t code, bool text_answer)
{
    // OK and CANCEL answer with the entry field's text in input mode.
    if (text_answer && Text1.visible())
        response_ = code == 1 ? Text1.text() : std::string();
    else
        response_ = code;
    // Takes back the hourglass pointer that mbx::show sets before opening the box.
    forms::Screen::set_mouse_pointer(forms::MousePointer::Default);
    hide_form();
}

void mesage_box::on_close_button()
{
    // Closing the window never confirms: it answers CANCEL where the set has
    // one, else the set's safe choice (NO, ABORT, or OK where that is all).
    std::int16_t code = 1;
    // The cases are mbx's button sets: closing an abort/retry/ignore box (2) answers 3, ABORT, and
    // closing a yes/no box (4) answers 7, NO.
    switch (current_set_) {
    case 1:
    case 3:
    case 5: code = 2; break;
    case 2: code = 3; break;
    case 4: code = 7; break;
    default: code = 1; break;
    }
    if (Text1.visible())
        code = 2;
    // Passing true makes a closed prompt give the empty text, just as CANCEL does; a message still
    // gets the code.
    answer_with(code, true);
}

void mesage_box::showEvent(QShowEvent* e)
{
    forms::Form::showEvent(e);
    // Every box opens on its own default, not on the button pressed last time.
    if (opening_focus_ && opening_focus_->visible())
        opening_focus_->widget()->setFocus(Qt::TabFocusReason);
}

void mesage_box::keyPressEvent(QKeyEvent* e)
{
    // Escape with Ctrl or Alt held is not treated as a way back and goes on to the form's own key
    // handling.
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Escape takes the way back where the box offers one; a box without
        // CANCEL waits for a button, as its question asks.
        if (Command2.visible() && Command2.enabled())
            Command2.button()->click();
        // Escape stops here even when no button was pressed, so the form's own handling cannot act
        // on it.
        return;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
        forms::Form::keyPressEvent(e);
        return;
    }
    // Enter presses the focused button; from the entry field it presses OK.
    QWidget* focused = focusWidget();
    // The focus decides, not the set's default: after moving from YES to NO, Enter answers NO.
    // Hidden buttons are passed over.
    for (forms::CommandButton* b : {&Command1, &Command2, &Command3, &Command4, &Command5, &Command6, &Command7})
        if (b->visible() && b->widget() == focused) {
            b->button()->click();
            return;
        }
    // With the focus on neither a visible button nor the entry field, Enter does nothing.
    if (Text1.visible() && Text1.widget() == focused && Command1.visible())
        Command1.button()->click();
}
