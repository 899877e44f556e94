// The y = f(x) plotter's own parts: its evaluation routine, its range
// pre-pass and the limit beyond which a value is not joined.
#pragma once

#include "graph/state/program_state.h"

namespace PX_draw2Y {

// 50 times the width of the x range, set by the pre-pass; a value beyond it
// in size is not joined. Kept with the state of the plot in progress.
inline constexpr float& y_limit = plot_state.y_limit;

// Evaluates the function at x into y (y keeps its value after a fault);
// a syntax failure also sets cancelled. Returns the evaluator's status.
int eval_y_of_x(double x, double& y);
void range_pass_y_of_x(double margin);

} // namespace PX_draw2Y
