// The median-cut palette of a true-colour DibImage, for palette printers.
#include "zelvar/control/dib_image.h"

#include <algorithm>
#include <new>

namespace {

// Both ends are inclusive, so lo equal to hi on all three axes means a single cell.
struct Box {
    int lo[3]; // red, green, blue cell indices
    int hi[3];
};

struct PaletteColour {
    std::uint8_t red, green, blue;
    unsigned long long count;
};

// Call Count, then FirstBox, then Split: each works on what the one before left in the histogram
// or the box. The finished colours gather in the colours member.
class MedianCut {
public:
    // The histogram has 2^q cells a side: q = 5 makes 32768 counters, q = 8 makes 16777216 of four
    // bytes each.
    MedianCut(int q) : m_q(q), m_side(1 << q), m_histogram(std::size_t{1} << (3 * q), 0) {}

    std::uint32_t& Cell(int r, int g, int b)
    {
        // Red takes the lowest q bits of the index, green the next q, blue the top: with q = 5,
        // cell (1, 2, 3) is 3 * 1024 + 2 * 32 + 1 = 3137.
        return m_histogram[(static_cast<std::size_t>(b) << (2 * m_q)) + (static_cast<std::size_t>(g) << m_q) + r];
    }

    void Count(const DibImage* image)
    {
        RgbQuad colour;
        // Only the top q bits of a channel choose the cell: with q = 5, a red of 200 falls in cell
        // 25.
        const int shift = 8 - m_q;
        for (std::int32_t y = 0; y < GetDibHeight(image); ++y)
            for (std::int32_t x = 0; x < GetDibWidth(image); ++x)
                if (GetDibPixelColor(image, x, y, &colour))
                    ++Cell(colour.rgbRed >> shift, colour.rgbGreen >> shift, colour.rgbBlue >> shift);
    }

    // The bounding box of the non-empty cells and the number of pixels in it.
    bool FirstBox(Box& box, unsigned long long& count)
    {
        // Starts inside out, so the first non-empty cell sets both ends. With no pixel counted it
        // stays that way, and the false result keeps it from being used.
        box = {{m_side, m_side, m_side}, {-1, -1, -1}};
        count = 0;
        for (int b = 0; b < m_side; ++b)
            for (int g = 0; g < m_side; ++g)
                for (int r = 0; r < m_side; ++r)
                    if (const unsigned long long n = Cell(r, g, b)) {
                        const int at[3] = {r, g, b};
                        for (int c = 0; c < 3; ++c) {
                            box.lo[c] = std::min(box.lo[c], at[c]);
                            box.hi[c] = std::max(box.hi[c], at[c]);
                        }
                        count += n;
                    }
        return count > 0;
    }

    // Recurses into the lower part of each cut and loops on with the upper part, both one level
    // deeper. Starting at level 1 and stopping at 9 allows eight cuts in a row, so at most 2^8 =
    // 256 colours come out. A part without pixels has count 0 and adds none.
    void Split(Box box, unsigned long long count, int level)
    {
        while (count > 0) {
            if (level >= 9 || (box.lo[0] == box.hi[0] && box.lo[1] == box.hi[1] && box.lo[2] == box.hi[2]))
                break;
            const int extent[3] = {box.hi[0] - box.lo[0], box.hi[1] - box.lo[1], box.hi[2] - box.lo[2]};
            // Cuts the longest side. Blue must be strictly longest to win and red must be longer
            // than green, so three equal sides are cut along green. The chosen side spans at least
            // two cells, since single cells have left the loop.
            const int axis = extent[2] > extent[0] && extent[2] > extent[1] ? 2 : extent[0] > extent[1] ? 0 : 1;
            unsigned long long sum = 0;
            int slice = box.lo[axis];
            for (;; ++slice) {
                Box one = box;
                one.lo[axis] = one.hi[axis] = slice;
                sum += Sum(one);
                // The cut comes after the slice that brings the lower part to half the pixels, but
                // no later than the last slice but one, so the upper part keeps a slice. Slices of
                // 10, 50 and 40 pixels are cut into 60 and 40.
                if (sum >= count / 2 || slice >= box.hi[axis] - 1)
                    break;
            }
            Box part = box;
            part.hi[axis] = slice;
            Split(part, sum, level + 1);
            box.lo[axis] = slice + 1;
            count -= sum;
            ++level;
        }
        if (count > 0)
            AddColour(box);
    }

    std::vector<PaletteColour> colours;

private:
    unsigned long long Sum(const Box& box)
    {
        unsigned long long sum = 0;
        for (int b = box.lo[2]; b <= box.hi[2]; ++b)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int r = box.lo[0]; r <= box.hi[0]; ++r)
                    sum += Cell(r, g, b);
        return sum;
    }

    void AddColour(const Box& box)
    {
        unsigned long long total = 0, weighted[3] = {0, 0, 0};
        for (int b = box.lo[2]; b <= box.hi[2]; ++b)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int r = box.lo[0]; r <= box.hi[0]; ++r)
                    if (const unsigned long long n = Cell(r, g, b)) {
                        total += n;
                        weighted[0] += n * r;
                        weighted[1] += n * g;
                        weighted[2] += n * b;
                    }
        if (total == 0)
            return;
        const int shift = 8 - m_q;
        // The mean cell index is rounded down before it is scaled back, so the low bits are zero:
        // with q = 5, a mean of 30.5 becomes 30 and then 240.
        auto channel = [&](int c) { return static_cast<std::uint8_t>((weighted[c] / total) << shift); };
        colours.push_back({channel(0), channel(1), channel(2), total});
    }

    int m_q;
    int m_side;
    // Pixel counts fit: no record holds 2^32 pixels.
    std::vector<std::uint32_t> m_histogram;
};

} // namespace

std::optional<LogicalPalette> MedianCutPalette(const DibImage* image, int q)
{
    // The upper limit on q also keeps the shift of 8 - q from going negative.
    if (GetDibBitCount(image) < 16 || q < 3 || q > 8)
        return std::nullopt;
    try {
        MedianCut cut(q);
        cut.Count(image);
        Box box;
        unsigned long long count = 0;
        if (!cut.FirstBox(box, count))
            return std::nullopt;
        cut.Split(box, count, 1);
        // The rarest colours come first; equal counts keep the order in which the boxes were
        // finished.
        std::stable_sort(cut.colours.begin(), cut.colours.end(),
                         [](const PaletteColour& a, const PaletteColour& b) { return a.count < b.count; });
        LogicalPalette palette;
        for (const PaletteColour& c : cut.colours)
            palette.entries.push_back({c.red, c.green, c.blue, 0});
        return palette;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
