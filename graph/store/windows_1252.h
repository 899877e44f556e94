// Conversion between the program's UTF-8 text and the one-byte Windows-1252
// code page in which storage files keep their texts.
#pragma once

#include <string>
#include <string_view>

// Characters the code page lacks (and broken UTF-8) become "?".
std::string to_windows_1252(std::string_view utf8);
std::string from_windows_1252(std::string_view bytes);
