// A fingerprint of a picture's pixels, so tests can pin a drawing exactly, and
// the count of what was drawn on its white.
#pragma once

#include <QImage>

#include <cstdint>

// FNV-1a over the 24-bit pixels, row by row.
inline std::uint64_t pixel_hash(const QImage& image)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            h ^= row[x] & 0xFFFFFFu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// The pixels of a picture that are not white.
inline int drawn_pixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++n;
    return n;
}
