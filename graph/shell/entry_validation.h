// Reading and checking the entry frame of the current graph kind into
// function_settings, with a "DATA ERROR" message for each fault.
#pragma once

#include <optional>
#include <string_view>

// Reads the frame of graph_type; sets `cancelled` on any fault.
void read_entry();
// The value of a range text, or none when it does not evaluate (a syntax
// failure, an arithmetic fault, or a value no Single can hold).
std::optional<double> eval_range(std::string_view text);
