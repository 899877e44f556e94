// Truevision TGA images: colour-mapped, true colour and grey, raw or
// run-length encoded. Every read is checked against the data's size.
#include "zelvar/control/image_readers.h"

#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace {

// A cursor over the file's bytes. m_pos stays at or below the data's size, which keeps the
// subtractions here from wrapping below zero.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : m_data(data) {}

    bool Take(std::size_t count, const std::uint8_t*& at)
    {
        // Compares with what is left rather than adding count to m_pos, as that sum could
        // overflow. A refused Take changes neither m_pos nor the caller's pointer.
        if (count > m_data.size() - m_pos)
            return false;
        at = m_data.data() + m_pos;
        m_pos += count;
        return true;
    }
    bool Skip(std::size_t count)
    {
        const std::uint8_t* ignored = nullptr;
        return Take(count, ignored);
    }
    std::size_t Left() const { return m_data.size() - m_pos; }

private:
    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
};

struct TgaHeader {
    std::uint8_t id_length, colour_map_type, image_type;
    std::uint16_t map_first, map_length;
    std::uint8_t map_entry_bits;
    std::uint16_t width, height;
    std::uint8_t pixel_bits, descriptor;
};

// Low byte first: the bytes 0x34 0x12 give 0x1234, whatever the machine's own byte order.
std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::optional<TgaHeader> ReadHeader(ByteReader& in)
{
    const std::uint8_t* p = nullptr;
    if (!in.Take(18, p))
        return std::nullopt;
    // Fields are picked byte by byte, since the struct's padding need not match the file's layout.
    // Bytes 8 to 11, the image's origin, are not kept.
    return TgaHeader{p[0], p[1], p[2], Word(p + 3), Word(p + 5), p[7], Word(p + 12), Word(p + 14), p[16], p[17]};
}

// Bytes a value of `bits` takes in the file, and after expansion.
int FileBytes(int bits) { return (bits + 7) / 8; }
// 15 and 16 bits both take two bytes in the file, but grow to three and four: the 16-bit form
// gains an alpha byte. Other depths keep their size.
int ExpandedBytes(int bits) { return bits == 15 ? 3 : bits == 16 ? 4 : FileBytes(bits); }

// A 15- or 16-bit value as blue, green, red (and alpha for 16 bits).
void Expand16(const std::uint8_t* in, int bits, std::uint8_t* out)
{
    // Five bits each, blue lowest, scaled by 8: 0x7C00 gives blue 0, green 0 and red 31 * 8 = 248.
    const std::uint16_t v = Word(in);
    out[0] = static_cast<std::uint8_t>((v & 0x1F) * 8);
    out[1] = static_cast<std::uint8_t>(((v >> 5) & 0x1F) * 8);
    out[2] = static_cast<std::uint8_t>(((v >> 10) & 0x1F) * 8);
    if (bits == 16)
        out[3] = v & 0x8000 ? 255 : 0;
}

void ExpandValue(const std::uint8_t* in, int bits, std::uint8_t* out)
{
    if (bits == 15 || bits == 16)
        Expand16(in, bits, out);
    else
        std::memcpy(out, in, static_cast<std::size_t>(FileBytes(bits)));
}

// Turns one pixel of the file into its expanded bytes.
class PixelSource {
public:
    // Expects a header that passed SupportedDepths; that makes m_out_bytes at least 1, so the
    // division is valid. For mapped images the output depth comes from the map's entries, and the
    // pixel depth gives only the index size.
    PixelSource(const TgaHeader& h, std::vector<std::uint8_t> map)
        : m_mapped(h.image_type == 1 || h.image_type == 9),
          m_map(std::move(map)),
          m_value_bits(m_mapped ? h.map_entry_bits : h.pixel_bits),
          m_in_bytes(FileBytes(h.pixel_bits)),
          m_out_bytes(ExpandedBytes(m_value_bits)),
          m_map_entries(m_map.size() / m_out_bytes)
    {
    }
    int InBytes() const { return m_in_bytes; }
    int OutBytes() const { return m_out_bytes; }

    bool Convert(const std::uint8_t* in, std::uint8_t* out) const
    {
        if (!m_mapped) {
            ExpandValue(in, m_value_bits, out);
            return true;
        }
        const std::size_t index = m_in_bytes == 1 ? in[0] : Word(in);
        // An index past the map fails the whole image. An empty map has no entries, so it refuses
        // every index.
        if (index >= m_map_entries)
            return false;
        std::memcpy(out, m_map.data() + index * m_out_bytes, static_cast<std::size_t>(m_out_bytes));
        return true;
    }

private:
    // Keep this order: members are initialised as declared, and m_map_entries needs both m_map and
    // m_out_bytes.
    bool m_mapped;
    std::vector<std::uint8_t> m_map;
    int m_value_bits, m_in_bytes, m_out_bytes;
    std::size_t m_map_entries;
};

// Admits just the depths the later steps can expand. Types 9, 10 and 11 are the run-length forms
// of 1, 2 and 3, which is why DecodePixels tests for 9 and above.
bool SupportedDepths(const TgaHeader& h)
{
    auto colour_bits = [](int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; };
    switch (h.image_type) {
    case 1:
    case 9: return h.colour_map_type == 1 && (h.pixel_bits == 8 || h.pixel_bits == 16) && colour_bits(h.map_entry_bits);
    case 2:
    case 10: return colour_bits(h.pixel_bits);
    case 3:
    case 11: return h.pixel_bits == 8;
    default: return false;
    }
}

