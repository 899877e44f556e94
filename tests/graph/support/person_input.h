// Keys and clicks as a person gives them: through the window system, to the
// window that has the keyboard or the window under the pointer, so that a
// window a modal blocks, or one that never took the keyboard, gets nothing.
#pragma once

#include <QPoint>
#include <Qt>

class QWidget;
class QWindow;

// Waits until the widget's window is on the screen and holds the keyboard;
// false when it never does.
bool window_takes_keys(QWidget* w);
// A key pressed and let go, sent to the window that holds the keyboard.
void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left click at a point of the widget (its middle by default), sent to the
// widget's window on the screen.
void click_on(QWidget* w, QPoint at = QPoint(-1, -1));
// The window that holds the keyboard now (null: none).
QWindow* keyboard_window();
