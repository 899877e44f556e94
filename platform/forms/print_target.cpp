/*
 * Turns twips of the page into device dots and draws text and pictures there through a QPainter.
 * begin() opens the painter and end() closes it; the device pointer stays set after end(), so
 * measuring goes on without a painter, while drawing is skipped. print() records its text in
 * either case and moves the position only at a line end. PicturePage runs the same routines on an
 * image of its own, closing and reopening the painter when the page is cleared or handed out.
 */
#include "platform/forms/print_target.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

constexpr double twips_per_inch = 1440;

QString qt(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

PrintTarget::~PrintTarget() = default;

bool PrintTarget::begin(QPaintDevice& device)
{
    end();
    device_ = &device;
    painter_ = std::make_unique<QPainter>();
    // device_ already points at the new device here and stays so on failure; a caller whose device
    // is about to go must attach another.
    if (!painter_->begin(&device)) {
        painter_.reset();
        return false;
    }
    painter_->setRenderHint(QPainter::TextAntialiasing);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    painter_->setPen(Qt::black);
    painter_->setFont(font_);
    x_ = y_ = 0;
    return true;
}

void PrintTarget::end()
{
    if (painter_)
        painter_->end();
    painter_.reset();
}

double PrintTarget::to_device_x(double twips) const
{
    return device_ ? twips * device_->logicalDpiX() / twips_per_inch : twips;
}

double PrintTarget::to_device_y(double twips) const
{
    return device_ ? twips * device_->logicalDpiY() / twips_per_inch : twips;
}

double PrintTarget::page_width() const
{
    return device_ ? device_->width() * twips_per_inch / device_->logicalDpiX() : 0;
}

double PrintTarget::page_height() const
{
    return device_ ? device_->height() * twips_per_inch / device_->logicalDpiY() : 0;
}

void PrintTarget::set_font(std::string_view name, double points, bool bold)
{
    QFont f(qt(name));
    // Qt refuses a point size of zero or less, so such a size becomes 1.
    f.setPointSizeF(points > 0 ? points : 1);
    f.setBold(bold);
    f.setItalic(false);
    font_ = f;
    if (painter_)
        painter_->setFont(font_);
}

void PrintTarget::set_position(double x, double y)
{
    x_ = x;
    y_ = y;
}

double PrintTarget::line_height() const
{
    if (!device_)
        return 0;
    QFontMetricsF m(font_, device_);
    return m.height() * twips_per_inch / device_->logicalDpiY();
}

double PrintTarget::text_width(std::string_view text) const
{
    if (!device_)
        return 0;
    QFontMetricsF m(font_, device_);
    return m.horizontalAdvance(qt(text)) * twips_per_inch / device_->logicalDpiX();
}

double PrintTarget::tab_zone() const
{
    if (!device_)
        return 0;
    QFontMetricsF m(font_, device_);
    return 14 * m.averageCharWidth() * twips_per_inch / device_->logicalDpiX();
}

void PrintTarget::print(std::string_view text, bool line_end)
{
    written_.push_back({x_, y_, std::string(text)});
    if (painter_) {
        // A TAB moves on to the next print zone.
        QFontMetricsF m(font_, device_);
        const double zone = 14 * m.averageCharWidth();
        double x = to_device_x(x_);
        // drawText() places the baseline, while y_ is the top of the text; the ascent bridges the
        // two.
        const double y = to_device_y(y_) + m.ascent();
        const QStringList pieces = qt(text).split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            // Zones count from the device's left edge, not from x_: with a zone of 100, x = 250
            // goes to 300, and x = 300 goes on to 400.
            if (i > 0 && zone > 0)
                x = (std::floor(x / zone) + 1) * zone;
            painter_->drawText(QPointF(x, y), pieces[i]);
            x += m.horizontalAdvance(pieces[i]);
        }
    }
    if (line_end)
        new_line();
}

void PrintTarget::new_line()
{
    x_ = 0;
    y_ += line_height();
}

void PrintTarget::paint_picture(const QImage& picture, double x, double y, double w, double h, QRect source)
{
    if (!painter_ || picture.isNull())
        return;
    if (source.isEmpty())
        source = picture.rect();
    const QRectF target(to_device_x(x), to_device_y(y), to_device_x(w), to_device_y(h));
    painter_->drawImage(target, picture, QRectF(source));
}

std::string long_date_today()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat).toStdString();
}

// The division drops the remainder: 11906 twips give 793 pixels. At least one pixel each way keeps
// the image from being null, which no painter could open.
PicturePage::PicturePage(int width_twips, int height_twips)
    : image_(std::max(1, width_twips / 15), std::max(1, height_twips / 15), QImage::Format_RGB32)
{
    // 96 dots to the inch: a pixel is 15 twips, as on the screen.
    image_.setDotsPerMeterX(3780);
    image_.setDotsPerMeterY(3780);
    image_.fill(Qt::white);
    begin(image_);
}

// image_ is destroyed before the base class's painter, so the painter must let go of it here.
PicturePage::~PicturePage() { end(); }

void PicturePage::clear()
{
    forget_written();
    end();
    image_.fill(Qt::white);
    begin(image_);
}

const QImage& PicturePage::image()
{
    // begin() puts the position back to the top left, so it is saved and restored around the
    // reopening.
    const double x = current_x(), y = current_y();
    end();
    begin(image_);
    set_position(x, y);
    return image_;
}

} // namespace forms
