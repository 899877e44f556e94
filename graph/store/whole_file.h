// Small text files read and written whole: reading is bounded, and a file is
// replaced through a temporary file and a rename, so a failed write leaves
// the old file as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class read_outcome { read, missing, failed };

read_outcome read_whole_file(const std::string& path, std::size_t limit, std::string& text, std::string& error);
bool replace_file(const std::string& path, std::string_view text, std::string& error);
