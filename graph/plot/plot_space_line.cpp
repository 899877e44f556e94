#include "graph/plot/plot_3d_lines.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/axes.h"
#include "graph/plot/evaluator.h"
#include "graph/plot/plot_3d_steps.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/plot/plotters.h"
#include "graph/plot/projection_3d.h"
#include "graph/state/program_state.h"

#include <cmath>

namespace PX_draw3L {

namespace {

// The part of the progress bar the pre-pass fills.
constexpr double prepass_share = 0.51;

inline int eval_text(int n, double t, double& value)
{
    plot_variables.t = static_cast<float>(t);
    return plot_skeleton::evaluate_step(function_settings.function_texts[static_cast<std::size_t>(n)], value);
}

// The three functions at t: f1, f2 and f3 keep their last values where an
// evaluation faults (eval_error is then set).
inline void eval_functions(double t, double& f1, double& f2, double& f3)
{
    eval_text(0, t, f1);
    eval_text(1, t, f2);
    eval_text(2, t, f3);
}

// The point of the three values: (f1, f2, f3), or (f1 cos f2, f1 sin f2, f3).
inline void form_point(bool polar, double f1, double f2, double f3, double& x, double& y, double& z)
{
    if (polar) {
        x = f1 * std::cos(f2);
        y = f1 * std::sin(f2);
    } else {
        x = f1;
        y = f2;
    }
    z = f3;
}

void range_pass(bool polar, double margin)
{
    auto& f = function_settings;
    const double increment = PX_3D::share_progress(prepass_share, f.count_1).prepass_increment;
    plot_skeleton::running_extent ex{math_constants.tiny, math_constants.huge};
    plot_skeleton::running_extent ey = ex, ez = ex;
    double f1 = 0, f2 = 0, f3 = 0;
    plot_skeleton::for_each_parameter(f.range_t.start, f.range_t.end, f.range_t.step, [&](float t, int k) {
        plot_skeleton::set_progress(increment * k);
        status_flags.eval_error = PX_main::False;
        plot_variables.t = t;
        // A faulting value keeps the last point's.
        plot_skeleton::evaluate_prepass(f.function_texts[0], f1);
        plot_skeleton::evaluate_prepass(f.function_texts[1], f2);
        plot_skeleton::evaluate_prepass(f.function_texts[2], f3);
        double x, y, z;
        form_point(polar, f1, f2, f3, x, y, z);
        ex.take(x);
        ey.take(y);
        ez.take(z);
    });
    plot_skeleton::set_extent(f.range_x, margin * ex.min, margin * ex.max);
    plot_skeleton::set_extent(f.range_y, margin * ey.min, margin * ey.max);
    plot_skeleton::set_extent(f.range_z, margin * ez.min, margin * ez.max);
}

} // namespace

int eval_x_of_t(double t, double& value) { return eval_text(0, t, value); }
int eval_r_of_t(double t, double& value) { return eval_text(0, t, value); }
int eval_y_of_t(double t, double& value) { return eval_text(1, t, value); }
int eval_a_of_t(double t, double& value) { return eval_text(1, t, value); }
int eval_z_of_t(double t, double& value) { return eval_text(2, t, value); }

void range_pass_space_line(double margin) { range_pass(false, margin); }
void range_pass_cylindrical_line(double margin) { range_pass(true, margin); }

void plot_line(bool polar)
{
    using namespace plot_skeleton;
    using PX_2D::pen_x;
    using PX_2D::pen_y;
    using PX_main::False;
    using PX_main::True;
    auto& f = function_settings;
    auto& v = view_settings;
    auto& flags = status_flags;
    const plotter_exit exit;
    const PX_3D::copy_pen_at_exit copy_pen;

    flags.eval_error = False;
    f.range_mid_x = f.range_mid_y = f.range_mid_z = 0;
    show_progress();

    double f1 = 0, f2 = 0, f3 = 0;
    trial_in_range(0.95, f.range_t, [&](double t) { eval_functions(t, f1, f2, f3); });
    if (trial_point_failed(error_in_functions, 64))
        return;
    start_drawn_count();

    if (drawing_options.superimpose_on) {
        next_superimposed_colour();
    } else {
        f.range_t.step = step_of(f.range_t, f.count_1);
        if (!PX_3D::second_eye())
            range_pass(polar, 2);
        PX_3D::first_graph_axes(false);
    }
    PX_3D::take_pass_pen();
    const PX_3D::share_progress progress(prepass_share, f.count_1);

    // The start point, unrounded: the loop's first point is the same t, so a
    // start inside the viewport draws a segment of nearly no length there.
    double x = 0, y = 0, z = 0;
    eval_functions(f.range_t.start, f1, f2, f3);
    form_point(polar, f1, f2, f3, x, y, z);
    guarded_step([&] {
        double px, py;
        PX_3D::project_point(PX_3D::normalise_x(x, 0), PX_3D::normalise_y(y, 0), PX_3D::normalise_z(z, 1), px, py);
        pen_x = px + v.viewport_centre_x;
        pen_y = py + v.viewport_centre_y;
    });
    if (!PX_3D::inside_viewport(pen_x, pen_y))
        flags.eval_error = True;

    for_each_parameter(f.range_t.start, f.range_t.end, f.range_t.step, [&](float t, int k) {
        set_progress(progress.base + progress.increment * k);
        eval_functions(t, f1, f2, f3);
        form_point(polar, f1, f2, f3, x, y, z);
        // A failing point is left out and the pen stays: the next good point
        // is joined to the last one drawn.
        if (flags.eval_error) {
            flags.eval_error = False;
            return;
        }
        guarded_step([&] { PX_3D::draw_to_3d(x, y, z); });
    });

    PX_3D::draw_3d_scales(false);
    tell_when_nothing_drawn();
}

} // namespace PX_draw3L

void plot_space_line() { PX_draw3L::plot_line(false); }
