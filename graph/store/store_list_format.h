// The text of the list file "STR-DATA.txt": the count and the selected entry
// on line 1, then one quoted path per line, lines ended by CR LF.
#pragma once

#include "graph/state/program_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct store_list_contents {
    std::vector<std::string> entries; // 1-based: element 0 unused
    PX_main::Integer count = 0;
    PX_main::Integer selected = 0;
};

// The list as written, or none when it is not a sound list (no two numbers on
// line 1, a count below 1 or a selection outside it, a missing or unquoted
// entry). Line 1 may separate its numbers by blanks or a comma.
std::optional<store_list_contents> parse_store_list(std::string_view text);

// What can be kept of a list that is not sound: entry 1 (the default store,
// whatever its line holds) and every later line that reads as a quoted path,
// in order; the selected entry when its line is kept, else entry 1.
struct store_list_salvage {
    store_list_contents list;
    std::size_t dropped_lines = 0; // lines after line 2 that are no entry
    bool selection_lost = false;   // the current file is no longer the one selected
};
store_list_salvage salvage_store_list(std::string_view text);

// The list file's text for entries 1 to count, entry 1 written as default_entry.
std::string format_store_list(const std::vector<std::string>& entries, PX_main::Integer count,
                              PX_main::Integer selected, std::string_view default_entry);

// True when a path can stand in a quoted line of the list file.
bool path_fits_store_list(std::string_view path);
