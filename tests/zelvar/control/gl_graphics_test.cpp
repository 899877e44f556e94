// Fonts in tenths of a point, GL fonts and their extents, the pixel-format
// palette, textures, and the registries that keep each context's objects
// apart.
#include "platform/gl/gl_context.h"
#include "platform/gl/gl_window.h"
#include "zelvar/control/deci_point_font.h"
#include "zelvar/control/gl_font.h"
#include "zelvar/control/gl_texture.h"
#include "zelvar/control/pixel_format_palette.h"

#include <QFontMetrics>
#include <QImage>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A device of a given resolution to size fonts against.
QImage Device(double dpi)
{
    // Just the resolution matters, so the image is tiny. QImage keeps it in whole dots per metre,
    // hence the 0.0254 and the rounding: 96 dpi is stored as 3780.
    QImage image(8, 8, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    return image;
}

} // namespace

TEST(CreateDeciPointFont, SizesInTenthsOfAPointForTheDevice)
{
    struct Case {
        double dpi;
        int height, width, bits;
        int pixels;
    };
    // Pixels are height / 720 * dpi, rounded: 120 at 96 dpi gives 16, and 95 gives 12.7 and so 13.
    // A negative height counts by its size, and height 1, a mere 0.13 of a pixel, still yields 1.
    const Case cases[] = {
        {96, 120, 0, 0, 16},   {96, 100, 100, 0, 13}, {96, 95, 0, 0, 13}, {120, 120, 0, 0, 20},
        {600, 120, 0, 0, 100}, {96, -120, 0, 0, 16},  {96, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const QImage device = Device(c.dpi);
        const QFont font = zelvar::CreateDeciPointFont(device, "Arial", c.height, c.width, c.bits, true);
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.height << " tenths at " << c.dpi << " dpi";
    }
    const QImage screen = Device(96);
    const QFont plain = zelvar::CreateDeciPointFont(screen, "Arial", 120, 0, 0, true);
    EXPECT_EQ(plain.weight(), QFont::Normal);
    EXPECT_FALSE(plain.italic() || plain.underline() || plain.strikeOut());
    const QFont all = zelvar::CreateDeciPointFont(screen, "Arial", 120, 0, 1 | 2 | 4 | 8, true);
    EXPECT_EQ(all.weight(), QFont::Bold);
    EXPECT_TRUE(all.italic() && all.underline() && all.strikeOut());
    EXPECT_NEAR(zelvar::CreateDeciPointFont(screen, "Arial", 100, 200, 0, true).stretch(), 200, 5)
        << "twice the height's width: twice the natural average, in whole pixels";
    const QFont natural = zelvar::CreateDeciPointFont(screen, "Arial", 100, 100, 0, true);
    EXPECT_TRUE(natural.stretch() == 0 || natural.stretch() == 100) << "equal width keeps the face's own";
}

TEST(CreatePixelFormatPalette, TrueColourNeedsNoneAndThreeThreeTwoKeepsTheSystemColours)
{
    EXPECT_FALSE(CreatePixelFormatPalette(gl::DescribePixelFormat(gl::ChoosePixelFormat({})))) << "24-bit RGBA";
    // Three bits of red at the bottom, three of green above them, two of blue on top: an entry's
    // number is red | green << 3 | blue << 6, which makes 256 entries.
    gl::PixelFormatDescriptor d;
    d.colour_bits = 8;
    d.red_bits = 3;
    d.red_shift = 0;
    d.green_bits = 3;
    d.green_shift = 3;
    d.blue_bits = 2;
    d.blue_shift = 6;
    d.needs_palette = true;
    const auto palette = CreatePixelFormatPalette(d);
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->entries.size(), 256u);
    struct Case {
        int entry;
        PaletteEntry colour;
    };
    // Plain entries scale their fields to 255 and drop the fraction: entry 2 is red 2 of 7, so 2 *
    // 255 / 7 = 72. Entries 181, 64, 236 and 91 hold fixed system colours instead: 64 is blue 1 of
    // 3, which would scale to 85, but is 128.
    const Case cases[] = {
        {255, {255, 255, 255, 0}}, {181, {192, 220, 192, 0}}, {0, {0, 0, 0, 0}},    {7, {255, 0, 0, 0}},
        {56, {0, 255, 0, 0}},      {192, {0, 0, 255, 0}},     {64, {0, 0, 128, 0}}, {2, {72, 0, 0, 0}},
        {236, {166, 202, 240, 0}}, {91, {128, 128, 128, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(palette->entries[static_cast<std::size_t>(c.entry)], c.colour) << "entry " << c.entry;
}

TEST(CheckerTexels, SquaresOfTheGivenSizeInBlueGreenRedAlpha)
{
    const std::uint32_t a = 0x0000FF, b = 0x102030; // a red; b blue 0x10, green 0x20, red 0x30
    const std::vector<std::uint8_t> texels = CheckerTexels(a, b, 4);
    ASSERT_EQ(texels.size(), 128u * 128u * 4u);
    auto texel = [&](int i, int n) {
        const std::uint8_t* t = texels.data() + (n * 128 + i) * 4;
        return std::array<int, 4>{t[0], t[1], t[2], t[3]};
    };
    // The first colour gets alpha 255, the second 0. A square takes the second colour when its
    // column and row numbers add up to an even number: texel (127, 0) is in column 31, row 0, and
    // has the first; (127, 127) adds up to 62 and has the second.
    const std::array<int, 4> A{0, 0, 255, 255}, B{0x10, 0x20, 0x30, 0};
    EXPECT_EQ(texel(0, 0), B);
    EXPECT_EQ(texel(3, 3), B);
    EXPECT_EQ(texel(4, 0), A) << "32 squares of 4 a row";
    EXPECT_EQ(texel(0, 4), A);
    EXPECT_EQ(texel(4, 4), B);
    EXPECT_EQ(texel(127, 0), A);
    EXPECT_EQ(texel(127, 127), B);
    const std::vector<std::uint8_t> odd = CheckerTexels(a, b, 3);
    EXPECT_EQ(odd, CheckerTexels(a, b, 16)) << "an unlisted size counts as 16";
    // With squares of 64 the second column starts at texel 64, whose alpha is byte 259. The 255
    // shows that 64 is honoured: with squares of 16 that texel would be in column 4 and have alpha
    // 0.
    EXPECT_EQ(CheckerTexels(a, b, 64)[64 * 4 + 3], 255);
}

TEST(TextureSide, NearestPowerOfTwoInTheLogarithm)
{
    struct Case {
        int source, max, side;
    };
    // The exponent is rounded, not the size, so the switch from 64 to 128 lies at 64 * sqrt(2),
    // about 90.5: 90 goes down and 91 goes up. Source 0, which has no logarithm, gives 0, and a
    // maximum of 0 means no limit.
    const Case cases[] = {{100, 4096, 128}, {60, 4096, 64},     {90, 4096, 64}, {91, 4096, 128}, {1, 4096, 1},
                          {128, 4096, 128}, {5000, 4096, 4096}, {0, 4096, 0},   {100, 0, 128}};
    for (const Case& c : cases)
        EXPECT_EQ(TextureSide(c.source, c.max), c.side) << c.source;
}

namespace {

class NoEvents final : public gl::GLWindowHandler {
    void GLButtonDown(int, int) override {}
    void GLMouseMove(int, int) override {}
    void GLButtonUp() override {}
    void GLExposed() override {}
};

// A hidden GL window with its own context.
struct Context {
    Context() : window(handler, gl::ChoosePixelFormat({}))
    {
        window.resize(64, 64);
        context = gl::GLContext::Create(window);
    }
    // The order of these members matters: the window's constructor takes the handler, so the
    // handler comes first, and the context, made from the window, is destroyed before it.
    NoEvents handler;
    gl::GLWindow window;
    std::unique_ptr<gl::GLContext> context;
};

class GLGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so the tests can use both contexts
        // unchecked. Just the first is made current.
        ASSERT_TRUE(first.context && second.context);
        ASSERT_TRUE(first.context->MakeCurrent());
    }
    // Also when SetUp found no context: the display may offer no GL at all.
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so the context is released while
        // it and its window still exist.
        if (first.context)
            first.context->DoneCurrent();
    }

    QImage screen = Device(96);
    Context first, second;
};

float RasterX()
{
    GLfloat pos[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
    return pos[0];
}

} // namespace

TEST_F(GLGraphicsTest, TextExtentsComeFromTheGlyphsInEmUnits)
{
    CGLOutlineFont* font = CreateOutlineFont(screen, "Arial", 0.4f, 0.2f, 0, true);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->m_nFirstList, 0u);
    // The metrics table starts at the space, character 32, so 'A' (65) is at index 33.
    const gl::GlyphMetrics& A = font->m_metrics['A' - 32];
    const gl::GlyphMetrics& B = font->m_metrics['B' - 32];
    EXPECT_NEAR(A.cell_inc_x, 0.667, 0.01) << "advance of A in a metric-compatible sans face";
    EXPECT_NEAR(A.black_box_y, 0.688, 0.01) << "cap height";
    EXPECT_NEAR(font->m_metrics[0].cell_inc_x, 0.278, 0.01) << "space";

    GLTextExtent one = GetGLTextExtent(font, "A");
    EXPECT_FLOAT_EQ(one.width, A.black_box_x);
    EXPECT_FLOAT_EQ(one.height, A.black_box_y);
    EXPECT_FLOAT_EQ(one.depth, 0.2f);
    GLTextExtent two = GetGLTextExtent(font, "AB");
    // Letters before the last count with their advance, the last with its black box, so the width
    // ends at the ink and not at the space after it. The height is the tallest box, not a sum.
    EXPECT_FLOAT_EQ(two.width, A.cell_inc_x + B.black_box_x);
    EXPECT_FLOAT_EQ(two.height, std::max(A.black_box_y, B.black_box_y));
    // One character that can't be drawn voids the whole text, not just itself: the tab lies below
    // the space, and \xe9 lies beyond ASCII. An empty text has no extent either.
    for (const char* nothing : {"", "A\tB", "caf\xe9"}) {
        const GLTextExtent e = GetGLTextExtent(font, nothing);
        EXPECT_EQ(e.width + e.height + e.depth, 0.0f) << nothing;
    }
    EXPECT_GT(GetGLTextExtent(font, "-2.5").height, 0.0f);

    // Each glyph list ends by moving on by its advance.
    glMatrixMode(GL_MODELVIEW);
    // Starts from the identity so that the matrix afterwards holds the text's own movement alone.
    // Element 12 is the x translation, as GL stores matrices column by column.
    glLoadIdentity();
    DrawGLText(font, "AB");
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_NEAR(m[12], A.cell_inc_x + B.cell_inc_x, 1e-5);
    glLoadIdentity();
    DrawGLText(font, "A\tB");
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 0.0f) << "a text with a tab draws nothing";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    DeleteGLFont(font);
}

