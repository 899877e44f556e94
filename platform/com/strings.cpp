/*
 * Allocates length-prefixed UTF-16 strings and converts text between UTF-16, UTF-8 and
 * Windows-1252. A string pointer addresses the first character, with its byte length stored just
 * in front, so length, view and free all step back to that header. The converters replace what
 * they cannot represent and carry on, so they report no error.
 */
#include "platform/com/strings.h"

#include "platform/runtime/windows_1252.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace com {

namespace {

struct Header {
    std::uint32_t byte_length;
};

// Valid only for pointers made by bstr_alloc; for others it would read, or free, memory in front
// of the text.
Header* header_of(const char16_t* s) noexcept
{
    return reinterpret_cast<Header*>(const_cast<char*>(reinterpret_cast<const char*>(s)) - sizeof(Header));
}

bool is_high_surrogate(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

BSTR bstr_alloc(std::u16string_view text) noexcept
{
    std::size_t bytes = text.size() * sizeof(char16_t);
    // Keeps the byte count within the 32-bit header field and the block size below from
    // overflowing.
    if (bytes > 0x7FFFFFF0u)
        return nullptr;
    void* block = std::malloc(sizeof(Header) + bytes + sizeof(char16_t));
    if (!block)
        return nullptr;
    auto* header = static_cast<Header*>(block);
    // The length leaves out the terminator: "ab" takes a block of 4 + 4 + 2 bytes and stores 4.
    // Since the length is stored, zeros inside the text survive.
    header->byte_length = static_cast<std::uint32_t>(bytes);
    auto* s = reinterpret_cast<char16_t*>(header + 1);
    if (bytes)
        std::memcpy(s, text.data(), bytes);
    s[text.size()] = u'\0';
    return s;
}

void bstr_free(BSTR s) noexcept
{
    if (s)
        std::free(header_of(s));
}

std::uint32_t bstr_length(const char16_t* s) noexcept { return s ? header_of(s)->byte_length / sizeof(char16_t) : 0; }

std::u16string_view bstr_view(const char16_t* s) noexcept
{
    return s ? std::u16string_view(s, bstr_length(s)) : std::u16string_view();
}

std::string to_ansi(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // A surrogate pair is one character, so it gives one "?" and its second half is skipped.
        if (is_high_surrogate(c) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            out += '?';
            ++i;
            continue;
        }
        out += runtime::windows_1252_byte(c);
    }
    return out;
}

std::u16string from_ansi(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed.
        out += static_cast<char16_t>(runtime::windows_1252_character(static_cast<unsigned char>(ch)));
    }
    return out;
}

std::string to_utf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (is_high_surrogate(text[i]) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // written below as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (is_high_surrogate(text[i]) || is_low_surrogate(text[i])) {
            // A surrogate without its partner has no valid UTF-8 form.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string from_utf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The leading bits tell how many bytes follow; -1 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the text is malformed, and this test keeps the loop
        // below inside the text.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto t = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((t & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (t & 0x3F);
        }
        // Smallest character for each sequence length; a lower result is an overlong form, as C0
        // 80, which decodes to 0. ok is tested first because extra may be -1 and must not index
        // the array.
        constexpr std::array<char32_t, 4> least{0, 0x80, 0x800, 0x10000};
        if (ok && (c < least[static_cast<std::size_t>(extra)] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out += u'\uFFFD';
            // Only the first byte is given up, so decoding resumes at the next one: E2 41 gives
            // U+FFFD and then "A".
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

bool equal_no_case(std::u16string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    // Only A to Z are folded, so the result does not depend on a locale, and accented letters must
    // match exactly.
    auto fold = [](char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace com
