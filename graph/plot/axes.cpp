#include "graph/plot/axes.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/projection_3d.h"
#include "graph/state/program_state.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"
#include "platform/runtime/checked_arithmetic.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace PX_main {

namespace {

using PX_2D::map_x_2d;
using PX_2D::map_y_2d;

constexpr int style_solid = 0;
constexpr int style_dot = 2;
constexpr int style_dash_dot_dot = 4;
constexpr int mode_blackness = 1;
constexpr int mode_nop = 11;
constexpr int mode_copy_pen = 13;
constexpr double black = 0;
// No label is longer than this: the scales leave room for about ten
// characters beside their ticks.
constexpr std::size_t max_label_length = 10;
// Beyond these powers of ten no width of a picture's extent lies.
constexpr double tick_exponent_limit = 300;

// A label's width as the scales estimate it: a fixed share per character.
double label_width(std::string_view text, double per_char) { return per_char * static_cast<double>(text.size()); }

bool between(double v, double a, double b) { return a <= b ? (a <= v && v <= b) : (b <= v && v <= a); }

// Moves the current point by (dx, dy) without drawing, as a line in draw mode
// 11 does; the mode the picture had before is not kept.
void move_by(forms::PictureBox& pic, double dx, double dy)
{
    pic.set_draw_mode(mode_nop);
    pic.line_by(dx, dy);
}

// Gives the picture back the user's line style and width and the copy mode
// when the axes are done, also when a fault cut them short: the curve that
// follows must not be drawn in a label's draw mode (11 draws nothing).
class line_settings_restorer {
public:
    explicit line_settings_restorer(forms::PictureBox& pic) : pic_(pic) {}
    ~line_settings_restorer()
    {
        pic_.set_draw_style(drawing_options.line_style);
        pic_.set_draw_width(drawing_options.line_width);
        pic_.set_draw_mode(mode_copy_pen);
    }
    line_settings_restorer(const line_settings_restorer&) = delete;
    line_settings_restorer& operator=(const line_settings_restorer&) = delete;

private:
    forms::PictureBox& pic_;
};

// A tick loop over first .. last in steps of s, as a counted loop of the
// language runs it on doubles; it also ends when the step is lost in rounding.
// body(v, n) gets the tick's value and its count from first.
template <class Body>
void tick_loop(double first, double last, double s, Body&& body)
{
    int n = 0;
    for (double v = first; s > 0 ? v <= last : v >= last; ++n) {
        body(v, n);
        const double next = v + s;
        if (next == v || !std::isfinite(next))
            break;
        v = next;
    }
}

// The same over ticks of which only those in lo .. hi can show. A large zoom
// makes the step so fine that the whole loop would run for minutes (50 times
// the square of the factor); then only the ticks about lo .. hi are visited,
// counted as the whole loop counts them, so the same ticks are drawn.
template <class Body>
void visible_tick_loop(double first, double last, double s, double lo, double hi, Body&& body)
{
    const double count = (last - first) / s;
    if (!(count > 100000) || !(lo <= hi)) {
        tick_loop(first, last, s, body);
        return;
    }
    const double n0 = std::max(0.0, std::floor((lo - first) / s) - 1);
    const double n1 = std::min(std::floor(count), std::ceil((hi - first) / s) + 1);
    for (double n = n0; n <= n1; ++n)
        body(first + n * s, static_cast<long long>(n));
}

void projected(double nx, double ny, double nz, double& px, double& py)
{
    PX_3D::project_point(nx, ny, nz, px, py);
    px += view_settings.viewport_centre_x;
    py += view_settings.viewport_centre_y;
}

void axes_2d(forms::PictureBox& pic, float& xs, float& xe, float& ys, float& ye)
{
    const auto& f = function_settings;
    const double X1 = map_x_2d(xs, 0), X2 = map_x_2d(xe, 0), Yc = map_y_2d(f.range_mid_y, 0);
    pic.line(X1, Yc, X2, Yc);
    move_by(pic, 0, 20);
    pic.set_draw_mode(mode_blackness);
    pic.print("X");
    const double Y1 = map_y_2d(ys, 0), Y2 = map_y_2d(ye, 0), Xc = map_x_2d(f.range_mid_x, 0);
    pic.line(Xc, Y1, Xc + 1, Y2);
    move_by(pic, 10, 0);
    pic.set_draw_mode(mode_blackness);
    pic.print("Y");
}

void axes_polar(forms::PictureBox& pic, float& xs, float& xe)
{
    const auto& f = function_settings;
    const double X1 = map_x_2d(xs, 0), X2 = map_x_2d(xe, 0), Yc = map_y_2d(f.range_mid_y, 0);
    const double Xc = map_x_2d(f.range_mid_x, 0);
    pic.line(X1, Yc, X2, Yc);
    pic.print("R");
    pic.set_draw_style(style_dot);
    for (int k = 0; k <= 9; ++k)
        pic.circle(Xc, Yc, (X2 - X1) * k / 20);
}

void axes_3d(forms::PictureBox& pic, float& xs, float& xe, float& ys, float& ye)
{
    const auto& f = function_settings;
    const auto colour = static_cast<std::int32_t>(plot_state.pass_colour);
    pic.set_draw_mode(plot_state.draw_mode);
    const double nx1 = PX_3D::normalise_x(xs, 0), nx2 = PX_3D::normalise_x(xe, 0);
    const double ny1 = PX_3D::normalise_y(ys, 0), ny2 = PX_3D::normalise_y(ye, 0);
    auto axis = [&](double ax, double ay, double az, double bx, double by, double bz, std::string_view letter) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        projected(ax, ay, az, x1, y1);
        projected(bx, by, bz, x2, y2);
        pic.line(x1, y1, x2, y2, colour);
        draw_label(letter, 0, 20, plot_state.pass_colour);
    };
    const double mx = f.range_mid_x, my = f.range_mid_y, mz = f.range_mid_z;
    axis(nx1, my, mz, nx2, my, mz, "X");
    axis(mx, ny1, mz, mx, ny2, mz, "Y");
    axis(mx, my, nx1, mx + 1, my, nx2, "Z");
}

