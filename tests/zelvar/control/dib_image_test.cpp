// Bitmap records: sizes and byte layout, pixel reading, packed copies, BMP
// files, the median-cut palette and alpha flattening.
#include "zelvar/control/dib_image.h"
#include "support/persons_copies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Puts the value together from single bytes, so the result does not depend on the machine's byte
// order. char may be signed, hence the cast of each byte; the top byte is widened to 32 unsigned
// bits first, as 0x80 << 24 does not fit in an int. The caller makes sure that at + 3 is inside
// the array.
std::uint32_t Le32(const QByteArray& b, int at)
{
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

// Takes red, green, blue but stores blue first, as the record does. A failed ASSERT leaves just
// this helper, not the test that called it.
void SetBgr(DibImage* image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::uint8_t* p = GetDibPixelAddress(image, x, y);
    ASSERT_NE(p, nullptr);
    p[0] = b;
    p[1] = g;
    p[2] = r;
}

} // namespace

TEST(DibImage, SizesFollowWidthAndDepth)
{
    struct Case {
        int width, height, depth;
        std::uint32_t colours;
        std::int32_t stride;
        std::uint32_t image_size, header_size;
    };
    // Rows are padded to four bytes: 3 pixels of 24 bits are 9 bytes, stored in 12. The header
    // size is 40 plus four bytes for each table entry, where 0 colours means the full table of an
    // indexed depth: 4 bits give 40 + 16 * 4 = 104, while 8 bits with 16 colours also give 104.
    const Case cases[] = {
        {3, 2, 24, 0, 12, 24, 40}, {1, 1, 1, 0, 4, 4, 48},  {9, 3, 4, 0, 8, 24, 104},   {5, 2, 8, 256, 8, 16, 1064},
        {5, 2, 8, 16, 8, 16, 104}, {3, 1, 16, 0, 8, 8, 40}, {7, 4, 32, 0, 28, 112, 40},
    };
    for (const Case& c : cases) {
        DibImagePtr image = CreateDibImage(c.width, c.height, c.depth, c.colours);
        ASSERT_TRUE(IsDibImage(image.get())) << c.width << "x" << c.height << "x" << c.depth;
        EXPECT_EQ(GetDibWidth(image.get()), c.width);
        EXPECT_EQ(GetDibHeight(image.get()), c.height);
        EXPECT_EQ(GetDibBitCount(image.get()), c.depth);
        EXPECT_EQ(GetDibStride(image.get()), c.stride) << c.width << "x" << c.depth;
        EXPECT_EQ(GetDibImageSize(image.get()), c.image_size);
        EXPECT_EQ(GetDibHeaderSize(image.get()), c.header_size) << c.width << "x" << c.depth;
        // Destroying takes over ownership, so image must not be used after the move; 1 reports
        // that there was something to destroy.
        EXPECT_EQ(DestroyDibImage(std::move(image)), 1);
    }
}

TEST(DibImage, RefusesSizesAndDepthsItCannotMake)
{
    EXPECT_EQ(CreateDibImage(0, 5, 24, 0), nullptr);
    EXPECT_EQ(CreateDibImage(5, 0, 24, 0), nullptr);
    EXPECT_EQ(CreateDibImage(-3, 5, 24, 0), nullptr);
    EXPECT_EQ(CreateDibImage(5, -3, 24, 0), nullptr) << "only bottom-up by size";
    for (int depth : {0, 2, 7, 12, 48, 64})
        EXPECT_EQ(CreateDibImage(4, 4, depth, 0), nullptr) << depth;
    EXPECT_EQ(CreateDibImage(4, 4, 4, 17), nullptr) << "more colours than a 4-bit image can index";
    // The byte count of such an image needs more than 64 bits can hold in bits per row times rows,
    // or at least far more than 32, so the sizes have to be checked before memory is asked for.
    EXPECT_EQ(CreateDibImage(0x7FFFFFFF, 0x7FFFFFFF, 32, 0), nullptr) << "far beyond what a header can state";
    // From here on null stands for "no image": the functions answer with 0, false, null or an
    // empty copy instead of touching it.
    EXPECT_EQ(DestroyDibImage(nullptr), 0);
    EXPECT_FALSE(IsDibImage(nullptr));
    EXPECT_EQ(GetDibWidth(nullptr), 0);
    EXPECT_EQ(GetDibPixelAddress(static_cast<DibImage*>(nullptr), 0, 0), nullptr);
    EXPECT_TRUE(CopyDibImageToPacked(nullptr).empty());
}

