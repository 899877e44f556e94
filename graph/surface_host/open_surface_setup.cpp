#include "graph/surface_host/surface_setup.h"

// The surface view's set-up form is still to come.
void open_surface_setup() {}
