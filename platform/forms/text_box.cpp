/*
 * Routes the events of a line edit to the handlers of a TextBox. KeyLineEdit offers a key press to
 * on_key_down and passes it to QLineEdit only if not consumed; focus goes the other way, base
 * class first. owner is null until the TextBox constructor sets it, so the overrides check it.
 */
#include "platform/forms/text_box.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace forms {

namespace {

class KeyLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    TextBox* owner = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (owner && owner->on_key_down) {
            // The masks add up: Ctrl with Shift gives 2 | 1 = 3.
            int shift = 0;
            if (e->modifiers() & Qt::ShiftModifier)
                shift |= shift_mask;
            if (e->modifiers() & Qt::ControlModifier)
                shift |= ctrl_mask;
            if (e->modifiers() & Qt::AltModifier)
                shift |= alt_mask;
            if (owner->on_key_down(e->key(), shift)) {
                e->accept();
                return;
            }
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        if (owner && owner->on_got_focus)
            owner->on_got_focus(e->reason());
    }
    bool event(QEvent* e) override
    {
        // Function keys belong to the box's handler, never to the help shortcut.
        if (e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12 && owner && owner->on_key_down) {
                // Accepting the override makes Qt deliver the key as an ordinary press, which then
                // reaches keyPressEvent instead of a shortcut.
                e->accept();
                return true;
            }
        }
        return QLineEdit::event(e);
    }
};

} // namespace

TextBox::TextBox(QWidget* parent, std::string name, int index)
    : Control(new KeyLineEdit(parent), std::move(name), index), edit_(static_cast<QLineEdit*>(widget()))
{
    static_cast<KeyLineEdit*>(edit_)->owner = this;
    // textChanged also fires for changes made by code, so on_change is not limited to typing.
    QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
        if (on_change)
            on_change();
    });
}

void TextBox::set_text(std::string_view t)
{
    Control::set_text(t);
    // Qt leaves the caret, and with it the view, at the end of a new text.
    edit_->setCursorPosition(0);
}

} // namespace forms
