// DibImage: a device-independent bitmap in memory with direct row access,
// its colour table and masks; created by size and depth, read pixel by
// pixel, copied packed for the clipboard and files, saved as BMP.
#pragma once

#include "zelvar/control/logical_palette.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QImage;

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;

// One colour-table entry or pixel colour, in the bitmap's byte order.
struct RgbQuad {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;

    bool operator==(const RgbQuad&) const = default;
};

// The 40-byte header of a bitmap, field for field as files store it.
struct BitmapInfoHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0; // positive: rows stored bottom-up
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = BI_RGB;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// What a bitmap is made from: the header, the masks of a bit-field image
// and the colour table.
struct BitmapInfo {
    BitmapInfoHeader header;
    std::uint32_t masks[3] = {0, 0, 0};
    std::vector<RgbQuad> colours;
};

// The bitmap's own description, as made.
struct DibSection {
    std::int32_t bmWidth = 0;
    std::int32_t bmHeight = 0;
    std::int32_t bmWidthBytes = 0;
    std::uint16_t bmPlanes = 1;
    std::uint16_t bmBitsPixel = 0;
    BitmapInfoHeader dsBmih;
    std::uint32_t dsBitfields[3] = {0, 0, 0};
};

struct DibImage {
    std::vector<std::uint8_t*> rows; // index 0 = top row, whatever the storage order
    char signature[4] = {'D', 'i', 'b', ' '};
    std::vector<std::uint8_t> bits;
    std::vector<RgbQuad> colour_table;
    DibSection section;
    std::uint32_t right_shift[3] = {0, 0, 0}; // red, green, blue
    std::int32_t left_shift[3] = {0, 0, 0};
};

using DibImagePtr = std::unique_ptr<DibImage>;

bool IsDibImage(const DibImage* image) noexcept;

// Null for a size, depth or compression that cannot be made, or without memory.
DibImagePtr CreateDibImageFromInfo(const BitmapInfo& info);
// Width and height positive, depth 1, 4, 8, 16, 24 or 32; rows bottom-up.
DibImagePtr CreateDibImage(std::int32_t width, std::int32_t height, int bits_per_pixel, std::uint32_t colours_used);
// 1 when a record was destroyed, 0 for none.
int DestroyDibImage(DibImagePtr image);

std::int32_t GetDibWidth(const DibImage* image) noexcept;
std::int32_t GetDibHeight(const DibImage* image) noexcept;
int GetDibBitCount(const DibImage* image) noexcept;
std::int32_t GetDibStride(const DibImage* image) noexcept;
std::uint32_t GetDibImageSize(const DibImage* image) noexcept;
std::uint32_t GetDibColorTableSize(const DibImage* image) noexcept;
std::uint32_t GetDibHeaderSize(const DibImage* image) noexcept;

std::uint8_t* GetDibPixelAddress(DibImage* image, std::int32_t x, std::int32_t y) noexcept;
const std::uint8_t* GetDibPixelAddress(const DibImage* image, std::int32_t x, std::int32_t y) noexcept;
std::uint32_t GetDibPixelValue(const DibImage* image, std::int32_t x, std::int32_t y) noexcept;
int GetDibPixelColor(const DibImage* image, std::int32_t x, std::int32_t y, RgbQuad* colour) noexcept;
int GetDibColorTableEntry(const DibImage* image, std::uint32_t index, RgbQuad* colour) noexcept;
int SetDibColorTableEntry(DibImage* image, std::uint32_t index, const RgbQuad& colour) noexcept;

// One block: the header, the masks of a bit-field image, the colour table,
// the pixels. Empty for an invalid record.
std::vector<std::uint8_t> CopyDibImageToPacked(const DibImage* image);
// A standard BMP file; a failed write leaves any earlier file as it was.
int SaveDibImageAsBmp(const DibImage* image, const QString& path);

// At most 256 colours for a true-colour image, q bits a channel (3 to 8).
std::optional<LogicalPalette> MedianCutPalette(const DibImage* image, int q);

// A 32-bit image blended onto the background (packed red + 256 green +
// 65536 blue) as a new 24-bit record. The input is always consumed: other
// depths come back as they went in, a failure gives null.
DibImagePtr FlattenDibAlpha(DibImagePtr image, std::uint32_t background);

// A picture of any format Qt reads, as an upright 24-bit record.
DibImagePtr PictureToDibImage(const QImage& picture);
