// The Windows-1252 code page, the one-byte text of storage files and of the
// ANSI side of components, and its conversion to and from the program's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// The character of a byte. The five bytes the code page leaves unused keep
// their own value, so that any text survives a round trip.
char32_t windows_1252_character(unsigned char byte) noexcept;
// The byte of a character; "?" for one the code page lacks.
char windows_1252_byte(char32_t c) noexcept;

// Characters the code page lacks (and broken UTF-8) become "?".
std::string to_windows_1252(std::string_view utf8);
std::string from_windows_1252(std::string_view bytes);

} // namespace runtime
