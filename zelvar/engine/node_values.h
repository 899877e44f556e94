// The value rules of the node kinds that are more than one library call, shared by the
// tree and the compiled program so that both give exactly the same numbers.
#pragma once

#include "zelvar/engine/undefined_value.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace node_values {

inline double Power(double a, double b)
{
    if (a == 0)
        return b >= 0 ? 0.0 : UndefinedValue; // so 0^0 is 0
    // Small whole exponents, which derivatives are full of, by multiplication: pow costs
    // several times as much and differs by at most a rounding.
    if (b == 2)
        return a * a;
    if (b == 3)
        return a * a * a;
    if (b == 1)
        return a;
    if (b == -1)
        return 1 / a;
    if (b == -2)
        return 1 / (a * a);
    double whole;
    if (a < 0 && std::modf(b, &whole) != 0)
        return UndefinedValue;
    if (b == 0.5)
        return std::sqrt(a);
    return std::pow(a, b);
}

inline double Quotient(double a, double b) { return b == 0 ? UndefinedValue : a / b; }
inline double Exponent(double a, double b) { return a * std::pow(10.0, b); }
inline double Sqrt(double u) { return u > 0 ? std::sqrt(u) : (u == 0 ? 0.0 : UndefinedValue); }
inline double ArcSinh(double u) { return std::log(std::sqrt(std::pow(u, 2.0) + 1) + u); }
inline double ArcCosh(double u) { return std::log(std::sqrt(std::pow(u, 2.0) - 1) + u); }
inline double ArcTanh(double u) { return 0.5 * std::log((u + 1) / (1 - u)); }

inline double Radius(double x, double y, double z, bool spherical)
{
    return spherical ? std::sqrt(x * x + y * y + z * z) : std::sqrt(x * x + y * y);
}

// theta is the angle of (x, y) about the z axis over the full turn, in
// (-pi, pi], as atan2 gives it, and not arctan(y/x): that spans half a turn,
// so left of the y axis it would repeat the right half, where a surface of r
// and theta must be whole on both sides. x = y = 0 has no angle and gives
// NaN, undefined at the top.
inline double Theta(double x, double y)
{
    if (x == 0 && y == 0)
        return std::numeric_limits<double>::quiet_NaN();
    const double angle = std::atan2(y, x);
    // -0 below the negative x axis would give -pi, outside the half-open turn.
    return angle == -std::numbers::pi ? std::numbers::pi : angle;
}

} // namespace node_values
