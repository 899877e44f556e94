// Small text files read whole, bounded; they are written whole by
// runtime::replace_file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class read_outcome { read, missing, failed };

read_outcome read_whole_file(const std::string& path, std::size_t limit, std::string& text, std::string& error);
