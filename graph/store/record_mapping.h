// How a stored record and the function being plotted correspond, by graph
// kind: which texts and ranges each kind keeps, and the point counts a
// resolution gives.
#pragma once

#include "graph/state/program_state.h"
#include "graph/store/store_record.h"

#include <utility>

store_record record_from_settings(const PX_main::function_settings_t& f);
void settings_from_record(const store_record& r, PX_main::function_settings_t& f);

// The first and second range of a kind; the second is nullptr where the kind has none.
std::pair<const PX_main::range_triple*, const PX_main::range_triple*> kind_ranges(const PX_main::function_settings_t& f,
                                                                                  PX_main::Integer kind);

// The function boxes of a kind (one to three) and the entry of
// function_prefixes ("z = ", "x = " ...) that box i, from 0, starts with.
int function_box_count(PX_main::Integer kind);
int function_prefix_index(PX_main::Integer kind, int box);
// That entry, the usual one while the tables are not set.
std::string function_prefix(int index);