TEST(DibImage, RowsRunFromTheTopWhateverTheStorage)
{
    DibImagePtr bottom_up = CreateDibImage(2, 3, 8, 0);
    ASSERT_TRUE(bottom_up);
    EXPECT_EQ(GetDibPixelAddress(bottom_up.get(), 0, 2), bottom_up->bits.data()) << "bottom row first in memory";
    // Two pixels of 8 bits are padded to a stride of 4. The top row is stored third, at offset 2 *
    // 4 = 8, and x = 1 adds one byte.
    EXPECT_EQ(GetDibPixelAddress(bottom_up.get(), 1, 0), bottom_up->bits.data() + 2 * 4 + 1);
    EXPECT_EQ(GetDibPixelAddress(bottom_up.get(), 2, 0), nullptr);
    EXPECT_EQ(GetDibPixelAddress(bottom_up.get(), 0, 3), nullptr);
    EXPECT_EQ(GetDibPixelAddress(bottom_up.get(), -1, 0), nullptr);

    BitmapInfo info;
    info.header.biWidth = 2;
    // A negative height asks for top-down storage. The getter still answers 3, and row 0 then lies
    // at the start of the pixels.
    info.header.biHeight = -3;
    info.header.biBitCount = 8;
    DibImagePtr top_down = CreateDibImageFromInfo(info);
    ASSERT_TRUE(top_down);
    EXPECT_EQ(GetDibHeight(top_down.get()), 3);
    EXPECT_EQ(GetDibPixelAddress(top_down.get(), 0, 0), top_down->bits.data());
}

TEST(DibImage, PixelValuesAndColoursByDepth)
{
    DibImagePtr mono = CreateDibImage(16, 1, 1, 0);
    mono->rows[0][0] = 0x81; // first and eighth pixels set
    EXPECT_EQ(GetDibPixelValue(mono.get(), 0, 0), 1u) << "x = 0 is bit 7";
    EXPECT_EQ(GetDibPixelValue(mono.get(), 1, 0), 0u);
    EXPECT_EQ(GetDibPixelValue(mono.get(), 7, 0), 1u);
    EXPECT_EQ(GetDibPixelValue(mono.get(), 16, 0), 0u) << "outside";
    ASSERT_EQ(SetDibColorTableEntry(mono.get(), 1, {10, 20, 30, 0}), 1);
    EXPECT_EQ(SetDibColorTableEntry(mono.get(), 2, {1, 2, 3, 0}), 0) << "a 1-bit table has two entries";
    RgbQuad colour;
    ASSERT_EQ(GetDibPixelColor(mono.get(), 0, 0, &colour), 1);
    EXPECT_EQ(colour, (RgbQuad{10, 20, 30, 0}));

    DibImagePtr nibbles = CreateDibImage(2, 1, 4, 0);
    // The high half of the byte is the left pixel: 0xA5 gives 0xA at x = 0 and 0x5 at x = 1.
    nibbles->rows[0][0] = 0xA5;
    EXPECT_EQ(GetDibPixelValue(nibbles.get(), 0, 0), 0xAu);
    EXPECT_EQ(GetDibPixelValue(nibbles.get(), 1, 0), 0x5u);

    DibImagePtr high = CreateDibImage(2, 1, 16, 0);
    high->rows[0][0] = 0xFF;
    high->rows[0][1] = 0x7F; // 0x7FFF: every 5-bit channel full
    ASSERT_EQ(GetDibPixelColor(high.get(), 0, 0, &colour), 1);
    // Five bits are shifted up by three, so a full channel becomes 31 * 8 = 248 and not 255.
    EXPECT_EQ(colour, (RgbQuad{248, 248, 248, 0}));

    DibImagePtr rgb = CreateDibImage(1, 1, 24, 0);
    SetBgr(rgb.get(), 0, 0, 1, 2, 3);
    // Stored as the bytes 3, 2, 1 and read with the first byte lowest: 3 + 2 * 256 + 1 * 65536 =
    // 0x010203. RgbQuad lists blue first, which is why the colour below reads {3, 2, 1, 0}.
    EXPECT_EQ(GetDibPixelValue(rgb.get(), 0, 0), 0x010203u) << "blue + 256 green + 65536 red";
    ASSERT_EQ(GetDibPixelColor(rgb.get(), 0, 0, &colour), 1);
    EXPECT_EQ(colour, (RgbQuad{3, 2, 1, 0}));

    DibImagePtr words = CreateDibImage(1, 1, 32, 0);
    std::memcpy(words->rows[0], "\x01\x02\x03\x04", 4);
    EXPECT_EQ(GetDibPixelValue(words.get(), 0, 0), 0x04030201u);
    ASSERT_EQ(GetDibPixelColor(words.get(), 0, 0, &colour), 1);
    EXPECT_EQ(colour, (RgbQuad{1, 2, 3, 4})) << "the word unchanged";
}

