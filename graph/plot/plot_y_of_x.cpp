/*
 * Draws the curve y = f(x) in one run: trial point, range pre-pass, axes, curve and scales. The
 * pre-pass needs the step of the x range first, and leaves the y extent, the zoom centres and
 * y_limit for the steps after it. A superimposed graph skips the pre-pass and uses the extents and
 * limit the state already holds. Evaluations read x from plot_variables, so it must be stored
 * before each one.
 */
#include "graph/plot/plot_y_of_x.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/axes.h"
#include "graph/plot/evaluator.h"
#include "graph/plot/plot_2d_steps.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/plot/plotters.h"

#include <cmath>

namespace PX_draw2Y {

int eval_y_of_x(double x, double& y)
{
    plot_variables.x = static_cast<float>(x);
    const int status = plot_skeleton::evaluate_step(function_settings.function_text, y);
    if (status == PX_eval::eval_syntax_failure)
        status_flags.cancelled = PX_main::True;
    return status;
}

void range_pass_y_of_x(double margin)
{
    auto& f = function_settings;
    // For x from -5 to 5 the width is 10 and the limit 500.
    y_limit = math_constants.y_limit_factor * (f.range_x.end - f.range_x.start);
    plot_skeleton::running_extent ey{math_constants.tiny, math_constants.huge};
    const double increment = plot_2d_steps::progress_increment();
    double y = 0;
    plot_skeleton::for_each_parameter(f.range_x.start, f.range_x.end, f.range_x.step, [&](float p, int k) {
        plot_skeleton::set_progress(increment * k);
        status_flags.eval_error = PX_main::False;
        plot_variables.x = p;
        if (plot_skeleton::evaluate_prepass(f.function_text, y) > 0)
            return; // a fault: the point is skipped
        ey.take(y);
    });
    // Near a pole one huge value would stretch the extent until the rest of the curve looked flat:
    // with the limit at 500, a value of 1E+6 leaves the maximum at 500.
    if (ey.min < -y_limit)
        ey.min = -y_limit;
    if (ey.max > y_limit)
        ey.max = y_limit;
    plot_skeleton::set_extent(f.range_y, margin * ey.min, margin * ey.max);
    // The centres come last because they need range_y as set_extent left it, widened when the
    // function is constant.
    f.range_mid_x = plot_skeleton::centre_of(f.range_x.start, f.range_x.end);
    f.range_mid_y = plot_skeleton::centre_of(f.range_y.start, f.range_y.end);
}

} // namespace PX_draw2Y

void plot_y_of_x()
{
    using namespace plot_skeleton;
    using PX_draw2Y::eval_y_of_x;
    auto& f = function_settings;
    const plotter_exit exit;

    status_flags.eval_error = PX_main::False;
    show_progress();

    trial_in_range(1.1, f.range_x, [](double x) {
        double trial = 0;
        eval_y_of_x(x, trial);
    });
    if (trial_point_failed(error_in_function, 64))
        return;
    start_drawn_count();

    if (drawing_options.superimpose_on) {
        next_superimposed_colour();
    } else {
        plot_2d_steps::compute_step(f.range_x);
        PX_draw2Y::range_pass_y_of_x(1);
        first_graph_colour();
        if (drawing_options.axes_option != 2)
            guarded_step([&] { PX_main::draw_axes(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end); });
    }

    double x = f.range_x.start, y = 0;
    eval_y_of_x(x, y);
    plot_2d_steps::start_curve(x, y);

    plot_2d_steps::draw_curve(f.range_x, x, y, [&](float p, double& px, double& py) {
        px = p;
        eval_y_of_x(p, py);
        if (std::abs(py) > PX_draw2Y::y_limit)
            status_flags.eval_error = PX_main::True;
    });

    // Superimposed graphs raise graph_count above 1, so the scales are drawn only with the first
    // graph of a display.
    if (drawing_options.axes_option == 1 && plot_state.graph_count == 1) {
        float z = 0;
        guarded_step(
            [&] { PX_main::draw_scales(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end, z, z); });
    }
    tell_when_nothing_drawn();
}
