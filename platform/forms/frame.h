// A frame: a container of controls, with or without a border and caption.
#pragma once

#include "platform/forms/control.h"

#include <QGroupBox>

namespace forms {

class Frame : public Control {
public:
    Frame(QWidget* parent, std::string name, int index = -1);
    QGroupBox* box() const { return box_; }
    void set_border(bool border);
    void set_text(std::string_view t) override;
    std::string text() const override;

private:
    QGroupBox* box_;
};

} // namespace forms
