#include "platform/runtime/integer_conversion.h"

#include "platform/runtime/runtime_error.h"

#include <cmath>
#include <limits>

namespace runtime {

double round_half_even(double v) noexcept
{
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; do it by hand so nothing outside matters.
    double r = std::round(v); // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5)
        r = 2.0 * std::round(v / 2.0);
    return r;
}

std::int16_t to_integer(double v)
{
    const double r = round_half_even(v);
    if (!(r >= -32768.0 && r <= 32767.0))
        raise(err_overflow);
    return static_cast<std::int16_t>(r);
}

std::int32_t to_long(double v)
{
    const double r = round_half_even(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raise(err_overflow);
    return static_cast<std::int32_t>(r);
}

float to_single(double v)
{
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
        raise(err_overflow);
    return static_cast<float>(v);
}

} // namespace runtime
