#include "graph/surface_host/surface_host.h"

// The hand-over to the surface-plot control comes with its hosting.
void send_function_to_control(std::int16_t) {}
