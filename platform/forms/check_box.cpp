#include "platform/forms/check_box.h"

namespace forms {

CheckBox::CheckBox(QWidget* parent, std::string name, int index)
    : Control(new QCheckBox(parent), std::move(name), index), box_(static_cast<QCheckBox*>(widget()))
{
    QObject::connect(box_, &QCheckBox::stateChanged, box_, [this] {
        if (on_click)
            on_click();
    });
}

int CheckBox::value() const { return box_->isChecked() ? 1 : 0; }
void CheckBox::set_value(int v) { box_->setChecked(v != 0); }

} // namespace forms
