// Axes, tick marks and scale labels of every graph kind: plain axes with
// their letters, the scales of "Scaled axes", the polar scale, and the tick
// rule that picks a round spacing and the labels' number format.
#pragma once

#include "graph/state/program_state.h"

#include <string>
#include <string_view>

namespace PX_main {

// The number format of the scale labels, written by tick_step: "0" for whole
// numbers, else "0." followed by the decimals. Kept with the state of the plot
// in progress.
inline constexpr std::string& label_format = plot_state.label_format;

// ln v / ln 10 and ln v / ln 2; a value of 0 or less raises an invalid call
// (error 5), as the language's logarithm does.
double log10(double v);
double log2(double v);

// A round tick spacing for count steps over start..end: writes the first and
// last tick, the step and label_format. mode 1 divides the step by the zoom.
void tick_step(double start, double end, double& first, double& last, double& step, int count, int mode);

// v written with label_format, independent of the locale.
std::string format_label(double v);

// Sets draw mode 11, moves the current point by (dx, dy), puts the draw mode
// back to draw_mode, sets the fore colour and prints the text there.
void draw_label(std::string_view text, double dx, double dy, double colour);

// Plain axes of the current graph_type.
void draw_axes(float& x_start, float& x_end, float& y_start, float& y_end);
// Ticks and labels of the current graph_type; the 2D kinds pass 0 for z.
void draw_scales(float& x_start, float& x_end, float& y_start, float& y_end, float& z_start, float& z_end);

} // namespace PX_main
