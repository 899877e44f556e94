// A logical palette: the colours a palette device is asked to show.
#pragma once

#include <cstdint>
#include <vector>

struct PaletteEntry {
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;

    bool operator==(const PaletteEntry&) const = default;
};

struct LogicalPalette {
    std::uint16_t palVersion = 0x300;
    std::vector<PaletteEntry> entries;
};
