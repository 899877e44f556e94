// Lays out the nine entry frames of the entry form and fills their resolution lists.
#pragma once

#include <cstdint>

void layout_entry_frames();
// Fills the resolution list of the graph_type frame with lines 0 to n and
// selects line 0; resolution_texts then holds the same texts.
void fill_resolution_list(std::int16_t n);
