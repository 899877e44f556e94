// Locale-independent number text: the engine's printed form, its literal form, and reading.
#pragma once

#include <string>
#include <string_view>

// x with n significant digits in the %g style, upper-cased ("0.66667", "1E+16").
std::string FormatNumber(double x, int n);

// x as a number literal that the engine's own parser reads back to the same value:
// 15 digits, the exponent without "+" ("1E16"), and any value that does not exist
// (NaN, infinity, the undefined mark) as the literal of the undefined mark.
std::string FormatLiteral(double x);

// The text read in full as a decimal number; false when it is not one or not finite.
bool ReadNumber(std::string_view text, double& value);

// A literal's value as the C library would read its leading number: 0 when none.
double LiteralValue(std::string_view text);
