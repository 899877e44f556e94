#include "graph/shell/stereo_passes.h"

// The two-pass plots are still to come.
void plot_stereo_pair() {}
void plot_anaglyph() {}
