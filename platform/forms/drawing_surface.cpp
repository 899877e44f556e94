/*
 * Draws lines, boxes, circles, points, text and pictures on an RGB32 image, taking user
 * coordinates that two scale factors turn into pixels. Lines and circles one pixel wide are
 * written straight into the image with draw mode and dash pattern applied here; most other drawing
 * goes through a QPainter that is opened on demand and kept open. Both paths must work on one
 * pixel buffer, so the painter is ended whenever the image is shared or replaced. Drawing calls
 * move the current position, from which line_to, line_by and print start, and report the touched
 * pixels through changed.
 */
#include "platform/forms/drawing_surface.h"

#include "platform/forms/colour.h"
#include "platform/runtime/integer_conversion.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

QString to_qstring(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

// The composition mode that performs a draw mode on the raster; the two
// modes that leave or replace the pixel outright are handled before this.
QPainter::CompositionMode composition_of(int mode)
{
    switch (mode) {
    case mode_blackness: return QPainter::RasterOp_ClearDestination;
    case mode_not_merge_pen: return QPainter::RasterOp_NotSourceAndNotDestination;
    case mode_mask_not_pen: return QPainter::RasterOp_NotSourceAndDestination;
    case mode_not_copy_pen: return QPainter::RasterOp_NotSource;
    case mode_mask_pen_not: return QPainter::RasterOp_SourceAndNotDestination;
    case mode_invert: return QPainter::RasterOp_NotDestination;
    case mode_xor_pen: return QPainter::RasterOp_SourceXorDestination;
    case mode_not_mask_pen: return QPainter::RasterOp_NotSourceOrNotDestination;
    case mode_mask_pen: return QPainter::RasterOp_SourceAndDestination;
    case mode_not_xor_pen: return QPainter::RasterOp_NotSourceXorDestination;
    case mode_merge_not_pen: return QPainter::RasterOp_NotSourceOrDestination;
    case mode_merge_pen_not: return QPainter::RasterOp_SourceOrNotDestination;
    case mode_merge_pen: return QPainter::RasterOp_SourceOrDestination;
    case mode_whiteness: return QPainter::RasterOp_SetDestination;
    // mode_copy_pen ends here: with an opaque colour, source-over simply replaces the pixel.
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Dash patterns in pixels at width 1, as the screen's own line styles draw
// them: runs of pixels on and off, repeating.
struct pattern_t {
    int runs[6] = {};
    int count = 0;
    int length = 0; // 0: solid
    // The position must lie in 0 to length - 1. Even runs are on and odd runs off: with {18, 6},
    // position 20 passes the first run, leaves 2 within the second and is off.
    bool on(int position) const
    {
        if (length == 0)
            return true;
        for (int i = 0; i < count; ++i) {
            if (position < runs[i])
                return i % 2 == 0;
            position -= runs[i];
        }
        return false;
    }
};

// Takes at most six runs, the size of the array; nothing here checks the count.
pattern_t make_pattern(std::initializer_list<int> runs)
{
    pattern_t p;
    for (int r : runs) {
        p.runs[p.count++] = r;
        p.length += r;
    }
    return p;
}

const pattern_t& pattern_of(int style)
{
    // The default pattern has length 0, which on() reads as solid. The inside-solid style ends
    // there too, through the default case below.
    static const pattern_t solid;
    static const pattern_t dash = make_pattern({18, 6});
    static const pattern_t dot = make_pattern({3, 3});
    static const pattern_t dash_dot = make_pattern({9, 6, 3, 6});
    static const pattern_t dash_dot_dot = make_pattern({9, 3, 3, 3, 3, 3});
    switch (style) {
    case style_dash: return dash;
    case style_dot: return dot;
    case style_dash_dot: return dash_dot;
    case style_dash_dot_dot: return dash_dot_dot;
    default: return solid;
    }
}

// A packed colour as the raster's 24-bit pixel value.
inline std::uint32_t to_raster(std::int32_t packed)
{
    // Swaps the outer bytes, because a packed colour has red lowest and an RGB32 pixel has blue
    // lowest: 0x332211 becomes 0x112233.
    const auto v = static_cast<std::uint32_t>(packed);
    return (v & 0xFFu) << 16 | (v & 0xFF00u) | (v >> 16 & 0xFFu);
}

// Pixels are whole; a coordinate rounds to the nearest, halves up.
int whole(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Cuts the segment to the rectangle; false when nothing of it is inside.
// Keeps far-off points (a curve running off to 1e30) from reaching the
// rasteriser, which works in fixed point.
bool clip_segment(double& x1, double& y1, double& x2, double& y2, double lo_x, double lo_y, double hi_x, double hi_y)
{
    // A NaN would pass the comparisons below unnoticed, so points that are not finite are turned
    // away first.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    // The segment is start + t * (dx, dy) with t from 0 to 1, and each side of the rectangle
    // narrows that range. For x from -10 to 30 cut to 0..20, the left side gives t0 = 10/40 = 0.25
    // and the right side t1 = 30/40 = 0.75, so x becomes 0 to 20.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - lo_x, hi_x - x1, y1 - lo_y, hi_y - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: it is either wholly outside it or not limited by
        // it, and dividing would be by zero.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Both ends are worked out from the original start, since x1 and y1 are overwritten last. An
    // end that needs no cut keeps its exact value.
    const double ox = x1, oy = y1;
    if (t1 < 1) {
        x2 = ox + t1 * dx;
        y2 = oy + t1 * dy;
    }
    if (t0 > 0) {
        x1 = ox + t0 * dx;
        y1 = oy + t0 * dy;
    }
    return true;
}

} // namespace

// Combines pen p and destination d, both as 24-bit pixel values, bit by bit. An unknown mode
// leaves d as it is. With p = 0x0000FF and d = 0x00FFFF, XOR gives 0x00FF00, and drawing the same
// again brings d back.
std::uint32_t apply_draw_mode(int mode, std::uint32_t p, std::uint32_t d)
{
    std::uint32_t r = d;
    switch (mode) {
    case mode_blackness: r = 0; break;
    case mode_not_merge_pen: r = ~(p | d); break;
    case mode_mask_not_pen: r = d & ~p; break;
    case mode_not_copy_pen: r = ~p; break;
    case mode_mask_pen_not: r = p & ~d; break;
    case mode_invert: r = ~d; break;
    case mode_xor_pen: r = p ^ d; break;
    case mode_not_mask_pen: r = ~(p & d); break;
    case mode_mask_pen: r = p & d; break;
    case mode_not_xor_pen: r = ~(p ^ d); break;
    case mode_nop: r = d; break;
    case mode_merge_not_pen: r = d | ~p; break;
    case mode_copy_pen: r = p; break;
    case mode_merge_pen_not: r = p | ~d; break;
    case mode_merge_pen: r = p | d; break;
    case mode_whiteness: r = 0xFFFFFFu; break;
    default: break;
    }
    // The inverting modes also set the top byte, so it is cut off here: ~0x0000FF becomes
    // 0xFFFF00.
    return r & 0xFFFFFFu;
}

DrawingSurface::DrawingSurface() : DrawingSurface(QSize(1, 1)) {}

// The image is at least 1 by 1, since QPainter cannot open on a null image and a zero size would
// make the scale factors zero, by which text_width and text_height divide.
DrawingSurface::DrawingSurface(QSize pixels) : image_(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32)
{
    image_.fill(to_qcolor(back_colour_));
    font_.setPointSizeF(8);
    font_.setStyleStrategy(QFont::NoAntialias);
    update_factors();
}

DrawingSurface::~DrawingSurface() = default;

// An invalid or empty wanted size leaves the surface alone. A resize ends the open painter, so
// this has to run before a painter reference is taken.
void DrawingSurface::fit_wanted_size()
{
    const QSize wanted = wanted_size();
    if (wanted.isValid() && !wanted.isEmpty() && wanted != image_.size())
        resize_surface(wanted);
}

QPainter& DrawingSurface::painter()
{
    fit_wanted_size();
    // A copy of the image handed out shares its pixels until either changes;
    // reopen the painter so that it draws on pixels of our own, not the copy's.
    if (painter_ && !image_.isDetached())
        flush();
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        // A new painter starts with Qt's default pen and mode, so what was remembered of the last
        // one is forgotten; -1 matches no draw mode.
        pen_set_ = false;
        composition_ = -1;
    }
    return *painter_;
}

void DrawingSurface::flush()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

// Keeps the old picture unscaled at the top left, fills new area with the back colour and crops
// what no longer fits. The painter must end before its image is replaced.
void DrawingSurface::resize_surface(QSize pixels)
{
    pixels = pixels.expandedTo(QSize(1, 1));
    if (pixels == image_.size())
        return;
    flush();
    QImage next(pixels, QImage::Format_RGB32);
    next.fill(to_qcolor(back_colour_));
    {
        QPainter copy(&next);
        copy.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
    // The remembered line end is in pixels of the old size, so it no longer tells whether the next
    // line joins on.
    have_last_end_ = false;
    update_factors();
    changed(image_.rect());
}

// Factors are pixels per user unit. With 200 pixels for a scale of 0 to 100 the factor is 2; a
// scale running from 100 down to 0 gives -2, so that axis is mirrored. Under pixel scale the range
// follows the image size and both factors are 1.
void DrawingSurface::update_factors()
{
    if (pixel_scale_) {
        scale_left_ = 0;
        scale_top_ = 0;
        scale_width_ = image_.width();
        scale_height_ = image_.height();
    }
    x_factor_ = image_.width() / scale_width_;
    y_factor_ = image_.height() / scale_height_;
}

void DrawingSurface::scale(double x1, double y1, double x2, double y2)
{
    // A range without extent would divide by zero in update_factors, so the call is ignored and
    // the old scale stays.
    if (x2 == x1 || y2 == y1)
        return;
    pixel_scale_ = false;
    scale_left_ = x1;
    scale_top_ = y1;
    scale_width_ = x2 - x1;
    scale_height_ = y2 - y1;
    const QSize wanted = wanted_size();
    if (wanted.isValid() && !wanted.isEmpty() && wanted != image_.size())
        resize_surface(wanted);
    // Needed even when the size did not change, because the scale did.
    update_factors();
}

void DrawingSurface::scale_pixels()
{
    pixel_scale_ = true;
    update_factors();
}

void DrawingSurface::set_current(double x, double y)
{
    current_x_ = x;
    current_y_ = y;
}

void DrawingSurface::set_surface_fore_colour(std::int32_t packed) { fore_colour_ = packed & 0xFFFFFF; }

// Erases the whole drawing and resets the current position through clear, besides storing the
// colour.
void DrawingSurface::set_surface_back_colour(std::int32_t packed)
{
    back_colour_ = packed & 0xFFFFFF;
    clear();
}

void DrawingSurface::set_draw_width(double width)
{
    const double r = runtime::round_half_even(width);
    // The width is held within 1 to 32767: 0 becomes 1 and 40000 becomes 32767. A width of 1
    // selects the pixel-by-pixel paths.
    draw_width_ = r < 1 ? 1 : (r > 32767 ? 32767 : static_cast<int>(r));
}

void DrawingSurface::set_draw_style(int style)
{
    // A style outside the known range is ignored and the old one stays, so pattern_of and the
    // transparent test see known values.
    if (style >= style_solid && style <= style_inside_solid)
        draw_style_ = style;
}

void DrawingSurface::set_draw_mode(int mode)
{
    if (mode >= mode_blackness && mode <= mode_whiteness)
        draw_mode_ = mode;
}

void DrawingSurface::set_surface_font(const QFont& font)
{
    font_ = font;
    // Set again on each new font, which brings its own strategy; smoothed text would mix in
    // colours between fore and back.
    font_.setStyleStrategy(QFont::NoAntialias);
}

// Needs an open painter, so callers go through painter() first. The mode is remembered to spare a
// change of painter state on each shape.
void DrawingSurface::set_composition(int mode)
{
    if (composition_ == mode)
        return;
    painter_->setCompositionMode(composition_of(mode));
    composition_ = mode;
}

void DrawingSurface::prepare_pen(std::int32_t colour)
{
    // The painter draws only lines wider than a pixel, and those are solid.
    const QColor c = to_qcolor(colour);
    // The remembered pen is only good while pen_set_ holds; point and print set pens of their own
    // and clear the flag.
    if (pen_set_ && pen_.color() == c && pen_.width() == draw_width_)
        return;
    QPen pen(c);
    pen.setWidth(draw_width_);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen_ = pen;
    painter_->setPen(pen_);
    painter_->setBrush(Qt::NoBrush);
    pen_set_ = true;
}

// The current position moves to the end even when nothing is drawn, so a chain of line_to calls
// goes on from the right place. The coordinates come by value, so callers may pass the current
// position itself.
void DrawingSurface::draw_segment(double x1, double y1, double x2, double y2, std::int32_t colour)
{
    current_x_ = x2;
    current_y_ = y2;
    if (draw_mode_ == mode_nop || draw_style_ == style_transparent) {
        have_last_end_ = false;
        return;
    }
    // Thin lines, the lines of every plot, are set pixel by pixel and need no
    // painter; the surface only has to have its size.
    if (draw_width_ == 1)
        fit_wanted_size();
    else
        painter();
    double ax = pixel_x(x1), ay = pixel_y(y1), bx = pixel_x(x2), by = pixel_y(y2);
    // The start before clipping is kept for the dash test below; a clipped start would not match
    // the previous line's end and would restart the pattern.
    const double sax = ax, say = ay;
    const double w = image_.width(), h = image_.height();
    // The clip rectangle is far larger than the surface, so cut ends lie well out of sight: a
    // width of 100 gives -164 to 264.
    const double lo_x = -w - 64, lo_y = -h - 64, hi_x = 2 * w + 64, hi_y = 2 * h + 64;
    // A segment within the clip rectangle, as nearly all are, is left as it
    // is by the clipping; the test also fails for points that are not finite.
    const bool inside = ax >= lo_x && ax <= hi_x && bx >= lo_x && bx <= hi_x && ay >= lo_y && ay <= hi_y &&
                        by >= lo_y && by <= hi_y;
    if (!inside && !clip_segment(ax, ay, bx, by, lo_x, lo_y, hi_x, hi_y)) {
        have_last_end_ = false;
        return;
    }
    const QPoint a(whole(ax), whole(ay));
    const QPoint b(whole(bx), whole(by));
    if (draw_width_ == 1) {
        // A line that starts where the last one ended carries its dash
        // pattern on, so a curve of many short segments still shows its style.
        if (!have_last_end_ || sax != last_end_px_ || say != last_end_py_)
            dash_run_ = 0;
        raster_line(a, b, colour);
    } else {
        prepare_pen(colour);
        set_composition(draw_mode_);
        painter_->drawLine(a, b);
    }
    // Computed again from x2 and y2, because bx and by may have been clipped.
    last_end_px_ = pixel_x(x2);
    last_end_py_ = pixel_y(y2);
    have_last_end_ = true;
    // The margin covers the pen's thickness and round caps around the segment's own pixels.
    const int m = draw_width_ + 1;
    changed(QRect(a, b).normalized().adjusted(-m, -m, m, m));
}

// Steps from a to b with whole-number error terms and leaves b unpainted, so joined segments paint
// their shared pixel once, as XOR needs. From (0,0) to (3,1) it paints (0,0), (1,0) and (2,1). A
// line of no length paints nothing.
void DrawingSurface::raster_line(QPoint a, QPoint b, std::int32_t colour)
{
    if (a == b)
        return;
    // Writing the pixels of a shared image would detach it from the open
    // painter; end the painter first so both keep to one buffer.
    if (!image_.isDetached())
        flush();
    const int w = image_.width(), h = image_.height();
    // The stride is counted in pixels of four bytes, to match the 32-bit pointer below.
    const qsizetype stride = image_.bytesPerLine() / 4;
    auto* const bits = reinterpret_cast<std::uint32_t*>(image_.bits());
    const std::uint32_t pen = to_raster(colour);
    const int mode = draw_mode_;
    const pattern_t& pattern = pattern_of(draw_style_);
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), sx = x < b.x() ? 1 : -1;
    const int dy = -std::abs(b.y() - y), sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    // A negative coordinate turns into a huge unsigned number, so one comparison checks both
    // bounds. The steps stay within the box spanned by a and b, so both ends inside means every
    // pixel is inside.
    const bool ends_inside = static_cast<unsigned>(a.x()) < static_cast<unsigned>(w) &&
                             static_cast<unsigned>(a.y()) < static_cast<unsigned>(h) &&
                             static_cast<unsigned>(b.x()) < static_cast<unsigned>(w) &&
                             static_cast<unsigned>(b.y()) < static_cast<unsigned>(h);
    if (pattern.length == 0 && mode == mode_copy_pen && ends_inside) {
        // The common case: a solid line in the pen's colour wholly on the
        // surface, so no pixel needs testing. The same steps as below.
        const std::uint32_t value = 0xFF000000u | pen;
        while (x != b.x() || y != b.y()) {
            bits[y * stride + x] = value;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        return;
    }
    // Every pixel from a up to, not including, b.
    while (x != b.x() || y != b.y()) {
        // The pattern also advances over pixels outside the surface, so the dashes on view do not
        // shift where a line enters. dash_run_ lives on after the call for the next joined
        // segment.
        const bool on = pattern.on(dash_run_);
        if (pattern.length != 0 && ++dash_run_ == pattern.length)
            dash_run_ = 0;
        if (on && static_cast<unsigned>(x) < static_cast<unsigned>(w) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(h)) {
            std::uint32_t& px = bits[y * stride + x];
            px = 0xFF000000u | (mode == mode_copy_pen ? pen : apply_draw_mode(mode, pen, px & 0xFFFFFFu));
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void DrawingSurface::set_pixel(int x, int y, std::uint32_t pen)
{
    // Pixels off the surface are skipped, which lets raster_circle pass its points untested.
    if (!image_.valid(x, y))
        return;
    auto& px = reinterpret_cast<std::uint32_t*>(image_.scanLine(y))[x];
    px = 0xFF000000u | (draw_mode_ == mode_copy_pen ? pen : apply_draw_mode(draw_mode_, pen, px & 0xFFFFFFu));
}

// Expects a radius of at least 1, as circle passes. For r = 2 the octant is (2,0), (2,1), and its
// eight mirror images make a ring of 12 different pixels.
void DrawingSurface::raster_circle(QPoint c, int r, std::int32_t colour)
{
    if (!image_.isDetached())
        flush();
    // One octant by the midpoint rule, from the x axis to the diagonal ...
    std::vector<QPoint> octant;
    octant.reserve(static_cast<std::size_t>(r) + 2);
    for (int x = r, y = 0, err = 1 - r; y <= x; ++y) {
        octant.emplace_back(x, y);
        if (err < 0) {
            err += 2 * y + 3;
        } else {
            --x;
            err += 2 * (y - x) + 3;
        }
    }
    // ... then all eight in order round the circle, so that the draw style's
    // pattern runs along it and each pixel is set once (which XOR needs).
    std::vector<QPoint>& ring = circle_points_;
    ring.clear();
    const auto n = static_cast<std::ptrdiff_t>(octant.size());
    // Neighbouring octants meet on an axis or a diagonal, so a repeated point follows directly on
    // its twin and comparing with the last one is enough.
    auto add = [&](int dx, int dy) {
        const QPoint q(c.x() + dx, c.y() + dy);
        if (ring.empty() || ring.back() != q)
            ring.push_back(q);
    };
    for (std::ptrdiff_t i = 0; i < n; ++i)
        add(octant[i].x(), octant[i].y());
    for (std::ptrdiff_t i = n - 1; i >= 0; --i)
        add(octant[i].y(), octant[i].x());
    for (std::ptrdiff_t i = 0; i < n; ++i)
        add(-octant[i].y(), octant[i].x());
    for (std::ptrdiff_t i = n - 1; i >= 0; --i)
        add(-octant[i].x(), octant[i].y());
    for (std::ptrdiff_t i = 0; i < n; ++i)
        add(-octant[i].x(), -octant[i].y());
    for (std::ptrdiff_t i = n - 1; i >= 0; --i)
        add(-octant[i].y(), -octant[i].x());
    for (std::ptrdiff_t i = 0; i < n; ++i)
        add(octant[i].y(), -octant[i].x());
    for (std::ptrdiff_t i = n - 1; i >= 0; --i)
        add(octant[i].x(), -octant[i].y());
    // The last octant ends on the point where the first began; dropping it keeps XOR from undoing
    // that pixel.
    while (ring.size() > 1 && ring.back() == ring.front())
        ring.pop_back();
    const pattern_t& pattern = pattern_of(draw_style_);
    const std::uint32_t pen = to_raster(colour);
    int run = 0;
    for (const QPoint& q : ring) {
        if (pattern.on(run))
            set_pixel(q.x(), q.y(), pen);
        if (pattern.length != 0 && ++run == pattern.length)
            run = 0;
    }
}

void DrawingSurface::line(double x1, double y1, double x2, double y2) { draw_segment(x1, y1, x2, y2, fore_colour_); }

void DrawingSurface::line(double x1, double y1, double x2, double y2, std::int32_t colour)
{
    draw_segment(x1, y1, x2, y2, colour & 0xFFFFFF);
}

void DrawingSurface::line_to(double x, double y) { draw_segment(current_x_, current_y_, x, y, fore_colour_); }

void DrawingSurface::line_to(double x, double y, std::int32_t colour)
{
    draw_segment(current_x_, current_y_, x, y, colour & 0xFFFFFF);
}

// The offsets are in user units, so a mirrored axis turns their direction on screen.
void DrawingSurface::line_by(double dx, double dy)
{
    draw_segment(current_x_, current_y_, current_x_ + dx, current_y_ + dy, fore_colour_);
}

void DrawingSurface::box(double x1, double y1, double x2, double y2, std::int32_t colour, bool filled)
{
    current_x_ = x2;
    current_y_ = y2;
    have_last_end_ = false;
    if (draw_mode_ == mode_nop || (!filled && draw_style_ == style_transparent))
        return;
    QPainter& p = painter();
    double ax = pixel_x(x1), ay = pixel_y(y1), bx = pixel_x(x2), by = pixel_y(y2);
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
        return;
    // Limits the corners so that they fit an int. Box edges run along the axes, so moving a far
    // corner inwards does not tilt them.
    const double lim = 4.0 * std::max(image_.width(), image_.height()) + 64;
    auto limit = [lim](double v) { return std::clamp(v, -lim, lim); };
    const QRect r =
        QRect(QPoint(whole(limit(ax)), whole(limit(ay))), QPoint(whole(limit(bx)), whole(limit(by)))).normalized();
    set_composition(draw_mode_);
    if (filled) {
        p.fillRect(r, to_qcolor(colour));
    } else {
        prepare_pen(colour & 0xFFFFFF);
        // A rectangle outline covering the corner pixels, each pixel once.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (r.width() == 1 || r.height() == 1)
            p.fillRect(r, to_qcolor(colour));
    }
    const int m = draw_width_ + 1;
    changed(r.adjusted(-m, -m, m, m));
}

void DrawingSurface::circle(double x, double y, double radius) { circle(x, y, radius, fore_colour_); }

void DrawingSurface::circle(double x, double y, double radius, std::int32_t colour)
{
    current_x_ = x;
    current_y_ = y;
    have_last_end_ = false;
    if (draw_mode_ == mode_nop || draw_style_ == style_transparent)
        return;
    QPainter& p = painter();
    const double cx = pixel_x(x), cy = pixel_y(y);
    // The horizontal factor alone sizes the circle, so it stays round in pixels when the two axes
    // have different scales.
    const double r = std::abs(radius * x_factor_);
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r))
        return;
    const double w = image_.width(), h = image_.height();
    // A circle wholly off the surface, or one whose edge lies beyond the
    // surface on every side, leaves every pixel as it is.
    if (cx + r < -8 || cx - r > w + 8 || cy + r < -8 || cy - r > h + 8)
        return;
    if (r > 8 * std::max(w, h) + 64) {
        // The distance from the centre to the farthest corner. On a 100 by 100 surface with the
        // centre in the middle it is about 70.7, so a radius of 1000 encloses everything and its
        // edge touches no pixel.
        const double far = std::hypot(std::max(std::abs(cx), std::abs(cx - w)),
                                      std::max(std::abs(cy), std::abs(cy - h)));
        if (r - far > 8)
            return;
    }
    set_composition(draw_mode_);
    const QColor c = to_qcolor(colour & 0xFFFFFF);
    // Less than half a pixel would round to radius 0, so a single dot is drawn instead.
    if (r < 0.5) {
        if (draw_width_ == 1) {
            p.fillRect(QRect(whole(cx), whole(cy), 1, 1), c);
        } else {
            prepare_pen(colour & 0xFFFFFF);
            p.drawPoint(QPoint(whole(cx), whole(cy)));
        }
    } else if (draw_width_ == 1) {
        raster_circle(QPoint(whole(cx), whole(cy)), whole(r), colour & 0xFFFFFF);
    } else {
        prepare_pen(colour & 0xFFFFFF);
        p.drawEllipse(QPointF(whole(cx), whole(cy)), r, r);
    }
    const int m = draw_width_ + 2;
    changed(QRectF(cx - r, cy - r, 2 * r, 2 * r).toAlignedRect().adjusted(-m, -m, m, m));
}

void DrawingSurface::point(double x, double y) { point(x, y, fore_colour_); }

void DrawingSurface::point(double x, double y, std::int32_t colour)
{
    current_x_ = x;
    current_y_ = y;
    have_last_end_ = false;
    // Unlike lines and circles, a point is drawn under the transparent style as well.
    if (draw_mode_ == mode_nop)
        return;
    QPainter& p = painter();
    const double px = pixel_x(x), py = pixel_y(y);
    if (!std::isfinite(px) || !std::isfinite(py) || px < -64 || py < -64 || px > image_.width() + 64 ||
        py > image_.height() + 64)
        return;
    const QPoint at(whole(px), whole(py));
    set_composition(draw_mode_);
    if (draw_width_ == 1) {
        p.fillRect(QRect(at, QSize(1, 1)), to_qcolor(colour & 0xFFFFFF));
    } else {
        QPen pen(to_qcolor(colour & 0xFFFFFF), draw_width_, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        // The painter now has a pen that prepare_pen does not know of.
        pen_set_ = false;
        p.drawPoint(at);
    }
    const int m = draw_width_ + 1;
    changed(QRect(at, QSize(1, 1)).adjusted(-m, -m, m, m));
}

std::int32_t DrawingSurface::point_colour(double x, double y) const
{
    const int px = whole(pixel_x(x)), py = whole(pixel_y(y));
    // Off the surface the answer is -1, which lies outside the 24-bit range of packed colours.
    if (!image_.valid(px, py))
        return -1;
    return from_qcolor(QColor::fromRgb(image_.pixel(px, py)));
}

void DrawingSurface::print(std::string_view text)
{
    QPainter& p = painter();
    const QFont f = text_font();
    const QFontMetricsF fm(f, &image_);
    const QString t = to_qstring(text);
    const double px = pixel_x(current_x_), py = pixel_y(current_y_);
    if (!text.empty() && std::isfinite(px) && std::isfinite(py) && std::abs(px) < 1e6 && std::abs(py) < 1e6) {
        // Text is written as it stands, whatever the draw mode.
        set_composition(mode_copy_pen);
        p.setFont(f);
        p.setPen(to_qcolor(fore_colour_));
        pen_set_ = false;
        const QPoint origin(whole(px), whole(py));
        // Qt places text by its baseline, so the ascent is added to make the current position the
        // top left of the text.
        p.drawText(QPointF(origin.x(), origin.y() + fm.ascent()), t);
        changed(QRectF(origin, QSizeF(fm.horizontalAdvance(t), fm.height())).toAlignedRect().adjusted(-2, -2, 2, 2));
    }
    have_last_end_ = false;
    // Moves to the left edge, one line height down, also for empty text, which makes an empty
    // print a line feed. The unrounded py is used, so rounding errors do not add up over many
    // lines.
    current_x_ = user_x(0);
    current_y_ = user_y(py + fm.height());
}

double DrawingSurface::text_width(std::string_view text) const
{
    const QFontMetricsF fm(text_font(), &image_);
    // The absolute factor keeps the width positive on a mirrored axis.
    return fm.horizontalAdvance(to_qstring(text)) / std::abs(x_factor_);
}

double DrawingSurface::text_height(std::string_view) const
{
    const QFontMetricsF fm(text_font(), &image_);
    return fm.height() / std::abs(y_factor_);
}

void DrawingSurface::paint_picture(const QImage& picture, double x, double y, double w, double h)
{
    if (picture.isNull())
        return;
    QPainter& p = painter();
    const double px = pixel_x(x), py = pixel_y(y);
    // A width or height of zero or less means the picture's own size in pixels, each on its own,
    // so giving just one of them stretches the picture.
    const double pw = w > 0 ? w * std::abs(x_factor_) : picture.width();
    const double ph = h > 0 ? h * std::abs(y_factor_) : picture.height();
    if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(pw) || !std::isfinite(ph))
        return;
    const QRect target(whole(px), whole(py), whole(pw), whole(ph));
    set_composition(mode_copy_pen);
    p.drawImage(target, picture);
    have_last_end_ = false;
    changed(target);
}

// Fills in copy mode, since a draw mode such as XOR would mix the back colour with the old
// picture. The current position returns to user (0, 0), which need not be the top left corner
// under a custom scale.
void DrawingSurface::clear()
{
    QPainter& p = painter();
    set_composition(mode_copy_pen);
    p.fillRect(image_.rect(), to_qcolor(back_colour_));
    current_x_ = 0;
    current_y_ = 0;
    have_last_end_ = false;
    changed(image_.rect());
}

} // namespace forms
