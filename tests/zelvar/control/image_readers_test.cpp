// The PPM, PGM and TGA readers: what each reads, and what each refuses.
#include "zelvar/control/image_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

RgbQuad ColourAt(const DibImagePtr& image, int x, int y)
{
    // Filled with unlikely values, so a failed read can't pass for black. The quad holds blue,
    // green, red and a reserved byte, in that order.
    RgbQuad c{1, 2, 3, 4};
    EXPECT_EQ(GetDibPixelColor(image.get(), x, y, &c), 1) << x << "," << y;
    return c;
}

// The defaults describe a valid plain image, 2 x 2 true-colour pixels of 24 bits, so a test sets
// just the fields it is about.
struct Tga {
    std::uint8_t id_length = 0, map_type = 0, type = 2;
    std::uint16_t map_first = 0, map_length = 0;
    std::uint8_t map_bits = 0;
    std::uint16_t width = 2, height = 2;
    std::uint8_t bits = 24, descriptor = 0;

    Bytes Header() const
    {
        // Two-byte fields are stored low byte first: 300, or 0x012C, becomes 2C 01. The header
        // comes to 18 bytes; its four zeros are the image's origin.
        auto lo = [](std::uint16_t v) { return static_cast<std::uint8_t>(v); };
        auto hi = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
        return {id_length,
                map_type,
                type,
                lo(map_first),
                hi(map_first),
                lo(map_length),
                hi(map_length),
                map_bits,
                0,
                0,
                0,
                0,
                lo(width),
                hi(width),
                lo(height),
                hi(height),
                bits,
                descriptor};
    }
};

} // namespace

