/*
 * Draws a surface given by three functions of u and v as one polyline per u, hiding what falls
 * behind the floating horizon. The plotter tries one point, finds the extents with a pre-pass over
 * the grid, then walks the same grid again to draw. Each point is evaluated, placed on the picture
 * and handed to the horizon step, which tests it and moves the pen. Two flags carry failures
 * between these steps: eval_error drops a single point, and pen_hidden makes the next visible
 * point start a new polyline.
 */
#include "graph/plot/plot_parametric_surface.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/axes.h"
#include "graph/plot/evaluator.h"
#include "graph/plot/horizon.h"
#include "graph/plot/plot_3d_steps.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/plot/plotters.h"
#include "graph/plot/projection_3d.h"
#include "graph/state/program_state.h"

#include <cstdint>

namespace PX_draw3P {

namespace {

// The part of the progress bar the pre-pass fills.
constexpr double prepass_share = 0.49;

inline int eval_text(int n, double u, double v, double& value)
{
    plot_variables.u = static_cast<float>(u);
    plot_variables.v = static_cast<float>(v);
    return plot_skeleton::evaluate_step(function_settings.function_texts[static_cast<std::size_t>(n)], value);
}

// Leaves out the syntax failure, for which evaluate_step supplies the value 0: project_uv_point
// carries on with that 0 instead of raising.
inline bool is_fault(int status) { return status != PX_eval::eval_ok && status != PX_eval::eval_syntax_failure; }

// One grid point of the plot: a fault lifts the pen as well (the error rule
// of the hidden-line kinds); a syntax failure only marks the point.
inline void eval_point(double u, double v, double& x, double& y, double& z)
{
    // All three are evaluated before a status is looked at, so a fault in x still lets y and z
    // take their new values.
    const int sx = eval_text(0, u, v, x);
    const int sy = eval_text(1, u, v, y);
    const int sz = eval_text(2, u, v, z);
    if (is_fault(sx) || is_fault(sy) || is_fault(sz))
        status_flags.pen_hidden = PX_main::True;
}

// The grid walk shared by the pre-pass and the plot: u lines of v points,
// each parameter up to its end itself. line(u) runs before each line's
// points, point(u, v) for each point.
template <class Line, class Point>
void walk_grid(Line&& line, Point&& point)
{
    const auto& f = function_settings;
    plot_skeleton::for_each_parameter_to(f.range_u.start, f.range_u.end, f.range_u.step, [&](float u, int) {
        line(u);
        plot_skeleton::for_each_parameter_to(f.range_v.start, f.range_v.end, f.range_v.step,
                                             [&](float v, int) { point(u, v); });
    });
}

inline std::int32_t point_count()
{
    return static_cast<std::int32_t>(function_settings.count_1) * function_settings.count_2;
}

} // namespace

int eval_x_of_uv(double u, double v, double& value) { return eval_text(0, u, v, value); }
int eval_y_of_uv(double u, double v, double& value) { return eval_text(1, u, v, value); }
int eval_z_of_uv(double u, double v, double& value) { return eval_text(2, u, v, value); }

void range_pass_parametric_surface(double margin)
{
    auto& f = function_settings;
    const double increment = PX_3D::share_progress(prepass_share, point_count()).prepass_increment;
    // Runs on across the lines. The walk drops the index of each loop, which would start again
    // with every u.
    std::int32_t k = 0;
    // The ends start inside out, so the first value taken sets both of them.
    plot_skeleton::running_extent ex{-math_constants.huge, math_constants.huge};
    plot_skeleton::running_extent ey = ex, ez = ex;
    double x = 0, y = 0, z = 0;
    walk_grid([](float) {},
              [&](float u, float v) {
                  plot_skeleton::set_progress(increment * k);
                  ++k;
                  // Stored here because evaluate_prepass is given only the text and the value.
                  plot_variables.u = u;
                  plot_variables.v = v;
                  // A faulting value keeps the last point's, which changes no extent.
                  plot_skeleton::evaluate_prepass(f.function_texts[0], x);
                  plot_skeleton::evaluate_prepass(f.function_texts[1], y);
                  plot_skeleton::evaluate_prepass(f.function_texts[2], z);
                  ex.take(x);
                  ey.take(y);
                  ez.take(z);
              });
    plot_skeleton::set_extent(f.range_x, margin * ex.min, margin * ex.max);
    plot_skeleton::set_extent(f.range_y, margin * ey.min, margin * ey.max);
    plot_skeleton::set_extent(f.range_z, margin * ez.min, margin * ez.max);
}

void project_uv_point(double u, double v, double& sx, double& sy)
{
    double x = 0, y = 0, z = 0;
    for (int n = 0; n < 3; ++n) {
        double& value = n == 0 ? x : n == 1 ? y : z;
        const int status = eval_text(n, u, v, value);
        if (is_fault(status))
            runtime::raise(status);
    }
    double px, py;
    PX_3D::project_point(PX_3D::normalise_x(x, 0), PX_3D::normalise_y(y, 0), PX_3D::normalise_z(z, 1), px, py);
    sx = px;
    sy = py;
}

void horizon_draw_to_xyz(double x, double y, double z)
{
    double sx, sy;
    PX_3D::place_point(x, y, z, 0, sx, sy);
    // The viewport centre is already in sx and sy; horizon_draw_to would add it a second time.
    PX_3D::horizon_draw_at(sx, sy);
}

} // namespace PX_draw3P

