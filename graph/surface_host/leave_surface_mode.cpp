#include "graph/surface_host/surface_host.h"

// Nothing to leave until surface mode can be entered.
void leave_surface_mode() {}