TEST(ReadPpmImage, ReadsRowsFromTheTopInTheBitmapsByteOrder)
{
    const Bytes file = Text("P6\n# made by hand\n2 2\n255\n") +
                       Bytes{255, 0, 0, 0, 255, 0, /* second row */ 0, 0, 255, 10, 20, 30};
    DibImagePtr image = ReadPpmImage(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(GetDibBitCount(image.get()), 24);
    // PPM samples run red, green, blue, while the quad starts with blue, so 10, 20, 30 is read
    // back as 30, 20, 10.
    EXPECT_EQ(ColourAt(image, 0, 0), (RgbQuad{0, 0, 255, 0})) << "red, top left";
    EXPECT_EQ(ColourAt(image, 1, 0), (RgbQuad{0, 255, 0, 0}));
    EXPECT_EQ(ColourAt(image, 1, 1), (RgbQuad{30, 20, 10, 0}));
}

TEST(ReadPgmImage, ReadsGreysThroughARampTable)
{
    const Bytes file = Text("P5 3 1 255 ") + Bytes{0, 128, 255};
    DibImagePtr image = ReadPgmImage(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(GetDibBitCount(image.get()), 8);
    // Entry n of the table is grey n, so the stored sample is itself the index: 128 stays 128 and
    // looks up 128, 128, 128.
    EXPECT_EQ(GetDibColorTableSize(image.get()), 256u);
    EXPECT_EQ(GetDibPixelValue(image.get(), 1, 0), 128u);
    EXPECT_EQ(ColourAt(image, 2, 0), (RgbQuad{255, 255, 255, 0}));
    EXPECT_EQ(ColourAt(image, 1, 0), (RgbQuad{128, 128, 128, 0}));
}

TEST(ReadNetpbm, RefusesWhatItCannotRead)
{
    const Bytes pixel{1, 2, 3};
    struct Case {
        const char* why;
        Bytes ppm;
    };
    // The sizes of 4294967296 are 2^32, whose product 2^64 wraps to 0 in 64 bits, so a check on
    // the product alone would let them by. The sixteen-bit case has its full six bytes, so it is
    // refused for its maximum and not for its length.
    const Case cases[] = {
        {"another kind", Text("P3\n1 1\n255\n") + pixel},
        {"a sixteen-bit maximum", Text("P6\n1 1\n65535\n") + pixel + pixel},
        {"a maximum other than 255", Text("P6\n1 1\n15\n") + pixel},
        {"too few samples", Text("P6\n2 1\n255\n") + pixel},
        {"width 0", Text("P6\n0 1\n255\n") + pixel},
        {"height 0", Text("P6\n1 0\n255\n") + pixel},
        {"no maximum", Text("P6\n1 1\n")},
        {"sizes whose product overflows", Text("P6\n4294967296 4294967296\n255\n") + pixel},
        {"a number longer than any size", Text("P6\n99999999999999999999999 1\n255\n") + pixel},
        {"nothing", Bytes{}},
        {"one byte", Text("P")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPpmImage(c.ppm), nullptr) << c.why;
    EXPECT_EQ(ReadPgmImage(Text("P5\n2 2\n255\n") + pixel), nullptr) << "too few samples";
    EXPECT_EQ(ReadPgmImage(Text("P6\n1 1\n255\n") + pixel), nullptr) << "a colour image";
    EXPECT_EQ(ReadPpmImage(Text("P5\n1 1\n255\n") + pixel), nullptr) << "a grey image";
    EXPECT_TRUE(ReadPpmImage(Text("P6 1 1 255\n") + pixel)) << "any separators between the numbers";
    EXPECT_TRUE(ReadPpmImage(Text("P6\n1 1\n255\n") + pixel + pixel)) << "trailing bytes are ignored";
}

TEST(ReadTgaImage, TrueColourRowsGoBottomUpUnlessTheOriginIsTopLeft)
{
    const Bytes pixels{1, 2, 3, 4, 5, 6, /* second row in the file */ 7, 8, 9, 10, 11, 12};
    struct Case {
        std::uint8_t descriptor;
        bool top_first;
    };
    for (Case c : {Case{0x00, false}, Case{0x20, true}, Case{0x28, false}, Case{0x08, false}}) {
        Tga tga;
        tga.descriptor = c.descriptor;
        DibImagePtr image = ReadTgaImage(tga.Header() + pixels);
        ASSERT_TRUE(image) << int(c.descriptor);
        EXPECT_EQ(GetDibBitCount(image.get()), 24);
        // The file's first pixel, 1, 2, 3, is on the top row or the bottom one, and its last, 10,
        // 11, 12, on the other. TGA stores blue first, as the quad does, so the bytes keep their
        // order.
        EXPECT_EQ(ColourAt(image, 0, c.top_first ? 0 : 1), (RgbQuad{1, 2, 3, 0})) << int(c.descriptor);
        EXPECT_EQ(ColourAt(image, 1, c.top_first ? 1 : 0), (RgbQuad{10, 11, 12, 0})) << int(c.descriptor);
    }
}

TEST(ReadTgaImage, SixteenBitPixelsExpandWithTheirAlphaBit)
{
    Tga tga;
    tga.width = 2;
    tga.height = 1;
    tga.bits = 16;
    // Pixels are little-endian: 00 80 is 0x8000. Five-bit channels are shifted up by 3, so 31
    // becomes 248 and not 255, and the top bit becomes alpha 0 or 255, which is why the bitmap has
    // 32 bits.
    DibImagePtr image = ReadTgaImage(tga.Header() + Bytes{0x00, 0x80, 0xFF, 0x7F});
    ASSERT_TRUE(image);
    EXPECT_EQ(GetDibBitCount(image.get()), 32);
    EXPECT_EQ(ColourAt(image, 0, 0), (RgbQuad{0, 0, 0, 255})) << "0x8000: black, alpha set";
    EXPECT_EQ(ColourAt(image, 1, 0), (RgbQuad{248, 248, 248, 0})) << "0x7FFF";

    tga.bits = 15;
    // 15-bit pixels also take two bytes, here 0x001F and 0x03E0, but carry no alpha, so a 24-bit
    // bitmap is enough.
    image = ReadTgaImage(tga.Header() + Bytes{0x1F, 0x00, 0xE0, 0x03});
    ASSERT_TRUE(image);
    EXPECT_EQ(GetDibBitCount(image.get()), 24);
    EXPECT_EQ(ColourAt(image, 0, 0), (RgbQuad{248, 0, 0, 0})) << "bits 0-4 are blue";
    EXPECT_EQ(ColourAt(image, 1, 0), (RgbQuad{0, 248, 0, 0}));
}

TEST(ReadTgaImage, ColourMappedRunLengthAndGreyImages)
{
    Tga mapped;
    mapped.id_length = 3;
    mapped.map_type = 1;
    mapped.type = 1;
    mapped.map_length = 2;
    mapped.map_bits = 24;
    mapped.width = 3;
    mapped.height = 1;
    mapped.bits = 8;
    mapped.descriptor = 0x20;
    const Bytes map{10, 20, 30, 40, 50, 60};
    // After the header come the 3 bytes of id, the two map entries of three bytes, then the
    // indices. The id must be stepped over by its length, or "id!" would be read as the first
    // colour. Index 1 gives 40, 50, 60.
    DibImagePtr image = ReadTgaImage(mapped.Header() + Text("id!") + map + Bytes{1, 0, 1});
    ASSERT_TRUE(image);
    EXPECT_EQ(ColourAt(image, 0, 0), (RgbQuad{40, 50, 60, 0}));
    EXPECT_EQ(ColourAt(image, 1, 0), (RgbQuad{10, 20, 30, 0}));
    EXPECT_EQ(ReadTgaImage(mapped.Header() + Text("id!") + map + Bytes{1, 2, 1}), nullptr)
        << "an index past the map's end";

    Tga rle;
    rle.type = 10;
    rle.width = 5;
    rle.height = 1;
    // A run of three, then two literal pixels.
    image = ReadTgaImage(rle.Header() + Bytes{0x82, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9});
    ASSERT_TRUE(image);
    // 0x82 has its top bit set, so it is a run of 2 + 1 pixels; 0x01 is a literal packet of 1 + 1.
    EXPECT_EQ(ColourAt(image, 2, 0), (RgbQuad{1, 2, 3, 0}));
    EXPECT_EQ(ColourAt(image, 3, 0), (RgbQuad{4, 5, 6, 0}));
    EXPECT_EQ(ColourAt(image, 4, 0), (RgbQuad{7, 8, 9, 0}));

    Tga mapped_rle = mapped;
    mapped_rle.type = 9;
    mapped_rle.id_length = 0;
    image = ReadTgaImage(mapped_rle.Header() + map + Bytes{0x82, 1});
    ASSERT_TRUE(image);
    EXPECT_EQ(ColourAt(image, 2, 0), (RgbQuad{40, 50, 60, 0}));
    EXPECT_EQ(ReadTgaImage(mapped_rle.Header() + map + Bytes{0x82, 7}), nullptr) << "a repeated bad index";

    Tga grey;
    grey.type = 3;
    grey.bits = 8;
    grey.width = 2;
    grey.height = 1;
    image = ReadTgaImage(grey.Header() + Bytes{0, 200});
    ASSERT_TRUE(image);
    EXPECT_EQ(GetDibBitCount(image.get()), 8);
    EXPECT_EQ(ColourAt(image, 1, 0), (RgbQuad{200, 200, 200, 0}));

    // Copied for its 5 x 1 size; type 2 makes it uncompressed. Fifteen bytes of 7 are its five
    // pixels, and a map that wasn't skipped would show as 99 in the first.
    Tga with_map = rle;
    with_map.type = 2;
    with_map.map_type = 1;
    with_map.map_length = 1;
    with_map.map_bits = 24;
    image = ReadTgaImage(with_map.Header() + Bytes{99, 99, 99} + Bytes(15, 7));
    ASSERT_TRUE(image) << "a map beside true-colour pixels is skipped";
    EXPECT_EQ(ColourAt(image, 0, 0), (RgbQuad{7, 7, 7, 0}));
}

TEST(ReadTgaImage, RefusesTruncatedDataAtEveryLength)
{
    Tga mapped;
    mapped.id_length = 2;
    mapped.map_type = 1;
    mapped.type = 9;
    mapped.map_length = 2;
    mapped.map_bits = 16;
    mapped.width = 4;
    mapped.height = 2;
    mapped.bits = 8;
    // Header 18, id 2, map 4 and packets 7 make 31 bytes. A run of four and four literal indices
    // fill the 4 x 2 image exactly, so dropping even the last byte leaves it a pixel short.
    const Bytes whole = mapped.Header() + Bytes{'a', 'b'} + Bytes{0x00, 0x80, 0xFF, 0x7F} +
                        Bytes{0x83, 1, 0x03, 0, 1, 0, 1};
    ASSERT_TRUE(ReadTgaImage(whole));
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_EQ(ReadTgaImage(std::span(whole.data(), n)), nullptr) << "cut to " << n << " bytes";
}

TEST(ReadTgaImage, RefusesKindsAndSizesItDoesNotDecode)
{
    // 64 bytes are far more than the 12 the default image takes, so the small images below aren't
    // refused for want of data. The huge one is: 65535 x 65535 pixels can't come from so few bytes
    // of these packets.
    const Bytes plenty(64, 0);
    struct Case {
        const char* why;
        Tga tga;
    };
    // Each call starts from a fresh default header, so a case differs from a valid file in the
    // named fields alone.
    auto with = [](auto change) {
        Tga t;
        change(t);
        return t;
    };
    const Case cases[] = {
        {"type 0, no image", with([](Tga& t) { t.type = 0; })},
        {"type 4", with([](Tga& t) { t.type = 4; })},
        {"type 12", with([](Tga& t) { t.type = 12; })},
        {"width 0", with([](Tga& t) { t.width = 0; })},
        {"height 0", with([](Tga& t) { t.height = 0; })},
        {"true colour of 8 bits", with([](Tga& t) { t.bits = 8; })},
        {"grey of 16 bits", with([](Tga& t) {
             t.type = 3;
             t.bits = 16;
         })},
        {"mapped without a map", with([](Tga& t) {
             t.type = 1;
             t.bits = 8;
         })},
        {"an unknown map type", with([](Tga& t) { t.map_type = 2; })},
        {"a huge image from a few bytes", with([](Tga& t) {
             t.width = 65535;
             t.height = 65535;
             t.type = 10;
         })},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadTgaImage(c.tga.Header() + plenty), nullptr) << c.why;
}
