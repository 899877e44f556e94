/*
 * Turns world points into picture positions and joins them into a curve, one draw_to_2d call per
 * point. The pen in plot_state carries the curve between calls, and nothing here lifts it, so a
 * caller starting a separate curve must clear pen_down first.
 */
#include "graph/plot/PX_2D.h"

#include "graph/plot/plotter_skeleton.h"
#include "graph/state/program_state.h"
#include "platform/forms/picture_box.h"
#include "platform/runtime/checked_arithmetic.h"
#include "platform/runtime/runtime_error.h"

#include <cmath>

namespace PX_2D {

double map_x_2d(double v, int mode)
{
    const auto& f = function_settings;
    const double w = mode == 1 ? PX_main::scale_x(v) : v;
    const double start = f.range_x.start;
    // With viewport_left 100, viewport_size 400 and a range of -5 to 5, w = 0 gives 100 + 400 * 5
    // / 10 = 300.
    return view_settings.viewport_left + runtime::checked_quotient(view_settings.viewport_size * (w - start),
                                                                   static_cast<double>(f.range_x.end) - start);
}

double map_y_2d(double v, int mode)
{
    const auto& f = function_settings;
    const double w = mode == 1 ? PX_main::scale_y(v) : v;
    const double start = f.range_y.start;
    return view_settings.viewport_top + runtime::checked_quotient(view_settings.viewport_size * (w - start),
                                                                  static_cast<double>(f.range_y.end) - start);
}

void draw_to_2d(double x, double y)
{
    double px = 0, py = 0;
    if (function_settings.graph_type == PX_main::polar_2d) {
        px = map_x_2d(x, 1);
        py = map_y_2d(runtime::checked_quotient(y, view_settings.z_divisor), 1);
    } else {
        px = map_x_2d(x, 0);
        py = map_y_2d(y, 1);
    }
    const auto& v = view_settings;
    // A point outside leaves pen_down and the eval_error mark unchanged. A marked point inside
    // skips one segment only, as the next is joined from it.
    if (v.viewport_left <= px && px <= v.viewport_right && v.viewport_top <= py && py <= v.viewport_bottom) {
        if (status_flags.eval_error) {
            status_flags.eval_error = PX_main::False;
        } else if (pen_down) {
            if (forms::PictureBox* pic = registries.picture_registry[picture_slot::pic1])
                pic->line(pen_x, pen_y, px, py, static_cast<std::int32_t>(pen_colour));
            plot_skeleton::count_drawn_point();
        } else {
            pen_down = PX_main::True;
            plot_skeleton::count_drawn_point();
        }
    }
    pen_x = px;
    pen_y = py;
}

} // namespace PX_2D

namespace PX_main {

double scale_x(double v)
{
    const double mid = function_settings.range_mid_x;
    // The centre stays fixed: with mid 2 and factor 3, v = 4 gives 2 - (2 - 4) * 3 = 8.
    return mid - (mid - v) * function_settings.plot_factor;
}

double scale_y(double v)
{
    const double mid = function_settings.range_mid_y;
    return mid - (mid - v) * function_settings.plot_factor;
}

} // namespace PX_main
