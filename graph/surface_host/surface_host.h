// The side of graph that hosts the surface-plot control: switching surface
// mode, handing the function over and pasting snapshots into the drawing.
#pragma once

#include <cstdint>

// Switches surface mode on (on not 0) or off, and with it the surface form.
void set_surface_mode(std::int16_t on);
// Ends surface mode: clears the surface boxes and hides the paste groups.
void leave_surface_mode();
// Hands the function of the surface kind's frame to the control.
void send_function_to_control(std::int16_t kind);
// Paints a snapshot of the control into the drawing picture with its lower
// left corner at (x, y) in picture units.
void paste_surface_image(std::int16_t x, std::int16_t y);
