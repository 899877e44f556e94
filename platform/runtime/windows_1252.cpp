/*
 * Converts text between UTF-8 and one-byte Windows-1252. Towards bytes, next_code_point decodes
 * and moves the position on while windows_1252_byte picks the byte; the other way, each byte is
 * looked up and append_utf8 encodes it. Both directions share high_block, so a byte turned into
 * UTF-8 comes back as the same byte.
 */
#include "platform/runtime/windows_1252.h"

#include <array>
#include <cstdint>

namespace runtime {

namespace {

// The characters of the bytes 0x80 to 0x9F.
constexpr std::array<char32_t, 32> high_block = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough here, since the characters passed in come from single bytes and the
// table: 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next code point of utf8 from pos, or -1 for a broken sequence (pos
// then moves past its first byte).
long next_code_point(std::string_view s, std::size_t& pos)
{
    const auto b = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
        ++pos;
        return b;
    }
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        ++pos;
        return -1;
    }
    // The last continuation byte would lie past the end, so the sequence is cut off.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) {
        ++pos;
        return -1;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto n = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((n & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that did not fit is read again as a
            // start: E2 followed by "A" gives "?A".
            ++pos;
            return -1;
        }
        c = (c << 6) | (n & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return static_cast<long>(c);
}

} // namespace

char32_t windows_1252_character(unsigned char byte) noexcept
{
    return byte >= 0x80 && byte <= 0x9F ? high_block[byte - 0x80] : byte;
}

char windows_1252_byte(char32_t c) noexcept
{
    // These stand for themselves. 0x80 to 0x9F must go through the table instead: U+0081 is found
    // there, U+0080 is not and gives "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < high_block.size(); ++i)
        if (high_block[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

std::string to_windows_1252(std::string_view utf8)
{
    std::string out;
    // Enough for the whole result, as each output byte uses up at least one input byte.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const long c = next_code_point(utf8, pos);
        out += c < 0 ? '?' : windows_1252_byte(static_cast<char32_t>(c));
    }
    return out;
}

std::string from_windows_1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        append_utf8(out, windows_1252_character(static_cast<unsigned char>(b)));
    return out;
}

} // namespace runtime
