// An up-down spin control: two arrow buttons that step a whole number between
// bounds and, when bound to a buddy control, write it into the buddy's
// caption at every step.
#pragma once

#include "platform/forms/control.h"

#include <QToolButton>

#include <functional>

namespace forms {

// One arrow button of a spin control: repeating, never taking the focus.
QToolButton* make_arrow(QWidget* parent, Qt::ArrowType arrow, const QString& name);

class UpDown : public Control {
public:
    UpDown(QWidget* parent, std::string name, int index = -1);

    int min() const { return min_; }
    int max() const { return max_; }
    int increment() const { return increment_; }
    void set_min(int v);
    void set_max(int v);
    void set_increment(int v);

    int value() const override { return value_; }
    // Stores v limited to the bounds; the buddy is not written.
    void set_value(int v) override;

    // The control whose caption shows the value. A bound spin takes up the
    // number its buddy shows before each step, so text written into the buddy
    // by other code is where the next step starts from.
    // A click on the buddy gives the spin the keyboard, where Up and Page Up
    // step up and Down and Page Down step down, one step each as the arrows.
    void set_buddy(Control* buddy);
    Control* buddy() const { return buddy_; }

    // One press of the up or down arrow.
    void step_up() { step(+1); }
    void step_down() { step(-1); }

    QToolButton* up_button() const { return up_; }
    QToolButton* down_button() const { return down_; }

    // Runs after every step that changed the value.
    std::function<void()> on_change;

private:
    void step(int direction);
    void show_focus(bool focused);
    int clamp(int v) const;

    QToolButton* up_;
    QToolButton* down_;
    Control* buddy_ = nullptr;
    int min_ = 0, max_ = 10, increment_ = 1, value_ = 0;
};

} // namespace forms
