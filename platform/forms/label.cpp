#include "platform/forms/label.h"

namespace forms {

Label::Label(QWidget* parent, std::string name, int index)
    : Control(new QLabel(parent), std::move(name), index), label_(static_cast<QLabel*>(widget()))
{
}

void Label::set_alignment_centre(bool centre)
{
    label_->setAlignment(centre ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
}

void Label::set_word_wrap(bool wrap) { label_->setWordWrap(wrap); }

} // namespace forms
