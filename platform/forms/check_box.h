// A check box; value() is 1 when checked, 0 when not; on_click runs on every
// change of the value, by the user or by code. Its caption always shows whole.
#pragma once

#include "platform/forms/control.h"

#include <QCheckBox>

#include <functional>

namespace forms {

class CaptionFit;

class CheckBox : public Control {
public:
    CheckBox(QWidget* parent, std::string name, int index = -1);
    QCheckBox* box() const { return box_; }
    int value() const override;
    void set_value(int v) override;
    void set_text(std::string_view t) override;

    std::function<void()> on_click;

protected:
    void geometry_changed() override;

private:
    QCheckBox* box_;
    CaptionFit* fit_;
};

} // namespace forms
