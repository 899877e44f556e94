#include "graph/plot/plotters.h"

// Not drawn yet: this graph kind's plotter is still to come.
void plot_parametric_2d() {}
