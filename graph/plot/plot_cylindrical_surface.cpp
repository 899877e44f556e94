/*
 * Draws the cylindrical surface through the shared plotter, spherical form off.
 */
#include "graph/plot/plot_polar_surfaces.h"
#include "graph/plot/plotters.h"

void plot_cylindrical_surface() { PX_draw3S::plot_surface(false); }
