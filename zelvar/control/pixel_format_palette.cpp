/*
 * Builds a palette by computing a colour for every index of a pixel format, then overwrites some
 * entries with fixed colours if the layout is 3-3-2.
 */
#include "zelvar/control/pixel_format_palette.h"

namespace {

// Cuts one channel's bits out of the index and stretches them to 0..255: a three-bit value of 5
// gives 5 * 255 / 7 = 182.
std::uint8_t Channel(unsigned index, int shift, int bits)
{
    const unsigned max = (1u << bits) - 1;
    return static_cast<std::uint8_t>(((index >> shift) & max) * 255 / max);
}

struct FixedColour {
    int entry;
    std::uint8_t red, green, blue;
};

// The system's colours keep their places in the 3-3-2 palette.
constexpr FixedColour system_colours[] = {
    {0, 0, 0, 0},         {3, 128, 0, 0},       {24, 0, 128, 0},      {27, 128, 128, 0},    {64, 0, 0, 128},
    {67, 128, 0, 128},    {88, 0, 128, 128},    {173, 192, 192, 192}, {181, 192, 220, 192}, {236, 166, 202, 240},
    {247, 255, 251, 240}, {164, 160, 160, 164}, {91, 128, 128, 128},
};

} // namespace

std::optional<LogicalPalette> CreatePixelFormatPalette(const gl::PixelFormatDescriptor& format)
{
    // A channel without bits would make Channel divide by zero, and the limit of 8 colour bits
    // keeps the palette to 256 entries.
    if (!format.needs_palette || format.colour_bits <= 0 || format.colour_bits > 8 || format.red_bits <= 0 ||
        format.green_bits <= 0 || format.blue_bits <= 0)
        return std::nullopt;
    LogicalPalette palette;
    const unsigned count = 1u << format.colour_bits;
    palette.entries.resize(count);
    for (unsigned i = 0; i < count; ++i)
        palette.entries[i] = {Channel(i, format.red_shift, format.red_bits),
                              Channel(i, format.green_shift, format.green_bits),
                              Channel(i, format.blue_shift, format.blue_bits), 0};
    // The fixed entries suit this bit layout alone. Entry 3, for example, has red 3 and is
    // computed as 109, 0, 0, then replaced by 128, 0, 0.
    const bool three_three_two = format.colour_bits == 8 && format.red_bits == 3 && format.red_shift == 0 &&
                                 format.green_bits == 3 && format.green_shift == 3 && format.blue_bits == 2 &&
                                 format.blue_shift == 6;
    if (three_three_two)
        for (const FixedColour& c : system_colours)
            palette.entries[static_cast<std::size_t>(c.entry)] = {c.red, c.green, c.blue, 0};
    return palette;
}
