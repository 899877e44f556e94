/*
 * Range checks come before the casts, since casting an out-of-range double is undefined.
 */
#include "platform/runtime/integer_conversion.h"

#include "platform/runtime/runtime_error.h"

#include <cmath>
#include <limits>

namespace runtime {

std::int32_t to_long(double v)
{
    const double r = round_half_even(v);
    // 2147483647.5 rounds to 2147483648 and raises; the negated test also catches NaN.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raise(err_overflow);
    return static_cast<std::int32_t>(r);
}

float to_single(double v)
{
    // Infinities and NaN pass through.
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
        raise(err_overflow);
    return static_cast<float>(v);
}

} // namespace runtime
