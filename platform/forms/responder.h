// The scripted responder: tests queue the answers to the modal forms and
// dialogs the code under test will show (press a button, type a text); each
// runs inside the modal's own event loop as soon as the modal is up. No timers.
#pragma once

#include <QWidget>

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>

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
        Script* replaced_ = nullptr;
    };

    // Queues the answer for the next modal form or dialog that is shown;
    // there must be a script to hold it.
    static void push(Action action);
    static std::size_t pending();
    // Drops the queued answers and the count of unanswered modals.
    static void clear();
    // In strict mode a modal shown with nothing queued is closed at once and
    // counted, so a test never waits forever on a box it did not expect.
    static void set_strict(bool strict);
    static int unanswered();

    // Called by every modal entry point once its window is shown.
    static void modal_shown(QWidget* modal);

    // Script helpers: the child widget of that object name under root.
    static void click(QWidget* root, std::string_view object_name);
    static void type(QWidget* root, std::string_view object_name, std::string_view text);
    static void close(QWidget* modal);
};

} // namespace forms