void scales_2d(forms::PictureBox& pic, float& xs, float& xe, float& ys, float& ye)
{
    const auto& f = function_settings;
    double first = 0, last = 0, step = 0;

    tick_step(xs, xe, first, last, step, 10, 0);
    const double Yc = map_y_2d(f.range_mid_y, 1);
    tick_loop(first, last, step / 5, [&](double x, long long n) {
        const double px = map_x_2d(x, 0);
        if (between(px, map_x_2d(xs, 0), map_x_2d(xe, 0))) {
            if (n % 5 == 0) {
                pic.set_draw_width(1.5);
                pic.line(px, Yc, px, Yc - 10);
                pic.set_draw_width(1);
                const std::string text = format_label(x);
                draw_label(text, -label_width(text, 4) / 2, 0, black);
            } else {
                pic.line(px, Yc, px, Yc - 5);
            }
        }
    });

    tick_step(scale_y(ys), scale_y(ye), first, last, step, 10, 1);
    const double Xc = map_x_2d(f.range_mid_x, 0);
    // The ticks that show are those y whose zoomed value lies in the window.
    const double mid = f.range_mid_y, factor = f.plot_factor;
    double lo = mid + (ys - mid) / factor, hi = mid + (ye - mid) / factor;
    if (lo > hi)
        std::swap(lo, hi);
    visible_tick_loop(first, last, step / 5, lo, hi, [&](double y, long long n) {
        const double py = map_y_2d(y, 1);
        if (between(py, map_y_2d(ys, 0), map_y_2d(ye, 0))) {
            if (n % 5 == 0) {
                pic.set_draw_width(1.5);
                pic.line(Xc, py, Xc - 10, py);
                pic.set_draw_width(1);
                const std::string text = format_label(y);
                draw_label(text, -(label_width(text, 4) + 10), 10, black);
            } else {
                pic.line(Xc, py, Xc - 5, py);
            }
        }
    });
}

