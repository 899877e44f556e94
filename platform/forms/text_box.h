// A one-line text box; key presses reach on_key_down before the box sees them.
// A text set by code shows from its first character, whatever its length.
#pragma once

#include "platform/forms/control.h"

#include <QLineEdit>

#include <functional>

namespace forms {

// Shift state as the key handlers get it: 1 Shift, 2 Ctrl, 4 Alt.
enum ShiftMask : int { shift_mask = 1, ctrl_mask = 2, alt_mask = 4 };

class TextBox : public Control {
public:
    TextBox(QWidget* parent, std::string name, int index = -1);
    QLineEdit* edit() const { return edit_; }
    void set_text(std::string_view t) override;

    // key is a Qt::Key; return true when the handler consumed the key.
    std::function<bool(int key, int shift)> on_key_down;
    std::function<void()> on_change;
    // The box has just taken the keyboard, for that reason; it runs after the
    // box's own handling (one entered by Tab has selected its whole text).
    std::function<void(Qt::FocusReason reason)> on_got_focus;

private:
    QLineEdit* edit_;
};

} // namespace forms
