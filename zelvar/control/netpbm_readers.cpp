// PPM (P6) and PGM (P5) images with a maximum value of 255.
#include "zelvar/control/image_readers.h"

#include <optional>

namespace {

// Images wider or taller than this are refused before anything is made.
constexpr std::uint64_t max_side = 1u << 20;

class HeaderScanner {
public:
    explicit HeaderScanner(std::span<const std::uint8_t> data) : m_data(data), m_pos(2) {}

    // The next decimal number: characters up to a digit are skipped, a "#"
    // comment runs to its line's end, and one character after the digits
    // is consumed.
    std::optional<std::uint64_t> Number()
    {
        while (m_pos < m_data.size() && !IsDigit(m_data[m_pos])) {
            if (m_data[m_pos] == '#')
                while (m_pos < m_data.size() && m_data[m_pos] != '\n')
                    ++m_pos;
            else
                ++m_pos;
        }
        if (m_pos >= m_data.size())
            return std::nullopt;
        std::uint64_t value = 0;
        while (m_pos < m_data.size() && IsDigit(m_data[m_pos])) {
            value = value * 10 + (m_data[m_pos] - '0');
            if (value > max_side)
                return std::nullopt;
            ++m_pos;
        }
        if (m_pos < m_data.size())
            ++m_pos;
        return value;
    }

    std::span<const std::uint8_t> Rest() const { return m_data.subspan(std::min(m_pos, m_data.size())); }

private:
    static bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

    std::span<const std::uint8_t> m_data;
    std::size_t m_pos;
};

struct NetpbmImage {
    std::int32_t width = 0, height = 0;
    std::span<const std::uint8_t> samples;
};

// The header of a P5 or P6 image whose data holds all its samples.
std::optional<NetpbmImage> ReadHeader(std::span<const std::uint8_t> data, char kind, std::uint64_t channels)
{
    if (data.size() < 2 || data[0] != 'P' || data[1] != kind)
        return std::nullopt;
    HeaderScanner scan(data);
    const auto width = scan.Number();
    const auto height = scan.Number();
    const auto maximum = scan.Number();
    if (!width || !height || !maximum || *width == 0 || *height == 0 || *maximum != 255)
        return std::nullopt;
    // Each side is at most 2^20, so the product cannot overflow.
    const std::uint64_t needed = *width * *height * channels;
    const std::span<const std::uint8_t> rest = scan.Rest();
    if (rest.size() < needed)
        return std::nullopt;
    return NetpbmImage{static_cast<std::int32_t>(*width), static_cast<std::int32_t>(*height), rest};
}

} // namespace

DibImagePtr ReadPpmImage(std::span<const std::uint8_t> data)
{
    const auto header = ReadHeader(data, '6', 3);
    if (!header)
        return nullptr;
    DibImagePtr image = CreateDibImage(header->width, header->height, 24, 0);
    if (!image)
        return nullptr;
    const std::uint8_t* in = header->samples.data();
    for (std::int32_t y = 0; y < header->height; ++y) {
        std::uint8_t* out = image->rows[static_cast<std::size_t>(y)];
        for (std::int32_t x = 0; x < header->width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return image;
}

DibImagePtr ReadPgmImage(std::span<const std::uint8_t> data)
{
    const auto header = ReadHeader(data, '5', 1);
    if (!header)
        return nullptr;
    DibImagePtr image = CreateDibImage(header->width, header->height, 8, 256);
    if (!image)
        return nullptr;
    for (std::uint32_t i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        SetDibColorTableEntry(image.get(), i, {v, v, v, 0});
    }
    const std::uint8_t* in = header->samples.data();
    for (std::int32_t y = 0; y < header->height; ++y, in += header->width)
        std::copy(in, in + header->width, image->rows[static_cast<std::size_t>(y)]);
    return image;
}
