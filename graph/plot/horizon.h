// The floating horizon of the hidden-line plotters: per picture column the
// highest and lowest picture y of the visible points drawn so far, the test
// that hides a point falling between them, and the draw step it drives.
#pragma once

#include "graph/state/program_state.h"

#include <array>
#include <cstdint>
#include <vector>

namespace PX_3D {

enum horizon_row : int { horizon_upper = 0, horizon_lower = 1 };

// horizon[row][column], columns 0 to picture_extent, kept with the state of
// the plot in progress.
inline constexpr std::array<std::vector<float>, 2>& horizon = plot_state.horizon;
// The width of the visibility test in columns: the neighbouring grid points'
// bands lie up to this many columns to the right.
inline constexpr float& column_step = plot_state.column_step;

// Makes the horizon anew: every upper value tiny, every lower value huge, so
// nothing is hidden until a column has received a point.
void reset_horizon();

// False when (sx, sy) lies strictly inside the band of one of the columns
// sx .. sx + column_step.
bool point_visible(double sx, double sy);

// Moves the pen to the projected point (sx, sy) plus the viewport centre,
// drawing the segment to it when the point is inside the viewport and not
// hidden, and raising the column's horizon to take it in.
void horizon_draw_to(std::int16_t sx, std::int16_t sy);
// The same for a picture position (X, Y), the viewport centre already added:
// the step of the draw routines that keep their projections unrounded.
void horizon_draw_at(double X, double Y);

} // namespace PX_3D
