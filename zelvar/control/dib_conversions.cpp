// DibImages made from others: alpha flattened onto a background, and
// pictures of any format Qt reads.
#include "zelvar/control/dib_image.h"

#include <QImage>
#include <QPainter>

#include <cstring>

// Takes ownership: anything but a 32-bit DibImage comes back unchanged, null included. Otherwise
// the blend is written over the pixels passed in, then copied without the fourth byte to a new
// 24-bit image; if that cannot be created, the result is null and the input is gone.
DibImagePtr FlattenDibAlpha(DibImagePtr image, std::uint32_t background)
{
    if (!IsDibImage(image.get()) || GetDibBitCount(image.get()) != 32)
        return image;
    const std::int32_t width = GetDibWidth(image.get()), height = GetDibHeight(image.get());
    // Pixels are stored blue first, so blue comes from bits 16 to 23 of background and red from
    // its low byte: 0x0000FF is red.
    const std::uint32_t back[3] = {(background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF};
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* p = image->rows[static_cast<std::size_t>(y)];
        for (std::int32_t x = 0; x < width; ++x, p += 4) {
            const std::uint32_t alpha = p[3];
            for (int c = 0; c < 3; ++c) {
                // The rounded c * alpha / 255 blend in integers.
                const std::uint32_t t = p[c] * alpha + back[c] * (255 - alpha) + 128;
                // With alpha 128 over black, 200 gives t = 25728, t / 256 = 100 and 25828 / 256 =
                // 100; alpha 255 returns the pixel itself.
                p[c] = static_cast<std::uint8_t>((t + t / 256) / 256);
            }
        }
    }
    DibImagePtr flat = CreateDibImage(width, height, 24, 0);
    if (!flat)
        return nullptr;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* from = image->rows[static_cast<std::size_t>(y)];
        std::uint8_t* to = flat->rows[static_cast<std::size_t>(y)];
        for (std::int32_t x = 0; x < width; ++x)
            std::memcpy(to + 3 * x, from + 4 * x, 3);
    }
    return flat;
}

DibImagePtr PictureToDibImage(const QImage& picture)
{
    if (picture.isNull())
        return nullptr;
    // Rendered onto the black of a fresh bitmap, as a drawn picture would be.
    QImage rgb(picture.size(), QImage::Format_RGB888);
    DibImagePtr image = CreateDibImage(rgb.width(), rgb.height(), 24, 0);
    if (!image || rgb.isNull())
        return nullptr;
    rgb.fill(Qt::black);
    {
        // The enclosing block ends the painter before the rows are read.
        QPainter painter(&rgb);
        painter.drawImage(0, 0, picture);
    }
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* from = rgb.constScanLine(y);
        std::uint8_t* to = image->rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < rgb.width(); ++x) {
            // RGB888 keeps red first and the DibImage blue first, so the outer two bytes swap.
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    return image;
}
