// The polar r = f(a) plotter's own parts: its evaluation routine and its
// range pre-pass.
#pragma once

namespace PX_draw2R {

// Evaluates the function at the angle a into r (r keeps its value after a
// fault); returns the evaluator's status.
int eval_r_of_a(double a, double& r);
void range_pass_polar_2d(double margin);

} // namespace PX_draw2R
