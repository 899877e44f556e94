// A label: a text on a form, optionally centred and word-wrapped; its caption
// always shows whole (wrapped or condensed to its size).
#pragma once

#include "platform/forms/control.h"

#include <QLabel>

namespace forms {

class CaptionFit;

class Label : public Control {
public:
    Label(QWidget* parent, std::string name, int index = -1);
    QLabel* label() const { return label_; }
    void set_alignment_centre(bool centre);
    void set_word_wrap(bool wrap);
    void set_text(std::string_view t) override;

protected:
    void geometry_changed() override;

private:
    QLabel* label_;
    CaptionFit* fit_;
};

} // namespace forms
