/*
 * Plots r as a function of the angle a by turning each radius into x = r cos a and y = r sin a for
 * the shared 2D steps. A trial point comes first; a first graph then gets its step, a sweep for
 * the largest coordinate, and axes or scales. The curve is drawn last, so it lies over them.
 */
#include "graph/plot/plot_polar_2d.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/axes.h"
#include "graph/plot/evaluator.h"
#include "graph/plot/plot_2d_steps.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/plot/plotters.h"

#include <cmath>

namespace PX_draw2R {

int eval_r_of_a(double a, double& r)
{
    plot_variables.a = static_cast<float>(a);
    return plot_skeleton::evaluate_step(function_settings.function_text, r);
}

void range_pass_polar_2d(double margin)
{
    auto& f = function_settings;
    // One maximum serves both |x| and |y|, which gives the two axes the same extent.
    float m = math_constants.tiny;
    const double increment = plot_2d_steps::progress_increment();
    double r = 0;
    plot_skeleton::for_each_parameter(f.range_a.start, f.range_a.end, f.range_a.step, [&](float p, int k) {
        plot_skeleton::set_progress(increment * k);
        status_flags.eval_error = PX_main::False;
        plot_variables.a = p;
        if (plot_skeleton::evaluate_prepass(f.function_text, r) > 0)
            return; // a fault: the point is skipped
        // The absolute value makes negative radii count: r = -2 at angle 0 gives 2.
        const auto x = static_cast<float>(std::abs(std::cos(static_cast<double>(p)) * r));
        const auto y = static_cast<float>(std::abs(std::sin(static_cast<double>(p)) * r));
        if (x > m)
            m = x;
        if (y > m)
            m = y;
    });
    // With m = 2 and a margin of 1.4 both extents run from -2.8 to 2.8, which keeps the origin in
    // the middle and agrees with the zero midpoints below.
    plot_skeleton::set_extent(f.range_x, -margin * m, margin * m);
    plot_skeleton::set_extent(f.range_y, -margin * m, margin * m);
    f.range_mid_x = 0;
    f.range_mid_y = 0;
}

} // namespace PX_draw2R

void plot_polar_2d()
{
    using namespace plot_skeleton;
    using PX_draw2R::eval_r_of_a;
    auto& f = function_settings;
    const plotter_exit exit;

    status_flags.eval_error = PX_main::False;
    show_progress();

    trial_in_range(0.1, f.range_a, [](double a) {
        double trial = 0;
        eval_r_of_a(a, trial);
    });
    if (trial_point_failed(error_in_function, 64))
        return;
    start_drawn_count();

    if (drawing_options.superimpose_on) {
        next_superimposed_colour();
    } else {
        plot_2d_steps::compute_step(f.range_a);
        PX_draw2R::range_pass_polar_2d(1.4);
        first_graph_colour();
        float z = 0;
        // Option 0 draws the axes and option 1 the scales. A superimposed graph draws neither.
        if (drawing_options.axes_option == 0)
            guarded_step([&] { PX_main::draw_axes(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end); });
        else if (drawing_options.axes_option == 1)
            guarded_step(
                [&] { PX_main::draw_scales(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end, z, z); });
    }

    // Declared outside the loop because eval_r_of_a leaves r alone on a fault: the point is then
    // formed from the last radius at the new angle.
    double r = 0;
    const double a0 = f.range_a.start;
    eval_r_of_a(a0, r);
    double x = std::cos(a0) * r, y = std::sin(a0) * r;
    plot_2d_steps::start_curve(x, y);

    plot_2d_steps::draw_curve(f.range_a, x, y, [&](float p, double& px, double& py) {
        eval_r_of_a(p, r);
        px = std::cos(static_cast<double>(p)) * r;
        py = std::sin(static_cast<double>(p)) * r;
    });
    tell_when_nothing_drawn();
}
