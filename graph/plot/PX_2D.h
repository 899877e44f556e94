// The 2D mapping and pen: world points of a 2D graph placed in the drawing
// picture's viewport and drawn as a polyline by a pen that remembers where it
// last was. Also the zoom about the range centre that the factor gives.
#pragma once

#include "graph/state/program_state.h"

#include <cstdint>

namespace PX_2D {

// The pen: picture position of the last point handed to draw_to_2d, whether
// the next accepted point is joined to it, and the colour of the lines (a
// packed RGB value, shared with the 3D plotters' draw steps). It is kept with
// the state of the plot in progress.
inline constexpr double& pen_x = plot_state.pen_x;
inline constexpr double& pen_y = plot_state.pen_y;
inline constexpr std::int16_t& pen_down = plot_state.pen_down; // a flag: -1 True, 0 False
inline constexpr double& pen_colour = plot_state.pen_colour;

// viewport_left + N * (w - x start) / (x end - x start), w = v in mode 0 and
// scale_x(v) in mode 1. An empty x window raises division by zero (error 11).
double map_x_2d(double v, int mode);
// The same in y, from viewport_top (the low edge: picture y points up).
double map_y_2d(double v, int mode);

// Maps the point as its graph kind does and draws to it: joined from the pen
// when the pen is down and the point lies in the viewport (edges included),
// not joined when eval_error marks it (the mark is then used up). The pen
// moves to the mapped point in every case.
void draw_to_2d(double x, double y);

} // namespace PX_2D

namespace PX_main {

// The entry form's factor as a zoom about the range centre:
// range_mid_x - (range_mid_x - v) * plot_factor, and the same in y.
double scale_x(double v);
double scale_y(double v);

} // namespace PX_main