void scales_polar(forms::PictureBox& pic, float& xs, float& xe)
{
    const auto& f = function_settings;
    const double X1 = map_x_2d(xs, 0), X2 = map_x_2d(xe, 0), Yc = map_y_2d(f.range_mid_y, 0);
    const double Xc = map_x_2d(f.range_mid_x, 0);
    pic.set_draw_style(style_dot);
    pic.line(X1, Yc, X2, Yc);
    pic.print("R");

    double first = 0, last = 0, step = 0;
    tick_step(f.range_mid_x, scale_x(xe), first, last, step, 10, 1);
    const double outer = static_cast<double>(xe) / f.plot_factor;
    double R = 0;
    tick_loop(f.range_mid_x, outer, step / 5, [&](double r, long long n) {
        const double pr = map_x_2d(r, 1);
        if (n % 5 == 0) {
            pic.circle(Xc, Yc, pr - Xc);
            R = pr - Xc;
            const std::string text = format_label(r);
            pic.set_draw_mode(mode_nop);
            pic.set_draw_width(1.5);
            pic.set_current(pr, Yc);
            pic.line_by(8 - label_width(text, 4), -10);
            pic.set_draw_width(1);
            pic.set_draw_mode(mode_blackness);
            pic.print(text);
        } else {
            pic.line(pr, Yc, pr, Yc - 5);
        }
    });

    const double pi = math_constants.pi;
    int n = 0;
    for (double a = pi / 6; a <= 2 * pi && n < static_cast<int>(tables.polar_angle_labels.size()); a += pi / 6) {
        const polar_label& label = tables.polar_angle_labels[static_cast<std::size_t>(n)];
        pic.line(Xc, Yc, Xc + R * std::cos(a), Yc + R * std::sin(a) / view_settings.z_divisor);
        move_by(pic, label.dx, label.dy);
        pic.set_draw_mode(mode_blackness);
        pic.print(label.text ? label.text : "");
        ++n;
    }
}

void scales_3d(forms::PictureBox& pic, float& xs, float& xe, float& ys, float& ye, float& zs, float& ze)
{
    const auto& f = function_settings;
    double X1 = xs, X2 = xe, Y1 = ys, Y2 = ye, Z1 = zs, Z2 = ze;
    if (f.graph_type == spherical_surface) {
        X1 = scale_x(X1);
        X2 = scale_x(X2);
        Y1 = scale_y(Y1);
        Y2 = scale_y(Y2);
        Z1 *= f.plot_factor;
        Z2 *= f.plot_factor;
    }
    const auto colour = static_cast<std::int32_t>(plot_state.pass_colour);
    double first = 0, last = 0, step = 0;

    tick_step(X1, X2, first, last, step, 10, 0);
    tick_loop(first, last + step / 2, step, [&](double x, long long) {
        const double nx = PX_3D::normalise_x(x, 0);
        if (between(nx, PX_3D::normalise_x(X1, 0), PX_3D::normalise_x(X2, 0))) {
            double px = 0, py = 0;
            projected(nx, PX_3D::normalise_y(f.range_mid_y, 0), PX_3D::normalise_z(f.range_mid_z, 1), px, py);
            pic.line(px, py, px, py + 10, colour);
            const std::string text = format_label(x);
            draw_label(text, -label_width(text, 2), -14, plot_state.pass_colour);
        }
    });

    tick_step(Y1, Y2, first, last, step, 10, 0);
    tick_loop(first, last + step / 2, step, [&](double y, long long) {
        const double ny = PX_3D::normalise_y(y, 0);
        if (between(ny, PX_3D::normalise_y(Y1, 0), PX_3D::normalise_y(Y2, 0))) {
            double px = 0, py = 0;
            projected(PX_3D::normalise_x(f.range_mid_x, 0), ny, PX_3D::normalise_z(f.range_mid_z, 1), px, py);
            pic.line(px, py, px, py + 10, colour);
            const std::string text = format_label(y);
            draw_label(text, -label_width(text, 2), -14, plot_state.pass_colour);
        }
    });

    // The polar surfaces draw every height divided by z_divisor, and the
    // projection shortens what rises: their ticks are projected as a point
    // of that height on the z axis is, so a value read off the scale is the
    // function's value. Spaced with the x extent, as the other kinds' ticks
    // are, they would not meet the heights drawn.
    const bool drawn_heights = f.graph_type == spherical_surface || f.graph_type == cylindrical_surface;
    const double ratio = runtime::checked_quotient(Z2 - Z1, X2 - X1);
    tick_step(Z1, Z2, first, last, step, 10, 0);
    tick_loop(first, last + step / 2, step, [&](double z, long long) {
        double X = view_settings.viewport_centre_x;
        double Y = view_settings.viewport_centre_y + PX_3D::normalise_z(z, 1) * ratio;
        if (drawn_heights) {
            const double nz = PX_3D::normalise_z(runtime::checked_quotient(z, view_settings.z_divisor), 1);
            projected(f.range_mid_x, f.range_mid_y, nz, X, Y);
        }
        if (view_settings.viewport_top <= Y && Y <= view_settings.viewport_bottom) {
            pic.line(X, Y, X + 8, Y, colour);
            const std::string text = format_label(z);
            draw_label(text, -label_width(text, 4) - 18, 8, plot_state.pass_colour);
        }
    });
}

} // namespace

