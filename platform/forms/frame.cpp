/*
 * Presents a group box as a control, with the control's text kept as the box title.
 */
#include "platform/forms/frame.h"

namespace forms {

Frame::Frame(QWidget* parent, std::string name, int index)
    : Control(new QGroupBox(parent), std::move(name), index), box_(static_cast<QGroupBox*>(widget()))
{
}

void Frame::set_border(bool border)
{
    // A flat box may still draw its top edge, so the style sheet removes the border too.
    box_->setFlat(!border);
    if (!border)
        box_->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    else
        box_->setStyleSheet({});
}
void Frame::set_text(std::string_view t)
{
    box_->setTitle(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
}
std::string Frame::text() const { return box_->title().toStdString(); }

} // namespace forms
