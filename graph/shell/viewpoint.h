// The 3D viewpoint: taking over the viewpoint form's values, the nine view
// coefficients the projection rotates with, and the sideways shift and turn
// of the two eyes of a stereo plot.
#pragma once

// Reads distance, angle and elevation from the viewpoint form's value labels
// into view_settings and recomputes view_matrix for the new angle.
void apply_viewpoint();

// Writes view_matrix for the view angle A (degrees) with the current
// view_elevation and view_distance.
void view_coefficients(double A);

// How far each eye's projection centre moves sideways (picture units) and
// how far each eye's view angle turns (degrees); both shrink as the viewpoint
// moves away, since a far scene needs less parallax.
double stereo_shift();
double stereo_turn();
