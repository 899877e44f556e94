#include "graph/plot/plotters.h"

// Not drawn yet: this graph kind's plotter is still to come.
void plot_polar_2d() {}
