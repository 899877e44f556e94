// The store's links to the entry form and the plot command, handed over by
// the shell at start-up and kept with the service objects.
#pragma once

#include "graph/state/program_state.h"

#include <string>

namespace store_view {

using steps = PX_main::store_view_steps;

void hand_over(const steps& s);

// The snapshot step as handed over; false with the reason when none was taken.
bool capture_surface_image(std::string& why);

// The record labels stop naming record n (every record for 0): the current
// storage file no longer holds it.
void forget_record_labels(PX_main::Integer n);

} // namespace store_view
