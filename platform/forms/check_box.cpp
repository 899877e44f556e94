/*
 * Wraps a Qt check box, passing its state changes to on_click and refitting the caption whenever
 * its text or geometry changes.
 */
#include "platform/forms/check_box.h"

#include "platform/forms/caption_fit.h"

namespace forms {

CheckBox::CheckBox(QWidget* parent, std::string name, int index)
    : Control(new QCheckBox(parent), std::move(name), index),
      box_(static_cast<QCheckBox*>(widget())),
      fit_(new CaptionFit(box_)) // a child of the box, gone with it
{
    QObject::connect(box_, &QCheckBox::stateChanged, box_, [this] {
        if (on_click)
            on_click();
    });
}

int CheckBox::value() const { return box_->isChecked() ? 1 : 0; }
// Qt signals only a real change, so setting the value it already has does not run on_click.
void CheckBox::set_value(int v) { box_->setChecked(v != 0); }

void CheckBox::geometry_changed() { fit_->fit(); }

void CheckBox::set_text(std::string_view t)
{
    Control::set_text(t);
    fit_->fit();
}

} // namespace forms
