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

// The list file's text for entries 1 to count, entry 1 written as default_entry.
std::string format_store_list(const std::vector<std::string>& entries, PX_main::Integer count,
                              PX_main::Integer selected, std::string_view default_entry);

// True when a path can stand in a quoted line of the list file.
bool path_fits_store_list(std::string_view path);
