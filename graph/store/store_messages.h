// The store's way to the program's message boxes, and the texts of the
// faults of files it cannot use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A message with one OK button.
void store_message(std::string_view text, int icon, std::string_view title);
// A question; the answer code of the button pressed (CANCEL when no box can show).
std::int16_t store_question(std::string_view text, int buttons, int icon, std::string_view title);

// A storage or list file that could not be used: "The storage file <path>
// <problem>." and what was not done, titled "STORAGE FILE ERROR".
void report_file_fault(std::string_view what, const std::string& path, const std::string& problem,
                       std::string_view consequence);

inline constexpr std::string_view file_fault_title = "STORAGE FILE ERROR";
