// Twips, the unit of every form and control position: 1/1440 inch, 15 to a
// pixel on a 96-dpi screen.
#pragma once

#include <cmath>
#include <cstdint>

namespace forms {

constexpr int twips_per_pixel = 15;

// Nearest whole pixel of a twips length (halves away from zero are fine here:
// only the twips value is ever compared).
inline int to_pixels(double twips) { return static_cast<int>(std::lround(twips / twips_per_pixel)); }
constexpr std::int32_t to_twips(int pixels) { return static_cast<std::int32_t>(pixels) * twips_per_pixel; }

} // namespace forms