// All pixels in file order, expanded; false for truncated data or a bad index.
bool DecodePixels(ByteReader& in, const TgaHeader& h, const PixelSource& source, std::vector<std::uint8_t>& out)
{
    const std::size_t pixels = static_cast<std::size_t>(h.width) * h.height;
    const std::size_t in_bytes = static_cast<std::size_t>(source.InBytes());
    const std::size_t out_bytes = static_cast<std::size_t>(source.OutBytes());
    const bool rle = h.image_type >= 9;
    // Refused before anything large is made: even run-length data needs a
    // packet for every 128 pixels.
    const std::size_t least = rle ? (pixels + 127) / 128 * (1 + in_bytes) : pixels * in_bytes;
    if (in.Left() < least)
        return false;
    out.resize(pixels * out_bytes);
    std::size_t done = 0;
    const std::uint8_t* p = nullptr;
    while (done < pixels) {
        std::size_t count = 1;
        bool repeat = false;
        if (rle) {
            if (!in.Take(1, p))
                return false;
            // The low seven bits hold the count less one: 0x83 repeats one pixel 4 times, 0x03 is
            // followed by 4 separate pixels.
            count = (p[0] & 0x7F) + 1u;
            repeat = (p[0] & 0x80) != 0;
        } else {
            // Raw data is handled as one packet holding the whole image, so the loop runs once.
            count = pixels;
        }
        // A packet that runs past the last pixel is cut short, which keeps the writes inside out.
        // Packets may cross row ends, as pixels are counted over the whole image.
        count = std::min(count, pixels - done);
        if (repeat) {
            if (!in.Take(in_bytes, p))
                return false;
            // A repeated pixel is converted once and its expanded bytes are then copied.
            std::uint8_t* first = out.data() + done * out_bytes;
            if (!source.Convert(p, first))
                return false;
            for (std::size_t i = 1; i < count; ++i)
                std::memcpy(first + i * out_bytes, first, out_bytes);
        } else {
            if (!in.Take(count * in_bytes, p))
                return false;
            for (std::size_t i = 0; i < count; ++i)
                if (!source.Convert(p + i * in_bytes, out.data() + (done + i) * out_bytes))
                    return false;
        }
        done += count;
    }
    return true;
}

DibImagePtr Decode(std::span<const std::uint8_t> data)
{
    ByteReader in(data);
    const auto header = ReadHeader(in);
    if (!header || !SupportedDepths(*header) || header->width == 0 || header->height == 0)
        return nullptr;
    const TgaHeader& h = *header;
    // The identification field lies between header and colour map, so it must be passed before the
    // map is read.
    if (!in.Skip(h.id_length))
        return nullptr;

    std::vector<std::uint8_t> map;
    if (h.colour_map_type == 1) {
        // A map is read (or skipped) whatever the image type; only mapped images use it.
        const int entry_bits = h.map_entry_bits;
        if (entry_bits == 0 || entry_bits > 32)
            return nullptr;
        const std::size_t entry_in = static_cast<std::size_t>(FileBytes(entry_bits));
        const std::uint8_t* p = nullptr;
        if (!in.Take(entry_in * h.map_length, p))
            return nullptr;
        if (h.image_type == 1 || h.image_type == 9) {
            const std::size_t entry_out = static_cast<std::size_t>(ExpandedBytes(entry_bits));
            map.resize(entry_out * h.map_length);
            // Entries are expanded once here, so that Convert only has to copy them.
            for (std::size_t i = 0; i < h.map_length; ++i)
                ExpandValue(p + i * entry_in, entry_bits, map.data() + i * entry_out);
        }
    } else if (h.colour_map_type != 0) {
        return nullptr;
    }

    const PixelSource source(h, std::move(map));
    std::vector<std::uint8_t> pixels;
    if (!DecodePixels(in, h, source, pixels))
        return nullptr;

    const int depth = source.OutBytes() * 8;
    DibImagePtr image = CreateDibImage(h.width, h.height, depth, depth == 8 ? 256 : 0);
    if (!image)
        return nullptr;
    // Depth 8 comes only from grey images, since mapped ones expand to 24 or 32 bits. The table
    // maps each value to its own grey.
    if (depth == 8)
        for (std::uint32_t i = 0; i < 256; ++i) {
            const auto v = static_cast<std::uint8_t>(i);
            SetDibColorTableEntry(image.get(), i, {v, v, v, 0});
        }
    // Only a descriptor of exactly 0x20 puts the first row at the top.
    const bool top_first = h.descriptor == 0x20;
    const std::size_t row_bytes = static_cast<std::size_t>(h.width) * source.OutBytes();
    for (std::size_t row = 0; row < h.height; ++row) {
        // With a height of 4 and any other descriptor, the file's row 0 goes to row 3 and its row
        // 3 to row 0.
        const std::size_t y = top_first ? row : h.height - 1 - row;
        std::memcpy(image->rows[y], pixels.data() + row * row_bytes, row_bytes);
    }
    return image;
}

} // namespace

DibImagePtr ReadTgaImage(std::span<const std::uint8_t> data)
{
    // A header can ask for more memory than there is; that ends in null, like any other image
    // refused here.
    try {
        return Decode(data);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
