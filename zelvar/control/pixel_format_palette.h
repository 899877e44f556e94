// The logical palette a palette-based GL pixel format needs; true-colour
// formats need none.
#pragma once

#include "platform/gl/pixel_format.h"
#include "zelvar/control/logical_palette.h"

#include <optional>

std::optional<LogicalPalette> CreatePixelFormatPalette(const gl::PixelFormatDescriptor& format);
