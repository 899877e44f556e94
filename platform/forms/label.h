// A label: a text on a form, optionally centred and word-wrapped.
#pragma once

#include "platform/forms/control.h"

#include <QLabel>

namespace forms {

class Label : public Control {
public:
    Label(QWidget* parent, std::string name, int index = -1);
    QLabel* label() const { return label_; }
    void set_alignment_centre(bool centre);
    void set_word_wrap(bool wrap);

private:
    QLabel* label_;
};

} // namespace forms