TEST_F(GLGraphicsTest, OutlineGlyphsFillTheirShape)
{
    CGLOutlineFont* font = CreateOutlineFont(screen, "Arial", 0.01f, 0.2f, 0, true);
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit spans the 64-pixel window, so an em is 64 pixels, and the depth range of -1 to 1
    // leaves room for a glyph 0.2 deep.
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glTranslatef(0.1f, 0.1f, 0);
    DrawGLText(font, "O");
    std::vector<std::uint8_t> pixels(64 * 64 * 4);
    // Nothing has swapped the buffers, so the drawing is still in the back one. Rows come back
    // from the bottom up, so y in lit() grows upwards as in the projection.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto lit = [&](int x, int y) { return pixels[(y * 64 + x) * 4] > 128; };
    const gl::GlyphMetrics& O = font->m_metrics['O' - 32];
    // The box hangs down from origin_y, its top edge, hence minus half the height. The 0.1 repeats
    // the translation made before drawing, and 64 turns units into pixels.
    const int cx = static_cast<int>((0.1 + O.origin_x + O.black_box_x / 2) * 64);
    const int cy = static_cast<int>((0.1 + O.origin_y - O.black_box_y / 2) * 64);
    EXPECT_FALSE(lit(cx, cy)) << "the counter of O stays open";
    EXPECT_TRUE(lit(static_cast<int>((0.1 + O.origin_x) * 64) + 2, cy)) << "its left stroke is filled";
    EXPECT_FALSE(lit(60, 60));
    DeleteGLFont(font);
}

