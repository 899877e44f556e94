// Conversions to the 16-bit Integer and 32-bit Long of the language the
// program's modules assume: to nearest with halves to even, overflow raised as
// run-time error 6.
#pragma once

#include "platform/runtime/runtime_error.h"

#include <cmath>
#include <cstdint>

namespace runtime {

// Round to nearest, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever
// rounding mode the processor is left in. The one rounding of the program;
// inline, since the plotters round twice for every point of a surface.
inline double round_half_even(double v) noexcept
{
    const double r = std::round(v); // halves away from zero
    if (std::fabs(r - v) == 0.5)    // a half: the even one of its two neighbours
        return 2.0 * std::round(v * 0.5);
    return r;
}

// Integer conversion; raises err_overflow outside -32768..32767 or for NaN.
inline std::int16_t to_integer(double v)
{
    const double r = round_half_even(v);
    if (!(r >= -32768.0 && r <= 32767.0))
        raise(err_overflow);
    return static_cast<std::int16_t>(r);
}
// Long conversion; raises err_overflow outside the 32-bit range or for NaN.
std::int32_t to_long(double v);

// Narrowing to Single: raises err_overflow when a finite value is beyond the
// single-precision range.
float to_single(double v);

// The flags of the language: True is -1, False 0.
constexpr std::int16_t flag(bool b) noexcept { return b ? -1 : 0; }

} // namespace runtime