double log10(double v)
{
    if (!(v > 0))
        runtime::raise(runtime::err_invalid_call);
    return std::log(v) / std::log(10.0);
}

double log2(double v)
{
    if (!(v > 0))
        runtime::raise(runtime::err_invalid_call);
    return std::log(v) / std::log(2.0);
}

void tick_step(double start, double end, double& first, double& last, double& step, int count, int mode)
{
    const double range = end - start;
    // An extent that single precision could not hold (an overflowing
    // function) has no round spacing; nor has one far beyond any drawable
    // width. Both are errors for the caller's error rule, before any label
    // format is built from them.
    if (!std::isfinite(start) || !std::isfinite(range))
        runtime::raise(runtime::err_overflow);
    const double decade = std::floor(log10(range));
    if (!(decade >= -tick_exponent_limit && decade <= tick_exponent_limit))
        runtime::raise(runtime::err_overflow);
    int e = static_cast<int>(decade);
    const double unit = std::pow(10.0, e);
    const double m = range / unit;
    double u = m;
    for (double candidate : {1.0, 2.0, 5.0, 10.0}) {
        if (candidate >= m) {
            u = candidate;
            break;
        }
    }
    const double span = u * unit;
    first = unit * std::floor(start / unit);
    last = first + span;

    const double factor = function_settings.plot_factor;
    const int L = static_cast<int>(std::trunc(log2(factor)));
    double d = 1;
    if (mode == 1 && factor > 1 && function_settings.graph_type < 4) {
        d = std::ldexp(1.0, L);
        --e;
    } else if (mode == 1 && factor > 1) {
        d = std::ldexp(1.0, 2 * L);
        --e;
    } else if (mode == 1 && factor < 1) {
        d = std::ldexp(1.0, L);
    }
    step = span / (count * d);
    label_format = e >= 1 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(1 - e), '0');
    plot_state.label_precision = e - 1;
}