TEST(DibImage, BitFieldImagesUseTheirMasks)
{
    BitmapInfo info;
    info.header.biWidth = 1;
    info.header.biHeight = 1;
    info.header.biBitCount = 16;
    info.header.biCompression = BI_BITFIELDS;
    info.masks[0] = 0xF800; // 5-6-5
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    DibImagePtr image = CreateDibImageFromInfo(info);
    ASSERT_TRUE(image);
    // The green mask 0x07E0 begins at bit 5 and is six bits wide, so a value moves right by 5 and
    // then left by 2 to fill eight bits: 63 * 4 = 252.
    EXPECT_EQ(image->right_shift[1], 5u);
    EXPECT_EQ(image->left_shift[1], 2);
    image->rows[0][0] = 0xE0; // green all ones: 0x07E0
    image->rows[0][1] = 0x07;
    RgbQuad colour;
    ASSERT_EQ(GetDibPixelColor(image.get(), 0, 0, &colour), 1);
    EXPECT_EQ(colour, (RgbQuad{0, 252, 0, 0}));
    EXPECT_EQ(GetDibHeaderSize(image.get()), 52u) << "header and three masks";
    const std::vector<std::uint8_t> packed = CopyDibImageToPacked(image.get());
    // One 16-bit pixel takes 2 bytes, padded to 4, after the 40-byte header and 3 * 4 bytes of
    // masks.
    ASSERT_EQ(packed.size(), 52u + 4u);
    EXPECT_EQ(packed[40] | packed[41] << 8, 0xF800) << "the red mask follows the header";
    info.header.biBitCount = 24;
    EXPECT_EQ(CreateDibImageFromInfo(info), nullptr) << "bit fields only for 16 and 32 bits";
}

TEST(DibImage, SavesAStandardBottomUpBmp)
{
    DibImagePtr image = CreateDibImage(3, 2, 24, 0);
    ASSERT_TRUE(image);
    SetBgr(image.get(), 0, 0, 255, 0, 0);   // top left red
    SetBgr(image.get(), 2, 1, 0, 0, 255);   // bottom right blue
    SetBgr(image.get(), 1, 1, 10, 200, 30); // bottom middle
    QTemporaryDir dir;
    const QString path = dir.filePath("view.bmp");
    ASSERT_EQ(SaveDibImageAsBmp(image.get(), path), 1);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 14 bytes of file header, 40 of bitmap header and two rows of 12 bytes make 78; the pixels
    // begin at 14 + 40 = 54.
    ASSERT_EQ(bytes.size(), 78);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(Le32(bytes, 2), 78u) << "file size";
    EXPECT_EQ(Le32(bytes, 6), 0u) << "reserved";
    EXPECT_EQ(Le32(bytes, 10), 54u) << "pixel offset";
    EXPECT_EQ(Le32(bytes, 14), 40u) << "header size";
    EXPECT_EQ(Le32(bytes, 18), 3u);
    EXPECT_EQ(Le32(bytes, 22), 2u) << "positive height: bottom-up";
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[28]), 24);
    EXPECT_EQ(Le32(bytes, 34), 24u) << "image size";
    // The bottom row comes first, each row padded to 12 bytes.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[54 + 6]), 255) << "blue of the bottom right pixel";
    // The top row follows the 12 bytes of the bottom one, and red is the third byte of its first
    // pixel: 54 + 12 + 2 = 68.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[54 + 12 + 2]), 255) << "red of the top left pixel";

    const QImage read(path);
    ASSERT_FALSE(read.isNull()) << "any viewer reads it";
    EXPECT_EQ(read.size(), QSize(3, 2));
    EXPECT_EQ(read.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(read.pixelColor(1, 1), QColor(10, 200, 30));
    EXPECT_EQ(read.pixelColor(2, 1), QColor(0, 0, 255));
}

TEST(DibImage, FailedSaveLeavesNoFileAndKeepsAnOldOne)
{
    QTemporaryDir dir;
    DibImagePtr image = CreateDibImage(2, 2, 24, 0);
    EXPECT_EQ(SaveDibImageAsBmp(image.get(), dir.filePath("missing/folder/view.bmp")), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/folder/view.bmp")));
    const QString old = dir.filePath("old.bmp");
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // With no image to write, the save must fail before it touches the file that is already there.
    EXPECT_EQ(SaveDibImageAsBmp(nullptr, old), 0);
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList{"old.bmp"}) << "no half-written file beside it";
}

