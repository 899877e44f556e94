// Arithmetic as the program's language does it: a fault is a run-time error,
// never an infinite or undefined value carried on.
#pragma once

#include "platform/runtime/runtime_error.h"

#include <cmath>

namespace runtime {

// A zero divisor is a division-by-zero error, an infinite or undefined
// result an overflow.
inline double checked_quotient(double numerator, double divisor)
{
    if (divisor == 0.0)
        raise(err_division_by_zero);
    const double q = numerator / divisor;
    if (!std::isfinite(q))
        raise(err_overflow);
    return q;
}

} // namespace runtime
