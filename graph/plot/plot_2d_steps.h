// Steps the three 2D plotters share: the parameter's step, where the curve
// starts, and the main loop that hands each point to the 2D pen.
#pragma once

#include "graph/state/program_state.h"

namespace plot_2d_steps {

// (end - start) / count_2d in single precision, as the range's third value.
void compute_step(PX_main::range_triple& range);

// The first point of a curve, at the range start: maps (x, y) as the graph
// kind maps it into the pen, marks it failed when it lands below 0 and puts
// the pen down only for a sound point.
void start_curve(double x, double y);

// The progress bar's increment per point: a half of the bar spread over the
// points of one curve.
double progress_increment();

// Runs the main loop over the parameter range: form(p, x, y) evaluates the
// point (leaving x and y as they were when an evaluation fails) and marks a
// point that is not to be joined; each point then goes to draw_to_2d under
// the error rule.
template <class Form>
void draw_curve(const PX_main::range_triple& range, double& x, double& y, Form&& form);

} // namespace plot_2d_steps

#include "graph/plot/PX_2D.h"
#include "graph/plot/plotter_skeleton.h"

namespace plot_2d_steps {

template <class Form>
void draw_curve(const PX_main::range_triple& range, double& x, double& y, Form&& form)
{
    const double increment = progress_increment();
    const double half = plot_state.progress_max / 2.0;
    plot_skeleton::for_each_parameter(range.start, range.end, range.step, [&](float p, int k) {
        plot_skeleton::set_progress(half + increment * k);
        form(p, x, y);
        plot_skeleton::guarded_step([&] { PX_2D::draw_to_2d(x, y); });
    });
}

} // namespace plot_2d_steps