TEST(DibImage, ASaveRemovesWhatAKilledSaveLeftButNotARunningOnesNorAPersonsCopies)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.bmp");
    // A save killed before its rename leaves its temporary; one under way holds a lock on it.
    for (const char* name : {"picture.bmp.plotwise-tmp-k1LLed", "picture.bmp.plotwise-tmp-AAAAAA"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM half");
    }
    const int running = ::open(dir.filePath("picture.bmp.plotwise-tmp-Runn1n").toLocal8Bit().constData(),
                               O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(running, 0);
    // A flock lock belongs to the open file description, so it also holds against a second open of
    // the file within this same process. It lasts until the descriptor is closed, which is why
    // that happens after both saves.
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    // Made before the first save, so that touched() can later tell whether a save changed one of
    // the copies.
    const PersonsCopies copies(path.toStdString());
    DibImagePtr image = CreateDibImage(2, 2, 24, 0);
    ASSERT_EQ(SaveDibImageAsBmp(image.get(), path), 1);
    ASSERT_EQ(SaveDibImageAsBmp(image.get(), path), 1) << "over a picture saved before";
    ::close(running);
    QStringList expected = {"picture.bmp", "picture.bmp.plotwise-tmp-Runn1n"};
    for (const std::string& suffix : PersonsCopies::suffixes())
        expected.push_back(QString::fromStdString("picture.bmp" + suffix));
    // The directory listing comes sorted by name, so the expected list has to be sorted as well.
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    EXPECT_EQ(copies.touched(), std::vector<std::string>{});
}

TEST(DibImage, APictureKeptAsALinkStaysALinkAndItsFileGetsTheSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("pictures"));
    const QString file = dir.filePath("pictures/view.bmp");
    const QString link = dir.filePath("view.bmp");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older picture");
    }
    // The link's target is relative to the folder of the link, not to the current directory. A
    // rename onto the link's own path would replace it with a plain file, so the save has to
    // follow the link first.
    ASSERT_TRUE(QFile::link("pictures/view.bmp", link));
    DibImagePtr image = CreateDibImage(3, 2, 24, 0);
    ASSERT_EQ(SaveDibImageAsBmp(image.get(), link), 1);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
    EXPECT_EQ(QFileInfo(file).size(), 78) << "the picture went where the link leads";
    EXPECT_FALSE(QImage(file).isNull());
    // Each folder holds a single entry afterwards, so no temporary is left beside the link or
    // beside the real file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System), QStringList{"view.bmp"});
    EXPECT_EQ(QDir(dir.filePath("pictures")).entryList(QDir::Files), QStringList{"view.bmp"});
    // A link that leads to no file gets no picture, there or in its place.
    ASSERT_TRUE(QFile::remove(file));
    // The link now dangles: the save reports 0, keeps the link and does not create the file it
    // names.
    EXPECT_EQ(SaveDibImageAsBmp(image.get(), link), 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFile::exists(file));
}

TEST(DibImage, PackedCopyHoldsHeaderTableAndPixels)
{
    DibImagePtr image = CreateDibImage(5, 2, 8, 3);
    ASSERT_TRUE(image);
    SetDibColorTableEntry(image.get(), 2, {7, 8, 9, 0});
    image->rows[0][4] = 2;
    const std::vector<std::uint8_t> packed = CopyDibImageToPacked(image.get());
    // 40 bytes of header, three table entries of four bytes and two rows of 5 pixels padded to 8
    // give 68.
    ASSERT_EQ(packed.size(), 40u + 3 * 4 + 8 * 2);
    EXPECT_EQ(packed[32], 3) << "colours used";
    EXPECT_EQ(packed[40 + 8], 7) << "third table entry";
    // The pixels start at 40 + 12 = 52; 8 bytes skip the bottom row and 4 more reach x = 4.
    EXPECT_EQ(packed[52 + 8 + 4], 2) << "top row is the last in a bottom-up block";
}

TEST(MedianCutPalette, OneColourGivesOneEntryAndCountsSortTheRest)
{
    DibImagePtr one = CreateDibImage(4, 4, 24, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetBgr(one.get(), x, y, 200, 100, 50);
    auto palette = MedianCutPalette(one.get(), 7);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->palVersion, 0x300);
    ASSERT_EQ(palette->entries.size(), 1u);
    // Palette entries list red first, unlike RgbQuad, so the colour appears in the order it was
    // passed to SetBgr.
    EXPECT_EQ(palette->entries[0], (PaletteEntry{200, 100, 50, 0}));

    DibImagePtr two = CreateDibImage(4, 1, 24, 0);
    SetBgr(two.get(), 0, 0, 0, 0, 254);
    for (int x = 1; x < 4; ++x)
        SetBgr(two.get(), x, 0, 254, 0, 0);
    palette = MedianCutPalette(two.get(), 7);
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->entries.size(), 2u);
    // One blue pixel stands against three red ones, and the entries run from the lowest count to
    // the highest.
    EXPECT_EQ(palette->entries[0], (PaletteEntry{0, 0, 254, 0})) << "the rarer colour first";
    EXPECT_EQ(palette->entries[1], (PaletteEntry{254, 0, 0, 0}));
}