TEST_F(GLGraphicsTest, BitmapGlyphsAdvanceTheRasterPosition)
{
    CGLBitmapFont* font = CreateBitmapFont(screen, "Arial", 120, 0, 0, true);
    ASSERT_NE(font->m_nFirstList, 0u);
    EXPECT_EQ(font->m_font.pixelSize(), 16);
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With both matrices at identity, x = -1 is the window's left edge. The position must lie
    // within the view, because GL ignores glBitmap while the raster position is invalid, and the
    // advance would then stay 0.
    glRasterPos2f(-1, 0);
    const float start = RasterX();
    DrawGLText(font, "A\t");
    EXPECT_EQ(RasterX(), start);
    DrawGLText(font, "AB");
    const QFontMetrics fm(font->m_font);
    EXPECT_EQ(RasterX() - start, fm.horizontalAdvance(QChar('A')) + fm.horizontalAdvance(QChar('B')));
    DeleteGLFont(font);
}

TEST_F(GLGraphicsTest, EachContextDeletesOnlyItsOwnObjects)
{
    // First objects in fresh contexts: their names are likely equal, which
    // is what makes deleting in the wrong context harmful.
    CGLBitmapFont* mine = CreateBitmapFont(screen, "Arial", 100, 0, 0, true);
    CGLTexture* my_texture = CreateGLTexture();
    MakeCheckerTexture(my_texture, 0xFFFFFF, 0, 4);
    first.context->DoneCurrent();
    ASSERT_TRUE(second.context->MakeCurrent());
    CGLBitmapFont* theirs = CreateBitmapFont(screen, "Arial", 100, 0, 0, true);
    CGLTexture* their_texture = CreateGLTexture();
    MakeCheckerTexture(their_texture, 0xFFFFFF, 0, 4);
    second.context->DoneCurrent();

    ASSERT_TRUE(first.context->MakeCurrent());
    DeleteGLFont(theirs); // with the wrong context current: its names stay to die with their context
    DeleteGLTexture(their_texture);
    EXPECT_FALSE(IsRegisteredGLFont(theirs));
    EXPECT_TRUE(glIsList(mine->m_nFirstList)) << "this context's lists are untouched";
    EXPECT_TRUE(glIsTexture(my_texture->m_nName));
    const GLuint names[2] = {mine->m_nFirstList, my_texture->m_nName};
    DeleteGLFont(mine);
    DeleteGLTexture(my_texture);
    EXPECT_FALSE(IsRegisteredGLFont(mine));
    EXPECT_FALSE(IsRegisteredGLTexture(my_texture));
    EXPECT_FALSE(glIsList(names[0])) << "deleted with its own context current";
    EXPECT_FALSE(glIsTexture(names[1]));

    first.context->DoneCurrent();
    CGLBitmapFont* none = CreateBitmapFont(screen, "Arial", 100, 0, 0, true);
    EXPECT_EQ(none->m_nFirstList, 0u) << "no context: a font without glyphs";
    // Drawing and deleting such a font must work with no context current: list name 0 means there
    // is nothing to call or free.
    DrawGLText(none, "A");
    DeleteGLFont(none);
    ASSERT_TRUE(first.context->MakeCurrent());
}

