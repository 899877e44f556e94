#include "graph/surface_host/surface_host.h"

// Snapshots come with the surface-plot hosting; until then a corner button
// paints nothing.
void paste_surface_image(std::int16_t, std::int16_t) {}
