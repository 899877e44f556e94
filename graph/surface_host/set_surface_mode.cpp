#include "graph/surface_host/surface_host.h"

// Surface mode comes with the surface-plot hosting; until then the boxes only
// record their state.
void set_surface_mode(std::int16_t) {}