TEST(MedianCutPalette, ManyColoursStayWithin256AndOtherInputsAreRefused)
{
    DibImagePtr ramp = CreateDibImage(64, 64, 24, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            SetBgr(ramp.get(), x, y, static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                   static_cast<std::uint8_t>((x + y) * 2));
    auto palette = MedianCutPalette(ramp.get(), 7);
    ASSERT_TRUE(palette);
    EXPECT_GT(palette->entries.size(), 128u);
    EXPECT_LE(palette->entries.size(), 256u);

    DibImagePtr indexed = CreateDibImage(4, 4, 8, 0);
    EXPECT_FALSE(MedianCutPalette(indexed.get(), 7)) << "palette images are not cut";
    EXPECT_FALSE(MedianCutPalette(ramp.get(), 2));
    EXPECT_FALSE(MedianCutPalette(ramp.get(), 9));
    EXPECT_FALSE(MedianCutPalette(nullptr, 7));
}

TEST(FlattenDibAlpha, BlendsOntoTheBackgroundAsANew24BitRecord)
{
    DibImagePtr image = CreateDibImage(3, 1, 32, 0);
    // The bytes are blue, green, red, alpha for each pixel. Some of them are zero, so the length
    // of 12 is given instead of relying on the end of the string.
    std::memcpy(image->rows[0],
                "\xC8\x64\x00\x80"
                "\x0A\x14\x1E\xFF"
                "\x0A\x14\x1E\x00",
                12);
    DibImagePtr flat = FlattenDibAlpha(std::move(image), 0xFFFFFF);
    ASSERT_TRUE(IsDibImage(flat.get()));
    EXPECT_EQ(GetDibBitCount(flat.get()), 24);
    RgbQuad colour;
    ASSERT_EQ(GetDibPixelColor(flat.get(), 0, 0, &colour), 1);
    // With alpha 128 of 255 over white, blue is 255 - 55 * 128 / 255, about 227, green 255 - 155 *
    // 128 / 255, about 177, and red 255 - 128 = 127.
    EXPECT_EQ(colour, (RgbQuad{227, 177, 127, 0})) << "half alpha onto white";
    GetDibPixelColor(flat.get(), 1, 0, &colour);
    EXPECT_EQ(colour, (RgbQuad{10, 20, 30, 0})) << "opaque keeps its colour";
    GetDibPixelColor(flat.get(), 2, 0, &colour);
    EXPECT_EQ(colour, (RgbQuad{255, 255, 255, 0})) << "transparent shows the background";

    DibImagePtr rgb = CreateDibImage(2, 2, 24, 0);
    // Kept before the move, as rgb gives up the image on the next line; comparing addresses shows
    // that no copy was made.
    DibImage* same = rgb.get();
    EXPECT_EQ(FlattenDibAlpha(std::move(rgb), 0).get(), same) << "other depths come back unchanged";
    EXPECT_EQ(FlattenDibAlpha(nullptr, 0), nullptr);
}

TEST(PictureToDibImage, RendersAnyPictureUpright)
{
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30));
    picture.setPixelColor(3, 0, QColor(200, 0, 0));
    picture.setPixelColor(0, 2, QColor(0, 0, 0, 0));
    DibImagePtr image = PictureToDibImage(picture);
    ASSERT_TRUE(image);
    EXPECT_EQ(GetDibBitCount(image.get()), 24);
    RgbQuad colour;
    GetDibPixelColor(image.get(), 3, 0, &colour);
    // Blue comes first in the quad, so the red value of 200 stands third.
    EXPECT_EQ(colour, (RgbQuad{0, 0, 200, 0})) << "top right stays top right";
    GetDibPixelColor(image.get(), 0, 2, &colour);
    EXPECT_EQ(colour, (RgbQuad{0, 0, 0, 0})) << "transparent parts render onto black";
    // An empty picture has nothing to render and gives null instead of a record without pixels.
    EXPECT_EQ(PictureToDibImage(QImage()), nullptr);
}
