// The store's way to the program's message boxes, and the texts of the
// faults of files it cannot use.
#pragma once

#include "graph/store/storage_file.h"

#include <cstdint>
#include <string>
#include <string_view>

// A message with one OK button.
void store_message(std::string_view text, int icon, std::string_view title);
// A question; the answer code of the button pressed (CANCEL when no box can show).
std::int16_t store_question(std::string_view text, int buttons, int icon, std::string_view title);

// "<what> <path> <problem>." and, after a blank line, what was not done.
std::string file_fault_text(std::string_view what, const std::string& path, const std::string& problem,
                            std::string_view consequence);

// A storage or list file that could not be used: "The storage file <path>
// <problem>." and what was not done, titled "STORAGE FILE ERROR".
void report_file_fault(std::string_view what, const std::string& path, const std::string& problem,
                       std::string_view consequence);

// The damaged records of a storage file, named in one message: they are left
// out and never written over, and the file's other functions stay usable.
void report_damaged_records(const std::string& path, const std::vector<damaged_record>& damaged);

inline constexpr std::string_view file_fault_title = "STORAGE FILE ERROR";
