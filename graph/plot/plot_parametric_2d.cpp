/*
 * Plots a curve whose x and y are both functions of t. A trial point is evaluated first and ends
 * the plot if it fails. A first graph then gets its step, a sweep for the extents and its axes,
 * while a superimposed one only changes colour. Last, the pen is set at the start of the range and
 * the main loop draws the curve.
 */
#include "graph/plot/plot_parametric_2d.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/axes.h"
#include "graph/plot/evaluator.h"
#include "graph/plot/plot_2d_steps.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/plot/plotters.h"

namespace PX_draw2P {

int eval_x_of_t(double t, double& v)
{
    plot_variables.t = static_cast<float>(t);
    return plot_skeleton::evaluate_step(function_settings.function_texts[0], v);
}

int eval_y_of_t(double t, double& v)
{
    plot_variables.t = static_cast<float>(t);
    return plot_skeleton::evaluate_step(function_settings.function_texts[1], v);
}

void range_pass_parametric_2d(double margin)
{
    auto& f = function_settings;
    plot_skeleton::running_extent ex{math_constants.tiny, math_constants.huge};
    plot_skeleton::running_extent ey{math_constants.tiny, math_constants.huge};
    const double increment = plot_2d_steps::progress_increment();
    double x = 0, y = 0;
    plot_skeleton::for_each_parameter(f.range_t.start, f.range_t.end, f.range_t.step, [&](float p, int k) {
        plot_skeleton::set_progress(increment * k);
        status_flags.eval_error = PX_main::False;
        plot_variables.t = p;
        // A failing coordinate keeps its last value, which changes neither extent.
        if (plot_skeleton::evaluate_prepass(f.function_texts[0], x) <= 0)
            ex.take(x);
        // Evaluated even when x has failed, so a point with one good coordinate still widens that
        // coordinate's extent.
        if (plot_skeleton::evaluate_prepass(f.function_texts[1], y) <= 0)
            ey.take(y);
    });
    plot_skeleton::set_extent(f.range_x, margin * ex.min, margin * ex.max);
    plot_skeleton::set_extent(f.range_y, margin * ey.min, margin * ey.max);
    // The midpoints are taken from the stored extents, so they have to follow set_extent.
    f.range_mid_x = plot_skeleton::centre_of(f.range_x.start, f.range_x.end);
    f.range_mid_y = plot_skeleton::centre_of(f.range_y.start, f.range_y.end);
}

} // namespace PX_draw2P

void plot_parametric_2d()
{
    using namespace plot_skeleton;
    using PX_draw2P::eval_x_of_t;
    using PX_draw2P::eval_y_of_t;
    auto& f = function_settings;
    const plotter_exit exit;

    status_flags.eval_error = PX_main::False;
    show_progress();

    trial_in_range(0.9, f.range_t, [](double t) {
        double trial_x = 0, trial_y = 0;
        eval_x_of_t(t, trial_x);
        eval_y_of_t(t, trial_y);
    });
    if (trial_point_failed(error_in_functions, 64))
        return;
    start_drawn_count();

    if (drawing_options.superimpose_on) {
        // The step and extents stay as function_settings holds them, which puts this curve on the
        // scale already in use.
        next_superimposed_colour();
    } else {
        // Has to precede the range pass, which walks the range by this step.
        plot_2d_steps::compute_step(f.range_t);
        PX_draw2P::range_pass_parametric_2d(1);
        first_graph_colour();
        if (drawing_options.axes_option != 2)
            guarded_step([&] { PX_main::draw_axes(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end); });
    }

    // A coordinate that faults at the start of the range stays 0, because the evaluation leaves it
    // alone.
    double x = 0, y = 0;
    eval_x_of_t(f.range_t.start, x);
    eval_y_of_t(f.range_t.start, y);
    plot_2d_steps::start_curve(x, y);

    plot_2d_steps::draw_curve(f.range_t, x, y, [&](float p, double& px, double& py) {
        eval_x_of_t(p, px);
        eval_y_of_t(p, py);
    });

    if (drawing_options.axes_option == 1) {
        // A plane curve has no z extent, so both z ends are passed as 0.
        float z = 0;
        guarded_step(
            [&] { PX_main::draw_scales(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end, z, z); });
    }
    tell_when_nothing_drawn();
}
