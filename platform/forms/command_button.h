// A command button; on_click runs when it is pressed.
#pragma once

#include "platform/forms/control.h"

#include <QPushButton>

#include <functional>

namespace forms {

class CommandButton : public Control {
public:
    CommandButton(QWidget* parent, std::string name, int index = -1);
    QPushButton* button() const { return button_; }
    void click() { button_->click(); }
    void set_back_colour(std::int32_t packed) override;

    std::function<void()> on_click;

private:
    QPushButton* button_;
};

} // namespace forms
