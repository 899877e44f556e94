// An image control: shows a picture (an icon or bitmap) without a border.
#pragma once

#include "platform/forms/control.h"

#include <QLabel>
#include <QPixmap>

namespace forms {

class Image : public Control {
public:
    Image(QWidget* parent, std::string name, int index = -1);
    void set_picture(const QPixmap& p);
    void clear_picture();
    const QPixmap& picture() const { return picture_; }
    bool has_picture() const { return !picture_.isNull(); }

private:
    QLabel* label_;
    QPixmap picture_;
};

// Loads a picture file (.ico, .bmp, .png ...); raises run-time error 53 when
// the file is missing and 481 when it is not a picture.
QPixmap load_picture(const std::string& path);

} // namespace forms
