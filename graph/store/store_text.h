// Small text rules of the store: blanks-only trimming, as stored texts are
// padded with blanks, counting characters rather than bytes, and the texts
// a load writes into the entry form's number boxes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string trim_blanks(std::string_view s);
// Without the blanks at its end (a stored text's padding).
std::string trim_trailing_blanks(std::string_view s);
std::size_t character_count(std::string_view utf8);
// True when every character has a place in the one-byte code page that
// storage files keep their texts in.
bool fits_code_page(std::string_view utf8);

// A range value as plain decimals, which the expression evaluator (it knows
// no exponent) reads back to the same single: the usual seven-digit form when
// that reads back, else as many digits as it takes, never "1E-05".
std::string range_text(float v);