void plot_parametric_surface()
{
    using namespace plot_skeleton;
    using PX_2D::pen_x;
    using PX_2D::pen_y;
    using PX_draw3P::prepass_share;
    using PX_main::False;
    using PX_main::True;
    auto& f = function_settings;
    auto& v = view_settings;
    auto& flags = status_flags;
    const plotter_exit exit;
    // Declared after exit and so destroyed before it, on the early return below as well.
    const PX_3D::copy_pen_at_exit copy_pen;
    // The true argument hides the pen when a step fails, so the polyline is not joined across the
    // failure.
    auto guarded = [](auto&& step) { return guarded_step(step, true); };

    flags.eval_error = False;
    f.range_mid_x = f.range_mid_y = f.range_mid_z = 0;
    show_progress();

    double x = 0, y = 0, z = 0;
    trial_in_range(0.95, f.range_u, 1.1, f.range_v, [&](double u, double v) { PX_draw3P::eval_point(u, v, x, y, z); });
    if (trial_point_failed(error_in_function, 64))
        return;
    start_drawn_count();

    if (drawing_options.superimpose_on) {
        next_superimposed_colour();
    } else {
        // The counts cross over: u is divided by count_2 and v by count_1. With count_2 = 20 and
        // count_1 = 40 there are 20 steps from line to line and 40 along each line.
        f.range_u.step = step_of(f.range_u, f.count_2);
        f.range_v.step = step_of(f.range_v, f.count_1);
        if (!PX_3D::second_eye())
            PX_draw3P::range_pass_parametric_surface(1);
        PX_3D::first_graph_axes(true);
    }
    // Has to follow the choice of colour in both branches above, since a red/blue pass replaces
    // that colour with its own.
    PX_3D::take_pass_pen();

    const PX_3D::share_progress progress(prepass_share, PX_draw3P::point_count());
    std::int32_t k = 0;

    // Cleared for a superimposed surface too, so an earlier graph hides nothing of this one.
    PX_3D::reset_horizon();
    // A viewport_size of 600 and a count_1 of 40 give a test 15 columns wide. A count of 0 gives
    // width 0, which tests the point's own column alone.
    PX_3D::column_step = static_cast<float>(f.count_1 > 0 ? v.viewport_size / f.count_1 : 0);

    // The start point only sets whether the pen begins hidden; outside the
    // viewport the first point of the first line is left out.
    double sx = 0, sy = 0;
    guarded([&] { PX_draw3P::project_uv_point(f.range_u.start, f.range_v.start, sx, sy); });
    pen_x = sx + v.viewport_centre_x;
    pen_y = sy + v.viewport_centre_y;
    if (!PX_3D::inside_viewport(pen_x, pen_y))
        flags.eval_error = True;
    else
        flags.pen_hidden = PX_3D::point_visible(pen_x, pen_y) ? False : True;

    PX_draw3P::walk_grid(
        [&](float u) {
            // Each line starts with a move, neither drawn nor tested.
            guarded([&] { PX_draw3P::project_uv_point(u, f.range_v.start, sx, sy); });
            // If the projection raised, sx and sy still hold the last start that succeeded, and
            // the pen goes back there.
            pen_x = sx + v.viewport_centre_x;
            pen_y = sy + v.viewport_centre_y;
        },
        [&](float u, float p) {
            set_progress(progress.base + progress.increment * k);
            ++k;
            PX_draw3P::eval_point(u, p, x, y, z);
            // The point is dropped with the pen left where it was. After a fault pen_hidden makes
            // the next visible point start afresh; after a syntax failure alone, the next point is
            // joined straight across the gap.
            if (flags.eval_error) {
                flags.eval_error = False;
                return;
            }
            guarded([&] { PX_draw3P::horizon_draw_to_xyz(x, y, z); });
        });

    PX_3D::draw_3d_scales(true);
    tell_when_nothing_drawn();
}
