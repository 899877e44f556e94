// The nine plotters, one per graph kind. Each draws one graph on the drawing
// picture from the global sets and leaves its state there.
#pragma once

void plot_z_of_xy();
void plot_parametric_surface();
void plot_space_line();
void plot_spherical_surface();
void plot_cylindrical_line();
void plot_cylindrical_surface();
void plot_y_of_x();
void plot_polar_2d();
void plot_parametric_2d();
