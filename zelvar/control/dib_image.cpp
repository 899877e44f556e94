/*
 * Creates device-independent bitmaps in memory and gives access to their pixels, colours and
 * sizes. CreateDibImageFromInfo checks a header, allocates the pixels and fills in what the other
 * functions read: the normalised header, channel shifts, colour table and row pointers. Callers
 * count rows from the top whichever way they are stored. The accessors check the signature first,
 * so a null image yields 0 or null.
 */
#include "zelvar/control/dib_image.h"

#include <bit>
#include <cstring>
#include <new>

namespace {

bool ValidDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Bitmaps larger than this many bytes of pixels are refused rather than
// attempted: their sizes would not fit the header's fields.
constexpr long long max_image_bytes = 0x7FFFFFFF;

// Derives the shifts that bring each channel to 8 bits. 0x07E0 has 5 trailing zeros and 6 set
// bits, so its value moves right by 5 and left by 2; a mask of more than 8 bits gives a negative
// left shift, which GetDibPixelColor turns into a right shift.
void SetShifts(DibImage& image, const std::uint32_t masks[3])
{
    for (int c = 0; c < 3; ++c) {
        image.section.dsBitfields[c] = masks[c];
        image.right_shift[c] = masks[c] ? static_cast<std::uint32_t>(std::countr_zero(masks[c])) : 0;
        image.left_shift[c] = 8 - std::popcount(masks[c]);
    }
}

// A count of 0 means a full table up to 8 bits, such as 16 entries at 4 bits, and no table above
// that.
std::uint32_t TableEntries(const BitmapInfoHeader& h)
{
    if (h.biClrUsed)
        return h.biClrUsed;
    return h.biBitCount <= 8 ? 1u << h.biBitCount : 0;
}

} // namespace

bool IsDibImage(const DibImage* image) noexcept { return image && std::memcmp(image->signature, "Dib ", 4) == 0; }

