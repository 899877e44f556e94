// Putting a function loaded from the store into the entry form and drawing it.
#pragma once

#include "graph/state/program_state.h"

void show_record();
void show_record_superimposed();
// The record labels after a save made the loaded function a new record.
void show_saved_record();
// Empties the record labels that name record n (0: every record).
void clear_record_labels(PX_main::Integer n);
// Gives the store these steps and the plot command for its loads.
void hand_store_view_steps();
