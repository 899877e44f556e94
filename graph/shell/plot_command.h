// The plot command: one or two drawing passes of the current entry frame, the
// square of the picture a pass draws into, and clearing the drawing picture.
#pragma once

#include <cstdint>

// The command itself: hands the function to the surface control in surface
// mode, otherwise chooses the picture share and stereo road and draws.
void plot_graph();
// One drawing pass; `cancelled` tells the caller whether it stopped.
void plot_one();
// Mode 0: the full viewport (side ignored); mode 1: the half viewport on side
// 0 (left) or 1 (right); any other mode changes nothing.
void set_viewport(std::int16_t mode, std::int16_t side);
// Empties the drawing picture.
void clear_picture();
