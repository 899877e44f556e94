/*
 * Shows a pixmap in a label that stretches it to the label's size, and reads picture files into
 * pixmaps, reporting failures as run-time errors.
 */
#include "platform/forms/image.h"

#include "platform/runtime/runtime_error.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>

namespace forms {

Image::Image(QWidget* parent, std::string name, int index)
    : Control(new QLabel(parent), std::move(name), index), label_(static_cast<QLabel*>(widget()))
{
    label_->setScaledContents(true);
}

void Image::set_picture(const QPixmap& p)
{
    picture_ = p;
    label_->setPixmap(p);
}

void Image::clear_picture()
{
    picture_ = QPixmap();
    label_->clear();
}

QPixmap load_picture(const std::string& path)
{
    const QString p = QString::fromStdString(path);
    // A directory fails this test too, so it gives error 53, not 481.
    if (!QFileInfo(p).isFile())
        runtime::raise(runtime::err_file_not_found);
    QImageReader reader(p);
    QImage img = reader.read();
    if (img.isNull())
        runtime::raise(481);
    return QPixmap::fromImage(img);
}

} // namespace forms
