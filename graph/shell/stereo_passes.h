// The two-pass plots of the stereo types: a stereo pair side by side and a
// red/blue picture drawn over itself.
#pragma once

void plot_stereo_pair();
void plot_anaglyph();
