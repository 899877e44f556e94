// The scripted responder: tests queue the answers to the modal forms and
// dialogs the code under test will show (press a button, type a text); each
// runs inside the modal's own event loop once the modal is up and has the
// keyboard. No timers. It hears of each shown modal through the forms' modal
// hook, which a script sets while it lives; the program itself sets none.
//
// The answers act as a person does, through the window system: a click goes
// to the window under it, where a window that a modal blocks gets none, and
// keys go to the window that has the keyboard. An answer that a person could
// not give (a control hidden, disabled, covered or blocked; keys that reach
// another window) is refused: it is noted, and the window it was meant for is
// closed from code, so that the run goes on and the test fails instead of
// waiting forever.
#pragma once

#include <QPoint>
#include <QWidget>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class Responder {
public:
    using Action = std::function<void(QWidget* modal)>;

    // The answers queued for the modal forms of one scripted run, and the
    // count of those shown with none. While a script lives it is the one the
    // calls below work on; the one it replaced comes back when it goes. A test
    // program makes one for its whole run and a test may make a fresh one;
    // the program makes none, so its modal forms wait for the user.
    class Script {
    public:
        // A fresh script keeps the strictness of the one it replaces.
        Script();
        ~Script();
        Script(const Script&) = delete;
        Script& operator=(const Script&) = delete;

    private:
        friend class Responder;
        std::deque<Action> actions_;
        bool strict_ = false;
        int unanswered_ = 0;
        std::vector<std::string> refusals_;
        Script* replaced_ = nullptr;
    };

    // Queues the answer for the next modal form or dialog that is shown;
    // there must be a script to hold it.
    static void push(Action action);
    static std::size_t pending();
    // Drops the queued answers and the count of unanswered modals; the
    // refusals stay until the script ends.
    static void clear();
    // In strict mode a modal shown with nothing queued is closed at once and
    // counted, so a test never waits forever on a box it did not expect.
    static void set_strict(bool strict);
    static int unanswered();
    // What a person could not have done, one line each, since the script began.
    static const std::vector<std::string>& refusals();
    // Notes one of those (the helpers below do, and so may other input helpers).
    static void note_refusal(std::string line);

    // Answers a modal window that is now shown (the hook every modal entry
    // point reports to while a script lives).
    static void modal_shown(QWidget* modal);

    // Script helpers on the child widget of that object name under root (root
    // itself for its own name or an empty one; type then finds its text field). click presses and lets go the left mouse button over it.
    static void click(QWidget* root, std::string_view object_name);
    static void double_click(QWidget* root, std::string_view object_name);
    // A click at a point of a widget, in its own pixels.
    static void click_at(QWidget* widget, QPoint at);
    // Clicks into the text field, selects what it holds and types text over it.
    static void type(QWidget* root, std::string_view object_name, std::string_view text);
    // Types text into whatever has the keyboard; "\n" is the Enter key.
    static void keys(std::string_view text);
    // Presses and lets go one key (a Qt::Key) with the modifiers held.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The window's close button, as the window manager passes it on.
    static void close(QWidget* modal);
};

} // namespace forms
