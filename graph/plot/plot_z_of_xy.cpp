#include "graph/plot/plot_z_of_xy.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/axes.h"
#include "graph/plot/evaluator.h"
#include "graph/plot/horizon.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/plot/plotters.h"
#include "graph/plot/projection_3d.h"
#include "graph/state/program_state.h"
#include "platform/forms/drawing_surface.h"

#include <algorithm>

namespace PX_draw3Z {

std::optional<double> eval_z_of_xy(double x, double y)
{
    plot_variables.x = static_cast<float>(x);
    plot_variables.y = static_cast<float>(y);
    double value = 0;
    if (!evaluate_expression(function_settings.function_text, value))
        return std::nullopt;
    return value;
}

namespace {

using PX_main::False;
using PX_main::True;

// The point evaluation of the loop: the same as eval_z_of_xy, but a fault is
// noted without being raised (log(x) over -1..1 meets one on every other
// point, and a raised error costs far more than a point); z keeps its value
// then, and the pen is lifted as for any failing step of this plotter.
inline void eval_point(double x, double y, double& z)
{
    plot_variables.x = static_cast<float>(x);
    plot_variables.y = static_cast<float>(y);
    const int status = plot_skeleton::evaluate_step(function_settings.function_text, z);
    if (status != PX_eval::eval_ok && status != PX_eval::eval_syntax_failure)
        status_flags.pen_hidden = True;
}

template <class Step>
inline void guarded(Step&& step)
{
    plot_skeleton::guarded_step(std::forward<Step>(step), true);
}

inline bool inside_viewport(float x, float y)
{
    const auto& v = view_settings;
    return x >= v.viewport_left && x <= v.viewport_right && y >= v.viewport_top && y <= v.viewport_bottom;
}

} // namespace

} // namespace PX_draw3Z

void plot_z_of_xy()
{
    using namespace PX_3D;
    using PX_2D::pen_x;
    using PX_2D::pen_y;
    using PX_draw3Z::guarded;
    using PX_main::False;
    using PX_main::True;
    auto& f = function_settings;
    auto& v = view_settings;
    auto& flags = status_flags;

    flags.eval_error = False;
    plot_skeleton::trial_in_range(0.9, f.range_x, 1.1, f.range_y,
                                  [](double x, double y) { guarded([x, y] { PX_draw3Z::eval_z_of_xy(x, y); }); });
    if (plot_skeleton::trial_point_failed(plot_skeleton::error_in_function, 16)) {
        plot_skeleton::set_picture_draw_mode(forms::mode_copy_pen);
        return;
    }

    plot_skeleton::start_drawn_count();
    f.range_mid_x = f.range_mid_y = f.range_mid_z = 0;
    // While drawing, z is measured with the width of the x range; the z
    // extent found on the way replaces it for the scales.
    f.range_z = {f.range_x.start, f.range_x.end};
    float z_min = math_constants.huge;
    float z_max = -math_constants.huge;

    if (drawing_options.superimpose_on) {
        plot_skeleton::next_superimposed_colour();
    } else {
        plot_skeleton::first_graph_colour();
        if (drawing_options.axes_option != 2)
            guarded([&] { PX_main::draw_axes(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end); });
    }
    if (plot_state.anaglyph_pass > 0)
        PX_2D::pen_colour = plot_state.pass_colour;
    plot_skeleton::set_picture_draw_mode(plot_state.draw_mode);

    reset_horizon();
    column_step = static_cast<float>(f.count_1 > 0 ? v.viewport_size / f.count_1 : 0);
    plot_skeleton::show_progress();

    const double progress_max = plot_state.progress_max;
    const std::int32_t points = static_cast<std::int32_t>(f.count_1) * f.count_2;
    const double increment = progress_max / (plot_state.extra_passes + 1) / points;
    const double base = progress_max / 2 * plot_state.pass_index;

    double z = 0, y = 0, x = 0;
    double nx = 0, ny = 0, nz = 0;
    std::int16_t sx = 0, sy = 0;
    for (int j = f.count_2 - 1; j >= 0; --j) {
        guarded([&] {
            y = grid_y(j);
            ny = normalise_y(y, 0);
        });

        // The row start only places the pen: it is not drawn, changes no
        // horizon and does not count for the z extent.
        guarded([&] { x = grid_x(0); });
        PX_draw3Z::eval_point(x, y, z);
        guarded([&] {
            double px, py;
            project_point(normalise_x(x, 0), ny, normalise_z(z, 1), px, py);
            pen_x = px + v.viewport_centre_x;
            pen_y = py + v.viewport_centre_y;
        });
        if (!PX_draw3Z::inside_viewport(static_cast<float>(pen_x), static_cast<float>(pen_y)))
            flags.eval_error = True;
        if (!flags.eval_error)
            flags.pen_hidden = point_visible(pen_x, pen_y) ? False : True;

        const std::int32_t row_base = static_cast<std::int32_t>(f.count_2 - j) * f.count_1;
        for (int i = 1; i < f.count_1; ++i) {
            plot_skeleton::set_progress(base + (row_base + i) * increment);
            guarded([&] {
                x = grid_x(i);
                nx = normalise_x(x, 0);
            });
            PX_draw3Z::eval_point(x, y, z);
            guarded([&] { nz = normalise_z(z, 1); });
            // A height beyond single precision cannot be drawn and takes no
            // part in the extent the scales are labelled with.
            if (z < z_min && !plot_skeleton::beyond_single(z))
                z_min = static_cast<float>(z);
            if (z > z_max && !plot_skeleton::beyond_single(z))
                z_max = static_cast<float>(z);
            guarded([&] { project_point(nx, ny, nz, sx, sy); });
            if (flags.eval_error) {
                flags.eval_error = False;
                continue;
            }
            guarded([&] { horizon_draw_to(sx, sy); });
        }
    }

    f.range_z = {z_min, z_max};
    if (drawing_options.axes_option == 1)
        guarded([&] {
            PX_main::draw_scales(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end, f.range_z.start,
                                 f.range_z.end);
        });
    plot_skeleton::hide_progress();
    plot_skeleton::set_picture_draw_mode(forms::mode_copy_pen);
    plot_skeleton::tell_when_nothing_drawn();
}
