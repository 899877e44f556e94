// The screen as forms see it: its size in twips and the mouse pointer.
#pragma once

#include <cstdint>

namespace forms {

enum class MousePointer : std::int16_t { Default = 0, Hourglass = 11, ArrowHourglass = 13 };

class Screen {
public:
    // Size of the primary screen in twips.
    static std::int32_t width();
    static std::int32_t height();
    static void set_mouse_pointer(MousePointer p);
    static MousePointer mouse_pointer();
};

// Shows the hourglass for its lifetime and puts back the pointer it found,
// whichever way the scope is left.
class HourglassPointer {
public:
    HourglassPointer();
    ~HourglassPointer();
    HourglassPointer(const HourglassPointer&) = delete;
    HourglassPointer& operator=(const HourglassPointer&) = delete;

private:
    MousePointer previous_;
};

} // namespace forms
