// Reading numbers from text and writing them as text the way the program's
// language does, independent of the user's locale.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// The number at the start of a text: leading blanks (space, tab, CR, LF),
// an optional sign, digits with at most one decimal point, and an optional
// exponent ("E" or "D" in either case, optional sign, digits). Reading stops
// at the first character that does not fit, so "2.5cm" gives 2.5 and "12,5"
// gives 12; a text that does not start with a number gives 0. Raises
// err_overflow when the number is beyond the Double range.
double leading_number(std::string_view text);

// The default text form of a Single: at most 7 significant digits, no
// trailing zeros, no "0" before the decimal point (".5", "-.25"), and
// exponent form when the decimal exponent is below -4 or above 6
// ("1E+20", "-1.5E-07"). -pi gives "-3.141593".
std::string single_text(float v);

// The default text form of a Double: the same rules with 15 significant
// digits (exponent form above 14): 1/3 gives ".333333333333333".
std::string double_text(double v);

// The Str forms: the default form with a blank in front of a value that is
// not negative, the place of its sign (" 5", "-5", " .5").
std::string str_single(float v);
std::string str_double(double v);

// A fixed-point form with `decimals` digits after the point and at least one
// before it, as the "0", "0.0", "0.00" ... patterns give: halves away from
// zero, and no minus sign on a value that rounds to zero. 2.345 with 2 gives
// "2.35" (decimal halves as typed), -0.004 gives "0.00".
std::string fixed_text(double v, int decimals);

} // namespace runtime
