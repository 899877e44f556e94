/*
 * Draws the cylindrical line through the shared line plotter's polar form.
 */
#include "graph/plot/plot_3d_lines.h"
#include "graph/plot/plotters.h"

void plot_cylindrical_line() { PX_draw3L::plot_line(true); }
