// A check box; value() is 1 when checked, 0 when not; on_click runs on every
// change of the value, by the user or by code.
#pragma once

#include "platform/forms/control.h"

#include <QCheckBox>

#include <functional>

namespace forms {

class CheckBox : public Control {
public:
    CheckBox(QWidget* parent, std::string name, int index = -1);
    QCheckBox* box() const { return box_; }
    int value() const override;
    void set_value(int v) override;

    std::function<void()> on_click;

private:
    QCheckBox* box_;
};

} // namespace forms
