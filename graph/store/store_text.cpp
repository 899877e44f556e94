#include "graph/store/store_text.h"

#include "platform/runtime/windows_1252.h"
#include "platform/runtime/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string trim_blanks(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

std::string trim_trailing_blanks(std::string_view s)
{
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::size_t character_count(std::string_view utf8)
{
    std::size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

bool fits_code_page(std::string_view utf8)
{
    // A character the code page lacks comes back as "?", broken UTF-8 likewise.
    return runtime::from_windows_1252(runtime::to_windows_1252(utf8)) == utf8;
}

namespace {

// What the range validation makes of a plain decimal: the evaluator reads it
// as a double, and the range keeps it as a single.
bool reads_back(const std::string& text, float v)
{
    double d = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::fixed);
    return ec == std::errc() && end == text.data() + text.size() && static_cast<float>(d) == v;
}

// v with that many significant digits, written out without an exponent and,
// like the usual form, without a "0" before the point (".00001").
std::string plain_decimal(float v, int digits)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    const std::string_view s(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
    const std::size_t e_at = s.find('e');
    if (e_at == std::string_view::npos)
        return runtime::single_text(v);
    std::string sign;
    std::string figures;
    for (const char c : s.substr(0, e_at)) {
        if (c == '-')
            sign = "-";
        else if (c != '.')
            figures += c;
    }
    const int exponent = std::atoi(std::string(s.substr(e_at + 1)).c_str());
    while (figures.size() > 1 && figures.back() == '0')
        figures.pop_back();
    if (figures == "0")
        return "0";
    // The decimal point stands this many figures after the first.
    const int point = exponent + 1;
    const int count = static_cast<int>(figures.size());
    if (point <= 0)
        return sign + "." + std::string(static_cast<std::size_t>(-point), '0') + figures;
    if (point >= count)
        return sign + figures + std::string(static_cast<std::size_t>(point - count), '0');
    return sign + figures.substr(0, static_cast<std::size_t>(point)) + "." +
           figures.substr(static_cast<std::size_t>(point));
}

} // namespace

std::string range_text(float v)
{
    const std::string usual = runtime::single_text(v);
    if (!std::isfinite(v))
        return usual;
    if (usual.find('E') == std::string::npos && reads_back(usual, v))
        return usual;
    // Nine significant digits always name a single exactly.
    for (int digits = 7; digits < 9; ++digits)
        if (std::string t = plain_decimal(v, digits); reads_back(t, v))
            return t;
    return plain_decimal(v, 9);
}
