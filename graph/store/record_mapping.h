// How a stored record and the function being plotted correspond, by graph
// kind: which texts and ranges each kind keeps, and the point counts a
// resolution gives.
#pragma once

#include "graph/state/program_state.h"
#include "graph/store/store_record.h"

store_record record_from_settings(const PX_main::function_settings_t& f);
void settings_from_record(const store_record& r, PX_main::function_settings_t& f);
