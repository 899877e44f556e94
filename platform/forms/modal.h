// Modal windows as a person meets them: modal from the moment they show, in
// front of the window that opened them and with the keyboard; when one goes,
// the keyboard goes back to the window now in front of the others.
#pragma once

#include <QPointer>
#include <QWidget>
#include <QWindow>

class QDialog;

namespace forms {

// The window a new modal stands in front of: the modal now in front, else the
// opener's window, else the active window, else the program's largest plain
// window on the screen (nullptr when there is none).
QWidget* modal_owner(QWidget* opener);

// Gives the keyboard on once leaving has gone from the screen: back to before
// (where it was when leaving came) while that is still shown and no modal
// stands in its way, else to the modal now in front, else to the program's
// largest plain window. Without a window manager nobody else would.
void hand_keyboard_on(QWidget* leaving, QWidget* before);

// Shows a top-level window modally over its owner, and gives the keyboard
// back when it goes. Made to show the window, ended once it is hidden again.
class ModalShowing {
public:
    ModalShowing(QWidget& window, QWidget* opener);
    ~ModalShowing();
    ModalShowing(const ModalShowing&) = delete;
    ModalShowing& operator=(const ModalShowing&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> owner_;
    QPointer<QWindow> had_keyboard_;
};

// Every modal entry point reports its window here once it is shown. Tests
// listen, to answer it as a person would; the program sets no listener, so its
// modal windows wait for the user.
using ModalShownHook = void (*)(QWidget* modal);
void set_modal_shown_hook(ModalShownHook hook);
void report_modal_shown(QWidget* modal);

// Runs a dialog to its end as a modal of its opener; its result code.
int run_modal(QDialog& dialog, QWidget* opener = nullptr);

} // namespace forms
