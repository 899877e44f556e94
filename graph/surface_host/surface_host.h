// The side of graph that hosts the surface-plot control: switching surface
// mode, handing the function over and pasting snapshots into the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Switches surface mode on (on not 0) or off, and with it the surface form.
void set_surface_mode(std::int16_t on);
// Disables the options that do not apply to surface plots, resets the
// control's view and shows the surface form with an empty surface.
void enter_surface_mode();
// Ends surface mode: clears the surface boxes, enables the options again and
// hides the paste groups.
void leave_surface_mode();
// Shows or hides the paste group of a surface kind's entry frame.
void show_paste_buttons(bool visible, std::int16_t kind);
// Puts the control's view box and its mirror back to -5..5 on both axes.
void reset_view();

// The function text in the control's syntax: the part right of the first "="
// in lower case, with the whole names a, sqr, exp, atn (and x for a surface
// of revolution, kind 1) rewritten; log becomes ln, graph's log being natural.
// The exponent of a number (1e9, 2.5E-3) goes over as the control's "E".
std::string rewrite_surface_function(std::string_view text, std::int16_t kind);
// Hands the function of the surface kind's frame to the control.
void send_function_to_control(std::int16_t kind);

// Takes a snapshot of the control into the surface form's snapshot picture;
// false when no fresh snapshot was loaded, after telling the user why.
bool capture_surface_image();
// The same without a word: on failure why says what went wrong.
bool take_surface_snapshot(std::string& why);
// Paints a snapshot of the control into the drawing picture with its lower
// left corner at (x, y) in picture units.
void paste_surface_image(std::int16_t x, std::int16_t y);
