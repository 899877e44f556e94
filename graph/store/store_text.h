// Small text rules of the store: blanks-only trimming, as stored texts are
// padded with blanks, and counting characters rather than bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string trim_blanks(std::string_view s);
std::size_t character_count(std::string_view utf8);
