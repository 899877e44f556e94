#include "zelvar/engine/format_number.h"

#include "zelvar/engine/undefined_value.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

// The C library's own reading, in the C locale, for a text outside the range of a
// double: it gives 0 (or the nearest tiny value) on underflow and infinity on overflow,
// where the locale-free reader only reports the range.
double ReadOutOfRange(std::string_view text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string copy(text);
    return cLocale ? strtod_l(copy.c_str(), nullptr, cLocale) : std::strtod(copy.c_str(), nullptr);
}

} // namespace

std::string FormatNumber(double x, int n)
{
    if (n < 1)
        n = 1;
    if (n > 19)
        n = 19;
    char buffer[64];
    std::string text;
    if (std::isnan(x)) {
        text = std::signbit(x) ? "-nan" : "nan";
    } else if (std::isinf(x)) {
        text = x < 0 ? "-inf" : "inf";
    } else {
        // to_chars in the general format is the C locale's %.ng, whatever the user's locale.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, n);
        text.assign(buffer, result.ptr);
    }
    for (char& c : text) // ASCII only, whatever the user's locale
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string FormatLiteral(double x)
{
    // The parser reads "E" as an operator that takes a (possibly negated) number, so
    // "1E+16" would not read back; infinities and NaN have no literal at all.
    if (!std::isfinite(x) || x == UndefinedValue)
        return "-1E300";
    std::string text = FormatNumber(x, 15);
    const auto e = text.find('E');
    if (e == std::string::npos)
        return text;
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-')
            sign = "-";
        exponent.erase(0, 1);
    }
    const auto first = exponent.find_first_not_of('0');
    exponent = first == std::string::npos ? "0" : exponent.substr(first);
    return text.substr(0, e + 1) + sign + exponent;
}

bool ReadNumber(std::string_view text, double& value)
{
    value = 0;
    if (text.empty())
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range && result.ptr == end)
        value = ReadOutOfRange(text);
    else if (result.ec != std::errc() || result.ptr != end)
        return false;
    return std::isfinite(value);
}

double LiteralValue(std::string_view text)
{
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        return ReadOutOfRange(std::string_view(begin, static_cast<size_t>(result.ptr - begin)));
    if (result.ec != std::errc())
        return 0;
    return value;
}
