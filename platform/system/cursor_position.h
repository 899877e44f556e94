// Where the mouse pointer is, in screen pixels.
#pragma once

#include <cstdint>

struct ScreenPoint {
    std::int32_t x = 0, y = 0;
};

ScreenPoint cursor_position();