namespace {

// The power of ten of the labels' last needed digit: the format's last
// decimal, or for whole numbers what tick_step found with the format.
int label_precision(int decimals) { return decimals > 0 ? -decimals : std::max(0, plot_state.label_precision); }

// Sums of steps leave a tick meant for 0 a hair away from it, far below the
// labels' last digit (-4E+14 on an axis from -1E+30 to 1E+30).
bool lies_at_zero(double v, int precision) { return std::fabs(v) < std::pow(10.0, precision) * 1e-6; }

// The power of ten of a text in to_chars' scientific form ("1.5e+30").
int power_of(std::string_view sci)
{
    const std::size_t e = sci.find('e');
    int power = 0;
    std::from_chars(sci.data() + e + 2, sci.data() + sci.size(), power);
    return sci[e + 1] == '-' ? -power : power;
}

// v in exponent form within the label width: the digits down to the
// labels' precision where they fit, fewer where they do not ("1.05E+30",
// "-2.5E-31"); the exponent as the program writes it, sign and two digits.
std::string exponent_label(double v, int precision)
{
    char buf[40];
    auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const int exponent = power_of(std::string_view(buf, static_cast<std::size_t>(written.ptr - buf)));
    int decimals = std::clamp(exponent - precision, 0, 14);
    std::string text;
    for (; decimals >= 0; --decimals) {
        written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, decimals);
        const std::string_view sci(buf, static_cast<std::size_t>(written.ptr - buf));
        const std::size_t e = sci.find('e');
        std::string mantissa(sci.substr(0, e));
        if (mantissa.find('.') != std::string::npos) {
            mantissa.erase(mantissa.find_last_not_of('0') + 1);
            if (mantissa.back() == '.')
                mantissa.pop_back();
        }
        const int power = power_of(sci);
        const std::string digits = std::to_string(std::abs(power));
        text = mantissa + (power < 0 ? "E-" : "E+") + (digits.size() < 2 ? "0" : "") + digits;
        if (text.size() <= max_label_length)
            break;
    }
    return text;
}

} // namespace

std::string format_label(double v)
{
    if (!std::isfinite(v))
        return "0";
    // The display format rounds halves away from zero, as typed: 0.625 is
    // "0.63". It is kept wherever it fits the label's room; a value whose
    // fixed form would be longer (1E+30 and the like) is written in exponent
    // form instead, since its digits would run over the next tick's label;
    // 0 is "0".
    const std::size_t dot = label_format.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(label_format.size() - dot - 1);
    const int precision = label_precision(decimals);
    if (lies_at_zero(v, precision))
        v = 0;
    if (decimals < static_cast<int>(max_label_length) && std::fabs(v) < 1e10) {
        std::string text = runtime::fixed_text(v, decimals);
        if (text.size() <= max_label_length)
            return text;
    }
    if (v == 0)
        return "0";
    return exponent_label(v, precision);
}

void draw_label(std::string_view text, double dx, double dy, double colour)
{
    forms::PictureBox* pic = registries.picture_registry[picture_slot::pic1];
    if (!pic)
        return;
    pic->set_draw_mode(mode_nop);
    pic->line_by(dx, dy);
    pic->set_draw_mode(plot_state.draw_mode);
    pic->set_fore_colour(static_cast<std::int32_t>(colour));
    pic->print(text);
}

void draw_axes(float& x_start, float& x_end, float& y_start, float& y_end)
{
    forms::PictureBox* pic = registries.picture_registry[picture_slot::pic1];
    if (!pic)
        return;
    const line_settings_restorer restore(*pic);
    pic->set_draw_style(style_dash_dot_dot);
    pic->set_draw_width(1);
    switch (function_settings.graph_type) {
    case y_of_x:
    case parametric_2d: axes_2d(*pic, x_start, x_end, y_start, y_end); break;
    case polar_2d: axes_polar(*pic, x_start, x_end); break;
    default: axes_3d(*pic, x_start, x_end, y_start, y_end); break;
    }
}

void draw_scales(float& x_start, float& x_end, float& y_start, float& y_end, float& z_start, float& z_end)
{
    forms::PictureBox* pic = registries.picture_registry[picture_slot::pic1];
    if (!pic)
        return;
    const line_settings_restorer restore(*pic);
    pic->set_draw_style(style_solid);
    pic->set_draw_width(1);
    pic->set_draw_mode(plot_state.draw_mode);
    switch (function_settings.graph_type) {
    case y_of_x:
    case parametric_2d: scales_2d(*pic, x_start, x_end, y_start, y_end); break;
    case polar_2d: scales_polar(*pic, x_start, x_end); break;
    default: scales_3d(*pic, x_start, x_end, y_start, y_end, z_start, z_end); break;
    }
}

} // namespace PX_main
