// The keys of a form used as a dialog: Enter presses the command button that
// has the focus, or the default button when the focus is elsewhere; Escape
// presses the cancel button where the form has one and otherwise does
// nothing; and every showing starts with the focus on the same control.
#pragma once

#include <QObject>

namespace forms {

class CommandButton;
class Control;
class Form;

class DialogKeys : public QObject {
public:
    // default_button and cancel_button may be null; first_focus is where a
    // person starts each time the form shows. It lives as long as the form.
    DialogKeys(Form& form, CommandButton* default_button, CommandButton* cancel_button, Control* first_focus);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Form& form_;
    CommandButton* default_button_;
    CommandButton* cancel_button_;
    Control* first_focus_;
};

} // namespace forms
