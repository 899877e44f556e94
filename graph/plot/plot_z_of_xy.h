// The z = f(x,y) plotter's evaluation: the function at one grid point.
#pragma once

#include <optional>

namespace PX_draw3Z {

// Stores x and y in the plotting variables and evaluates function_text: the
// value, or none when the text does not evaluate; an arithmetic fault is
// raised to the caller.
std::optional<double> eval_z_of_xy(double x, double y);

} // namespace PX_draw3Z
