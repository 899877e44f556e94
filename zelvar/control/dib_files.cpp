// Packed copies of a DibImage and BMP files made from them.
#include "zelvar/control/dib_image.h"

#include "platform/runtime/file_replacement.h"

#include <QFile>

#include <cstring>
#include <new>

namespace {

void Append(std::vector<std::uint8_t>& out, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

template <class T>
void AppendLittleEndian(std::vector<std::uint8_t>& out, T value)
{
    // Taking the low byte first gives the same file order on any host; a top-down height of -2
    // becomes FE FF FF FF.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

// Written field by field so that struct padding and host byte order do not matter; the widths add
// up to the 40 bytes that biSize states.
void AppendHeader(std::vector<std::uint8_t>& out, const BitmapInfoHeader& h)
{
    AppendLittleEndian(out, h.biSize);
    AppendLittleEndian(out, h.biWidth);
    AppendLittleEndian(out, h.biHeight);
    AppendLittleEndian(out, h.biPlanes);
    AppendLittleEndian(out, h.biBitCount);
    AppendLittleEndian(out, h.biCompression);
    AppendLittleEndian(out, h.biSizeImage);
    AppendLittleEndian(out, h.biXPelsPerMeter);
    AppendLittleEndian(out, h.biYPelsPerMeter);
    AppendLittleEndian(out, h.biClrUsed);
    AppendLittleEndian(out, h.biClrImportant);
}

} // namespace

// Lays out header, masks, colour table and pixels without gaps, as a packed DIB has them. An empty
// vector means the image was not valid or memory ran out, and SaveDibImageAsBmp relies on that.
std::vector<std::uint8_t> CopyDibImageToPacked(const DibImage* image)
{
    std::vector<std::uint8_t> out;
    if (!IsDibImage(image))
        return out;
    try {
        out.reserve(GetDibHeaderSize(image) + GetDibImageSize(image));
        const BitmapInfoHeader& h = image->section.dsBmih;
        AppendHeader(out, h);
        // The masks belong right after the header; GetDibHeaderSize counts the same 12 bytes.
        if (h.biCompression == BI_BITFIELDS)
            for (std::uint32_t mask : image->section.dsBitfields)
                AppendLittleEndian(out, mask);
        for (const RgbQuad& q : image->colour_table)
            Append(out, &q, sizeof q);
        // Bounded by the buffer, so a biSizeImage larger than the pixels held cannot read past
        // them.
        Append(out, image->bits.data(), std::min<std::size_t>(image->bits.size(), GetDibImageSize(image)));
    } catch (const std::bad_alloc&) {
        out.clear();
    }
    return out;
}

int SaveDibImageAsBmp(const DibImage* image, const QString& path)
{
    const std::vector<std::uint8_t> packed = CopyDibImageToPacked(image);
    if (packed.empty())
        return 0;
    const std::uint32_t file_size = static_cast<std::uint32_t>(packed.size() + 14);
    std::vector<std::uint8_t> header;
    header.push_back('B');
    header.push_back('M');
    AppendLittleEndian(header, file_size);
    AppendLittleEndian(header, std::uint16_t{0});
    AppendLittleEndian(header, std::uint16_t{0});
    // The pixel offset is all that precedes the pixels: a 2 by 2 image at 24 bits has 16 bytes of
    // them in a file of 14 + 40 + 16 = 70, so the offset is 54.
    AppendLittleEndian(header, file_size - GetDibImageSize(image));

    std::string data;
    try {
        data.reserve(header.size() + packed.size());
        data.assign(header.begin(), header.end());
        data.append(packed.begin(), packed.end());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Written beside the target and put in its place only when whole.
    std::string error;
    return runtime::replace_file(QFile::encodeName(path).toStdString(), data, error) ? 1 : 0;
}
