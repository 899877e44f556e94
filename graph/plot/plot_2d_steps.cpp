/*
 * Prepares a 2D curve for the shared main loop: the parameter step, the pen's first position and
 * the progress added per point.
 */
#include "graph/plot/plot_2d_steps.h"

#include "graph/plot/plotter_skeleton.h"

namespace plot_2d_steps {

void compute_step(PX_main::range_triple& range)
{
    range.step = plot_skeleton::step_of(range, function_settings.count_2d);
}

void start_curve(double x, double y)
{
    plot_skeleton::guarded_step([&] {
        if (function_settings.graph_type == PX_main::polar_2d) {
            PX_2D::pen_x = PX_2D::map_x_2d(x, 1);
            PX_2D::pen_y = PX_2D::map_y_2d(y / view_settings.z_divisor, 1);
        } else {
            PX_2D::pen_x = PX_2D::map_x_2d(x, 0);
            PX_2D::pen_y = PX_2D::map_y_2d(y, 1);
        }
    });
    // Written as a negated >= so that a NaN position counts as failed too; a plain < 0 would let
    // it through.
    if (!(PX_2D::pen_x >= 0) || !(PX_2D::pen_y >= 0))
        status_flags.eval_error = PX_main::True;
    PX_2D::pen_down = status_flags.eval_error ? PX_main::False : PX_main::True;
}

// With progress_max 100 and count_2d 200 each point adds 0.25.
double progress_increment() { return plot_state.progress_max / (2.0 * function_settings.count_2d); }

} // namespace plot_2d_steps
