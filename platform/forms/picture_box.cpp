#include "platform/forms/picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace forms {

// The window of a picture: shows the kept image and passes size changes and
// mouse presses to its owner.
class PictureCanvas : public QWidget {
public:
    PictureCanvas(QWidget* parent, PictureBox& owner) : QWidget(parent), owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        const QImage& img = owner_.image();
        const QRect r = e->rect() & img.rect();
        if (!r.isEmpty())
            p.drawImage(r, img, r);
        const QRegion outside = QRegion(e->rect()).subtracted(QRegion(img.rect()));
        for (const QRect& o : outside)
            p.fillRect(o, palette().window());
        owner_.canvas_painted();
    }
    void resizeEvent(QResizeEvent*) override { owner_.canvas_resized(size()); }
    void mousePressEvent(QMouseEvent* e) override
    {
        int button = 0;
        switch (e->button()) {
        case Qt::LeftButton: button = 1; break;
        case Qt::RightButton: button = 2; break;
        case Qt::MiddleButton: button = 4; break;
        default: break;
        }
        int shift = 0;
        if (e->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (e->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (e->modifiers() & Qt::AltModifier)
            shift |= 4;
        owner_.canvas_mouse_down(button, shift, e->position().x(), e->position().y());
    }

private:
    PictureBox& owner_;
};

namespace {
// One screen frame: drawing that goes on for longer shows at this rate.
constexpr qint64 frame_ms = 16;
}

// The canvas only calls back on events, which come after both bases are built.
PictureBox::PictureBox(QWidget* parent, std::string name, int index)
    : Control(new PictureCanvas(parent, *this), std::move(name), index), DrawingSurface(QSize(100, 30))
{
    canvas_ = static_cast<PictureCanvas*>(widget());
    DrawingSurface::resize_surface(canvas_->size());
    set_surface_font(canvas_->font());
}

PictureBox::~PictureBox() = default;

void PictureBox::set_fore_colour(std::int32_t packed)
{
    Control::set_fore_colour(packed);
    set_surface_fore_colour(packed);
}

void PictureBox::set_back_colour(std::int32_t packed)
{
    Control::set_back_colour(packed);
    set_surface_back_colour(packed);
    refresh();
}

void PictureBox::resize_surface(QSize pixels)
{
    canvas_->resize(pixels);
    DrawingSurface::resize_surface(pixels);
}

QSize PictureBox::wanted_size() const { return canvas_ ? canvas_->size() : image().size(); }

QFont PictureBox::text_font() const
{
    QFont f = canvas_ ? canvas_->font() : surface_font();
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void PictureBox::surface_changed(const QRect& r)
{
    dirty_ |= r;
    if (!canvas_ || !canvas_->isVisible())
        return;
    // The clock is read every few changes only: a segment costs less than
    // reading it.
    if (++changes_ % 32 != 0 && since_paint_.isValid())
        return;
    if (!since_paint_.isValid() || since_paint_.elapsed() >= frame_ms)
        refresh();
}

void PictureBox::refresh()
{
    if (!canvas_)
        return;
    if (canvas_->isVisible() && !dirty_.isEmpty())
        canvas_->repaint(dirty_);
    else
        canvas_->update();
    dirty_ = QRect();
    since_paint_.start();
}

void PictureBox::clear_picture()
{
    // The cleared picture shows with what is drawn on it next, at screen rate
    // and when that drawing is refreshed, so that a plot copies the whole
    // picture to the screen once rather than twice; with nothing drawn after
    // it, it shows as soon as the event loop runs.
    since_paint_.start();
    clear();
    if (canvas_)
        canvas_->update();
}

void PictureBox::canvas_resized(QSize pixels)
{
    resize_surface(pixels);
    canvas_->update();
}

void PictureBox::canvas_mouse_down(int button, int shift, double px, double py)
{
    if (on_mouse_down_)
        on_mouse_down_(button, shift, user_x(px), user_y(py));
}

void PictureBox::canvas_painted() { since_paint_.start(); }

} // namespace forms
