// The parametric x/y = f(t) plotter's own parts: its two evaluation routines
// and its range pre-pass.
#pragma once

namespace PX_draw2P {

// Evaluate the first (x) and second (y) function at t into v (v keeps its
// value after a fault); return the evaluator's status.
int eval_x_of_t(double t, double& v);
int eval_y_of_t(double t, double& v);
void range_pass_parametric_2d(double margin);

} // namespace PX_draw2P
