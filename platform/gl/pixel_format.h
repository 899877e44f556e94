// The pixel format a GL window asks for, and what the chosen one holds.
#pragma once

#include <QSurfaceFormat>

namespace gl {

// What a window wants of its pixels: the fields a caller sets, the rest
// stay off (no alpha, accumulation, stencil or auxiliary buffers).
struct PixelFormatRequest {
    bool double_buffer = true;
    int colour_bits = 24;
    int depth_bits = 32;
};

// The layout of a chosen format's colour bits, and whether the display
// must have a palette for it.
struct PixelFormatDescriptor {
    int colour_bits = 0;
    int red_bits = 0, red_shift = 0;
    int green_bits = 0, green_shift = 0;
    int blue_bits = 0, blue_shift = 0;
    int alpha_bits = 0;
    int depth_bits = 0;
    bool double_buffer = false;
    bool needs_palette = false;
};

// A compatibility-profile format (the fixed-function pipeline) for the request.
QSurfaceFormat ChoosePixelFormat(const PixelFormatRequest& request);

// The descriptor of a format a context or window got. Channels are packed
// red lowest, as true-colour formats are.
PixelFormatDescriptor DescribePixelFormat(const QSurfaceFormat& format);

} // namespace gl
