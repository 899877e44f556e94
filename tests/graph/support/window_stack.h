// Where the X server keeps a window among the screen's top windows, and what
// a window manager does when a person clicks a window: it comes in front and
// takes the keyboard.
#pragma once

class QWidget;

// Raises w's window above the others and gives it the keyboard, then waits
// until it has it.
void bring_window_forward(QWidget* w);
// The place of w's window in the stacking order of the screen's top windows,
// 0 the lowest; -1 when it is not on the screen.
int stacking_place(QWidget* w);
