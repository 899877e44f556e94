#include "platform/runtime/number_text.h"

#include "platform/runtime/runtime_error.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace runtime {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of a sign, digits, point and exponent already checked for form.
// from_chars knows nothing of locales, but takes neither "+" nor "D", so the
// text is rebuilt in its spelling first.
double read_decimal(std::string_view mantissa, bool negative, long long exponent, bool has_exponent)
{
    std::string text(mantissa);
    if (has_exponent) {
        text += 'e';
        text += std::to_string(exponent);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small; the decimal exponent of the first significant
        // digit tells which. Too small reads as 0, as it would print.
        long long magnitude = 0;
        bool seen_point = false, seen_digit = false;
        for (char c : mantissa) {
            if (c == '.') {
                seen_point = true;
                continue;
            }
            if (!seen_digit && c == '0') {
                if (seen_point)
                    --magnitude;
                continue;
            }
            seen_digit = true;
            if (!seen_point)
                ++magnitude;
        }
        if (seen_digit && magnitude + exponent > 0)
            raise(err_overflow);
        value = 0;
    } else if (ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

// Exponent digits, saturated far beyond any exponent a Double can take.
long long read_exponent_digits(std::string_view digits)
{
    long long e = 0;
    for (char c : digits)
        if (e < 100000000)
            e = e * 10 + (c - '0');
    return e;
}

// %g-style text with the program's spelling: upper-case "E" with a sign and at
// least two exponent digits, no "0" before the point, no sign on zero.
std::string general_text(double v, int digits)
{
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v < 0 ? "-Infinity" : "Infinity";
    if (v == 0)
        return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string text(buf, res.ptr);
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    const std::size_t lead = text[0] == '-' ? 1 : 0;
    if (text.size() > lead + 1 && text[lead] == '0' && text[lead + 1] == '.')
        text.erase(lead, 1);
    return text;
}

} // namespace

double leading_number(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < n && is_digit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    const std::string_view mantissa = text.substr(start, i - start);

    // An exponent counts only when digits follow it: "2e" is 2.
    long long exponent = 0;
    bool has_exponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        bool exp_negative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            exp_negative = text[j] == '-';
            ++j;
        }
        const std::size_t exp_start = j;
        while (j < n && is_digit(text[j]))
            ++j;
        if (j > exp_start) {
            has_exponent = true;
            exponent = read_exponent_digits(text.substr(exp_start, j - exp_start));
            if (exp_negative)
                exponent = -exponent;
        }
    }
    return read_decimal(mantissa, negative, exponent, has_exponent);
}

std::string single_text(float v) { return general_text(v, 7); }

std::string double_text(double v) { return general_text(v, 15); }

std::string str_single(float v)
{
    std::string text = single_text(v);
    return text[0] == '-' ? text : ' ' + text;
}

std::string str_double(double v)
{
    std::string text = double_text(v);
    return text[0] == '-' ? text : ' ' + text;
}

std::string fixed_text(double v, int decimals)
{
    if (!std::isfinite(v))
        return double_text(v);
    if (decimals < 0)
        decimals = 0;
    const bool negative = v < 0;
    const double magnitude = std::fabs(v);

    // Round the 15-digit decimal value, not the binary one, so 2.345 gives
    // 2.35 as a user reading 2.345 expects.
    std::string digits; // significant digits, the first at 10^exp10
    int exp10 = 0;
    if (magnitude != 0) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
        const std::string_view sci(buf, res.ptr - buf);
        const std::size_t e = sci.find('e');
        for (char c : sci.substr(0, e))
            if (c != '.')
                digits += c;
        exp10 = std::atoi(std::string(sci.substr(e + 1)).c_str());
    }

    // Keep the digits down to 10^-decimals.
    const long keep = static_cast<long>(exp10) + 1 + decimals;
    if (keep <= 0) {
        const bool up = keep == 0 && !digits.empty() && digits[0] >= '5';
        digits = up ? "1" : "";
        if (up)
            exp10 += 1;
    } else if (keep < static_cast<long>(digits.size())) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            long k = keep - 1;
            while (k >= 0 && digits[k] == '9')
                digits[k--] = '0';
            if (k >= 0) {
                ++digits[k];
            } else {
                digits.insert(digits.begin(), '1');
                exp10 += 1;
            }
        }
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;

    // digit at position p (from the left of `digits`) stands for 10^(exp10 - p)
    auto digit_at = [&](long power) -> char {
        const long p = exp10 - power;
        return (p >= 0 && p < static_cast<long>(digits.size())) ? digits[p] : '0';
    };
    std::string text;
    if (negative && !zero)
        text += '-';
    for (long power = exp10 > 0 ? exp10 : 0; power >= 0; --power)
        text += digit_at(power);
    if (decimals > 0) {
        text += '.';
        for (long power = -1; power >= -decimals; --power)
            text += digit_at(power);
    }
    return text;
}

} // namespace runtime
