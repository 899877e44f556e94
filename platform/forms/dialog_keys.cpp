#include "platform/forms/dialog_keys.h"

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace forms {

DialogKeys::DialogKeys(Form& form, CommandButton* default_button, CommandButton* cancel_button, Control* first_focus)
    : form_(form), default_button_(default_button), cancel_button_(cancel_button), first_focus_(first_focus)
{
    form.installEventFilter(this);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != &form_)
        return false;
    if (e->type() == QEvent::Show) {
        // Never where the previous showing left it. A button takes the focus
        // as from the keyboard, so that its focus mark shows from the start.
        if (first_focus_ && first_focus_->widget()) {
            QWidget* w = first_focus_->widget();
            const bool button = qobject_cast<QAbstractButton*>(w) != nullptr;
            // The window may not be active yet, so the mark's flag is set by hand.
            if (button)
                form_.window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
            w->setFocus(button ? Qt::TabFocusReason : Qt::OtherFocusReason);
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    // Keys the focused control did not take come up to the form.
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(form_.focusWidget());
        if (focused && focused->isEnabled() && focused->isVisible())
            focused->click();
        else if (default_button_ && default_button_->button()->isEnabled())
            default_button_->click();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        if (cancel_button_ && cancel_button_->button()->isEnabled())
            cancel_button_->click();
        return true;
    }
    return false;
}

} // namespace forms