DibImagePtr CreateDibImageFromInfo(const BitmapInfo& info)
{
    const BitmapInfoHeader& h = info.header;
    // INT32_MIN is refused because its negation does not fit the 32-bit bmHeight.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || !ValidDepth(h.biBitCount) || h.biPlanes != 1)
        return nullptr;
    const bool bitfields = h.biCompression == BI_BITFIELDS;
    if (h.biCompression != BI_RGB && !(bitfields && (h.biBitCount == 16 || h.biBitCount == 32)))
        return nullptr;
    const long long width = h.biWidth;
    const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, rounded up to 3 words, 12
    // bytes.
    const long long stride = (h.biBitCount * width + 31) / 32 * 4;
    // Compared by division: the product of two large sizes would itself overflow.
    if (stride > max_image_bytes / height)
        return nullptr;
    const std::uint32_t entries = TableEntries(h);
    if (entries > 256 || (h.biBitCount <= 8 && entries > (1u << h.biBitCount)))
        return nullptr;
    try {
        auto image = std::make_unique<DibImage>();
        image->bits.assign(static_cast<std::size_t>(stride * height), 0);
        image->colour_table.assign(entries, RgbQuad{});
        // Entries the caller did not supply stay zero.
        for (std::uint32_t i = 0; i < entries && i < info.colours.size(); ++i)
            image->colour_table[i] = info.colours[i];

        DibSection& s = image->section;
        s.bmWidth = h.biWidth;
        s.bmHeight = static_cast<std::int32_t>(height);
        s.bmWidthBytes = static_cast<std::int32_t>(stride);
        s.bmBitsPixel = h.biBitCount;
        s.dsBmih = h;
        // The stored header is made to agree with what was allocated, because CopyDibImageToPacked
        // writes 40 bytes of it and the size functions read these fields back. biHeight keeps its
        // sign here, while bmHeight is positive.
        s.dsBmih.biSize = 40;
        s.dsBmih.biSizeImage = static_cast<std::uint32_t>(stride * height);
        s.dsBmih.biClrUsed = h.biBitCount <= 8 || h.biClrUsed ? entries : 0;

        if (bitfields) {
            SetShifts(*image, info.masks);
        } else if (h.biBitCount == 16) {
            // Without explicit masks, 16 bits mean 5 per channel with the top bit unused.
            const std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
            SetShifts(*image, masks);
        } else if (h.biBitCount >= 24) {
            const std::uint32_t masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
            SetShifts(*image, masks);
        }

        // Row 0 is the top row either way: with a height of 3 stored bottom-up it starts at 2 *
        // stride. The pointers lead into bits, so that vector must not be reallocated afterwards.
        image->rows.resize(static_cast<std::size_t>(height));
        for (long long i = 0; i < height; ++i) {
            // Bottom-up storage keeps the top row last in memory.
            const long long stored = h.biHeight > 0 ? height - 1 - i : i;
            image->rows[static_cast<std::size_t>(i)] = image->bits.data() + stored * stride;
        }
        return image;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The positive height makes the image bottom-up; planes and compression keep BitmapInfo's initial
// values.
DibImagePtr CreateDibImage(std::int32_t width, std::int32_t height, int bits_per_pixel, std::uint32_t colours_used)
{
    if (width <= 0 || height <= 0 || !ValidDepth(bits_per_pixel))
        return nullptr;
    BitmapInfo info;
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biBitCount = static_cast<std::uint16_t>(bits_per_pixel);
    info.header.biClrUsed = colours_used;
    return CreateDibImageFromInfo(info);
}

// The parameter owns the image, so it is freed with the call whatever the result says.
int DestroyDibImage(DibImagePtr image) { return IsDibImage(image.get()) ? 1 : 0; }

std::int32_t GetDibWidth(const DibImage* image) noexcept { return IsDibImage(image) ? image->section.bmWidth : 0; }
std::int32_t GetDibHeight(const DibImage* image) noexcept { return IsDibImage(image) ? image->section.bmHeight : 0; }
int GetDibBitCount(const DibImage* image) noexcept { return IsDibImage(image) ? image->section.bmBitsPixel : 0; }

std::int32_t GetDibStride(const DibImage* image) noexcept
{
    if (!IsDibImage(image))
        return 0;
    return static_cast<std::int32_t>(
        (image->section.bmBitsPixel * static_cast<long long>(image->section.bmWidth) + 31) / 32 * 4);
}

std::uint32_t GetDibImageSize(const DibImage* image) noexcept
{
    if (!IsDibImage(image))
        return 0;
    if (image->section.dsBmih.biSizeImage)
        return image->section.dsBmih.biSizeImage;
    return static_cast<std::uint32_t>(GetDibStride(image)) * static_cast<std::uint32_t>(image->section.bmHeight);
}

std::uint32_t GetDibColorTableSize(const DibImage* image) noexcept
{
    return IsDibImage(image) ? TableEntries(image->section.dsBmih) : 0;
}

std::uint32_t GetDibHeaderSize(const DibImage* image) noexcept
{
    if (!IsDibImage(image))
        return 0;
    const BitmapInfoHeader& h = image->section.dsBmih;
    return h.biSize + (h.biCompression == BI_BITFIELDS ? 12 : 0) + 4 * TableEntries(h);
}

const std::uint8_t* GetDibPixelAddress(const DibImage* image, std::int32_t x, std::int32_t y) noexcept
{
    if (!IsDibImage(image) || x < 0 || y < 0 || x >= image->section.bmWidth || y >= image->section.bmHeight)
        return nullptr;
    // Below 8 bits this is the byte holding the pixel: x = 10 at 1 bit gives byte 1.
    return image->rows[static_cast<std::size_t>(y)] + static_cast<long long>(x) * image->section.bmBitsPixel / 8;
}

std::uint8_t* GetDibPixelAddress(DibImage* image, std::int32_t x, std::int32_t y) noexcept
{
    return const_cast<std::uint8_t*>(GetDibPixelAddress(static_cast<const DibImage*>(image), x, y));
}

// A result of 0 also stands for a position outside the image, so a caller that must tell them
// apart checks the address, as GetDibPixelColor does.
std::uint32_t GetDibPixelValue(const DibImage* image, std::int32_t x, std::int32_t y) noexcept
{
    const std::uint8_t* p = GetDibPixelAddress(image, x, y);
    if (!p)
        return 0;
    switch (image->section.bmBitsPixel) {
    // The leftmost pixel sits in the highest bit: x = 10 reads bit 5 of its byte.
    case 1: return (p[0] >> (7 - x % 8)) & 1;
    case 4: return x % 2 == 0 ? p[0] >> 4 : p[0] & 0x0F;
    case 8: return p[0];
    case 16: return p[0] | p[1] << 8;
    case 24: return p[0] | p[1] << 8 | static_cast<std::uint32_t>(p[2]) << 16;
    case 32: return p[0] | p[1] << 8 | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    default: return 0;
    }
}

// Returns 0 and leaves colour alone for a position outside the image or an index beyond the table.
int GetDibPixelColor(const DibImage* image, std::int32_t x, std::int32_t y, RgbQuad* colour) noexcept
{
    const std::uint8_t* p = GetDibPixelAddress(image, x, y);
    if (!p || !colour)
        return 0;
    const int depth = image->section.bmBitsPixel;
    const std::uint32_t value = GetDibPixelValue(image, x, y);
    if (depth <= 8)
        return GetDibColorTableEntry(image, value, colour);
    const bool bitfields = image->section.dsBmih.biCompression == BI_BITFIELDS;
    if (depth == 24) {
        *colour = {p[0], p[1], p[2], 0};
        return 1;
    }
    // Plain 32-bit pixels pass their fourth byte on; the 24-bit and masked paths set it to 0.
    if (depth == 32 && !bitfields) {
        *colour = {p[0], p[1], p[2], p[3]};
        return 1;
    }
    std::uint8_t channel[3];
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t mask = image->section.dsBitfields[c];
        std::uint32_t v = mask ? (value & mask) >> image->right_shift[c] : 0;
        const int left = image->left_shift[c];
        // In 5-5-5 a full channel is 31, shifted left by 3 to 248.
        v = left >= 0 ? v << left : v >> -left;
        channel[c] = static_cast<std::uint8_t>(v);
    }
    *colour = {channel[2], channel[1], channel[0], 0};
    return 1;
}

int GetDibColorTableEntry(const DibImage* image, std::uint32_t index, RgbQuad* colour) noexcept
{
    // An image without a colour table has size 0 here, so every index is refused.
    if (!IsDibImage(image) || !colour || index >= image->colour_table.size())
        return 0;
    *colour = image->colour_table[index];
    return 1;
}

int SetDibColorTableEntry(DibImage* image, std::uint32_t index, const RgbQuad& colour) noexcept
{
    if (!IsDibImage(image) || index >= image->colour_table.size())
        return 0;
    image->colour_table[index] = colour;
    return 1;
}
