/*
 * Wraps a QLabel as a form control and has CaptionFit refit the caption after a change of text,
 * wrapping or geometry.
 */
#include "platform/forms/label.h"

#include "platform/forms/caption_fit.h"

namespace forms {

Label::Label(QWidget* parent, std::string name, int index)
    : Control(new QLabel(parent), std::move(name), index),
      label_(static_cast<QLabel*>(widget())),
      fit_(new CaptionFit(label_)) // a child of the label, gone with it
{
}

void Label::geometry_changed() { fit_->fit(); }

void Label::set_text(std::string_view t)
{
    Control::set_text(t);
    fit_->fit();
}

void Label::set_alignment_centre(bool centre)
{
    // Both cases keep the text at the top, so centring moves it sideways only.
    label_->setAlignment(centre ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
}

void Label::set_word_wrap(bool wrap)
{
    label_->setWordWrap(wrap);
    fit_->fit();
}

} // namespace forms