TEST_F(GLGraphicsTest, TexturesFromCheckersBitmapsAndResources)
{
    CGLTexture* checker = CreateGLTexture();
    EXPECT_EQ(checker->m_eEnvMode, static_cast<GLenum>(GL_DECAL));
    EXPECT_EQ(checker->m_eMinFilter, static_cast<GLenum>(GL_LINEAR));
    EXPECT_EQ(checker->m_eWrapS, static_cast<GLenum>(GL_REPEAT));
    EXPECT_FALSE(checker->m_bMipmaps);
    MakeCheckerTexture(checker, 0x0000FF, 0x102030, 4);
    ASSERT_NE(checker->m_nName, 0u);
    std::vector<std::uint8_t> back(128 * 128 * 4);
    // Texture queries answer for whatever is bound, so the binding must come first.
    glBindTexture(GL_TEXTURE_2D, checker->m_nName);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, CheckerTexels(0x0000FF, 0x102030, 4)) << "the texels as uploaded";

    auto size_of = [](const CGLTexture* t) {
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, t->m_nName);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        return std::pair<int, int>(w, h);
    };
    DibImagePtr bitmap = CreateDibImage(100, 60, 24, 0);
    CGLTexture* fitted = CreateGLTexture();
    SetTextureMipmaps(fitted, true);
    SetTextureFilters(fitted, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST);
    TextureFromBitmap(fitted, bitmap.get(), 0xFFFFFF, false, StretchMode::ColorOnColor);
    EXPECT_EQ(size_of(fitted), std::pair(128, 64));
    GLint min_filter = 0;
    // Relies on size_of having left the fitted texture bound.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
    EXPECT_EQ(min_filter, GL_NEAREST_MIPMAP_LINEAR);

    DibImagePtr translucent = CreateDibImage(2, 2, 32, 0);
    for (auto* row : translucent->rows)
        std::fill(row, row + 8, std::uint8_t{0}); // transparent black
    CGLTexture* flat = CreateGLTexture();
    TextureFromBitmap(flat, translucent.get(), 0x00FF00, true, StretchMode::Halftone);
    std::uint8_t rgb[2 * 2 * 4] = {};
    glBindTexture(GL_TEXTURE_2D, flat->m_nName);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgb);
    // With alpha 0 nothing of the black remains, and the background shows at full strength. GL
    // returns 255 as alpha for a texture stored without one.
    EXPECT_EQ(rgb[1], 255) << "flattened onto the green background";
    EXPECT_EQ(rgb[3], 255) << "uploaded without alpha";

    CGLTexture* wall = CreateGLTexture();
    LoadTextureResource(wall, 202, 0xFFFFFF, false, StretchMode::ColorOnColor);
    EXPECT_EQ(size_of(wall), std::pair(64, 64)) << "the library's wall picture";
    CGLTexture* missing = CreateGLTexture();
    LoadTextureResource(missing, 9999, 0xFFFFFF, false, StretchMode::ColorOnColor);
    EXPECT_EQ(missing->m_nWidth, 0) << "no resource: an empty texture";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (CGLTexture* t : {checker, fitted, flat, wall, missing})
        DeleteGLTexture(t);
}
