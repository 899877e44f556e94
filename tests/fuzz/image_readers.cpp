// Feeds arbitrary bytes to the PPM, PGM and TGA readers: each either refuses
// them or gives a whole record whose every pixel can be read.
#include "zelvar/control/image_readers.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(const DibImagePtr& image)
{
    if (!image)
        return;
    if (!IsDibImage(image.get()) || GetDibWidth(image.get()) <= 0 || GetDibHeight(image.get()) <= 0)
        std::abort();
    const std::int32_t w = GetDibWidth(image.get()), h = GetDibHeight(image.get());
    RgbQuad colour;
    unsigned sum = 0;
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            if (!GetDibPixelColor(image.get(), x, y, &colour))
                std::abort();
            sum += colour.rgbRed;
        }
    if (CopyDibImageToPacked(image.get()).size() != GetDibHeaderSize(image.get()) + GetDibImageSize(image.get()))
        std::abort();
    (void)sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    Check(ReadPpmImage(bytes));
    Check(ReadPgmImage(bytes));
    Check(ReadTgaImage(bytes));
    return 0;
}
