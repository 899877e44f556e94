#include "platform/forms/drawing_surface.h"

#include "platform/forms/colour.h"
#include "support/pixel_hash.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using forms::DrawingSurface;
using forms::rgb;

constexpr std::int32_t white = rgb(255, 255, 255);
constexpr std::int32_t black = rgb(0, 0, 0);
constexpr std::int32_t red = rgb(255, 0, 0);
constexpr std::int32_t cyan = rgb(0, 255, 255);

std::int32_t pixel(const DrawingSurface& s, int x, int y) { return forms::from_qcolor(s.image().pixelColor(x, y)); }

// Packed colours and the 24-bit pixel values the raster works on differ only
// in byte order.
std::uint32_t to_raster(std::int32_t packed)
{
    return static_cast<std::uint32_t>(forms::to_qcolor(packed).rgb()) & 0xFFFFFFu;
}
std::int32_t from_raster(std::uint32_t v) { return forms::from_qcolor(QColor::fromRgb(v)); }

struct mode_case {
    int mode;
    std::int32_t expected; // the pixel after the pen is drawn over it
};

// Each draw mode is the raster operation of its number, on every pixel of a
// line, checked against both the rule and values worked out by hand.
TEST(DrawingSurface, EveryDrawModeIsItsRasterOperation)
{
    const std::int32_t pen = rgb(0xF0, 0x0F, 0x33);
    const std::int32_t ground = rgb(0x12, 0x34, 0x56);
    const std::uint32_t P = to_raster(pen), D = to_raster(ground);
    const std::vector<mode_case> cases = {
        {1, black},
        {2, from_raster(~(P | D))},
        {3, from_raster(D & ~P)},
        {4, from_raster(~P)},
        {5, from_raster(P & ~D)},
        {6, rgb(0xED, 0xCB, 0xA9)},
        {7, rgb(0xE2, 0x3B, 0x65)},
        {8, from_raster(~(P & D))},
        {9, rgb(0x10, 0x04, 0x12)},
        {10, from_raster(~(P ^ D))},
        {11, ground},
        {12, from_raster(D | ~P)},
        {13, pen},
        {14, from_raster(P | ~D)},
        {15, rgb(0xF2, 0x3F, 0x77)},
        {16, white},
    };
    for (const mode_case& c : cases) {
        SCOPED_TRACE(c.mode);
        DrawingSurface s(QSize(20, 4));
        s.set_surface_back_colour(ground);
        s.set_draw_mode(c.mode);
        s.line(2, 1, 12, 1, pen);
        s.flush();
        EXPECT_EQ(pixel(s, 5, 1), c.expected);
        EXPECT_EQ(pixel(s, 5, 1), from_raster(forms::apply_draw_mode(c.mode, P, D)));
        EXPECT_EQ(pixel(s, 5, 2), ground); // only the line's pixels change
    }
}

// The red pass of a red/blue picture relies on the pen being ANDed into
// what is there: red over cyan gives black, red over white stays red. XOR
// drawn twice gives back the picture, joint pixels included.
TEST(DrawingSurface, MaskAndXorAreTrueRasterOperations)
{
    DrawingSurface s(QSize(40, 40));
    s.line(0, 10, 40, 10, cyan);
    s.set_draw_mode(forms::mode_mask_pen);
    s.line(20, 0, 20, 40, red);
    EXPECT_EQ(pixel(s, 20, 10), black);
    EXPECT_EQ(pixel(s, 20, 30), red);
    EXPECT_EQ(pixel(s, 5, 10), cyan);

    const QImage before = s.image().copy();
    s.set_draw_mode(forms::mode_xor_pen);
    for (int pass = 0; pass < 2; ++pass) {
        s.set_current(2, 30);
        s.line_to(15, 30, red);
        s.line_to(15, 35, red);
        s.line_to(25, 20, red);
    }
    EXPECT_EQ(s.image(), before);
}

// Joined lines leave their end pixel to the next line, so a polyline touches
// each pixel once.
TEST(DrawingSurface, LineLeavesItsEndPixel)
{
    DrawingSurface s(QSize(20, 5));
    s.line(2, 2, 10, 2);
    EXPECT_EQ(pixel(s, 2, 2), black);
    EXPECT_EQ(pixel(s, 9, 2), black);
    EXPECT_EQ(pixel(s, 10, 2), white);
    EXPECT_EQ(s.current_x(), 10);
}

// The drawing picture's scale: 1024 units each way with y pointing up.
TEST(DrawingSurface, UserScaleWithYUp)
{
    DrawingSurface s(QSize(512, 256));
    s.scale(0, 1024, 1024, 0);
    EXPECT_DOUBLE_EQ(s.pixel_x(512), 256);
    EXPECT_DOUBLE_EQ(s.pixel_y(1024), 0);
    EXPECT_DOUBLE_EQ(s.pixel_y(256), 192);
    s.point(512, 256, red);
    EXPECT_EQ(pixel(s, 256, 192), red);
    EXPECT_EQ(s.point_colour(512, 256), red);
    EXPECT_EQ(s.point_colour(-10, 256), -1);
}

int run_length_on(const DrawingSurface& s, int y, int x0, int x1)
{
    int on = 0;
    for (int x = x0; x < x1; ++x)
        on += pixel(s, x, y) != white;
    return on;
}

// Styles draw their pattern at width 1 only; wider lines are solid, as the
// screen draws them. The pattern runs on across many short joined segments,
// so a dashed curve looks dashed.
TEST(DrawingSurface, DrawStyleAndWidth)
{
    struct style_case {
        int style;
        int on_per_period; // lit pixels in 24 (one dash period, two dot periods)
    };
    for (const style_case c : {style_case{0, 24}, {1, 18}, {2, 12}}) {
        SCOPED_TRACE(c.style);
        DrawingSurface s(QSize(100, 10));
        s.set_draw_style(c.style);
        s.line(0, 5, 96, 5);
        EXPECT_EQ(run_length_on(s, 5, 0, 24), c.on_per_period);
        EXPECT_EQ(run_length_on(s, 5, 24, 48), c.on_per_period);
    }
    {
        DrawingSurface s(QSize(100, 10));
        s.set_draw_style(forms::style_dash);
        s.set_current(0, 5);
        for (int x = 1; x <= 96; ++x)
            s.line_to(x, 5);
        EXPECT_EQ(run_length_on(s, 5, 0, 24), 18);
        EXPECT_EQ(run_length_on(s, 5, 24, 48), 18);
    }
    {
        DrawingSurface s(QSize(100, 20));
        s.set_draw_style(forms::style_dot);
        s.set_draw_width(3);
        s.line(10, 10, 90, 10);
        EXPECT_EQ(run_length_on(s, 10, 10, 90), 80); // solid
        int rows = 0;
        for (int y = 5; y < 15; ++y)
            rows += pixel(s, 50, y) == black;
        EXPECT_EQ(rows, 3);
    }
    {
        DrawingSurface s(QSize(20, 20));
        s.set_draw_width(1.5); // whole pixels: 1.5 draws 2 wide
        EXPECT_EQ(s.draw_width(), 2);
        s.set_draw_style(forms::style_transparent);
        s.set_draw_width(1);
        s.line(0, 5, 20, 5);
        EXPECT_EQ(run_length_on(s, 5, 0, 20), 0);
        EXPECT_EQ(s.current_x(), 20);
    }
}

TEST(DrawingSurface, CircleBoxTextAndClear)
{
    DrawingSurface s(QSize(200, 200));
    s.circle(100, 100, 50);
    EXPECT_EQ(pixel(s, 150, 100), black);
    EXPECT_EQ(pixel(s, 100, 50), black);
    EXPECT_EQ(pixel(s, 100, 100), white);
    s.circle(20, 20, 0); // a radius of 0 is one point
    EXPECT_EQ(pixel(s, 20, 20), black);

    s.box(10, 150, 30, 170, red, true);
    EXPECT_EQ(pixel(s, 20, 160), red);

    s.set_current(60, 160);
    s.print("Hg");
    int dark = 0;
    for (int y = 160; y < 160 + 14; ++y)
        for (int x = 60; x < 80; ++x)
            dark += pixel(s, x, y) == black;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(s.current_x(), 0);
    EXPECT_GT(s.current_y(), 160);
    EXPECT_GT(s.text_width("Hg"), 4);

    s.clear();
    EXPECT_EQ(s.image().copy(), [] {
        QImage w(200, 200, QImage::Format_RGB32);
        w.fill(Qt::white);
        return w;
    }());
}

// Far-off points (a curve running away to 1e30) are cut at the surface, and
// what lies inside is still drawn.
TEST(DrawingSurface, FarOffLinesAreClipped)
{
    DrawingSurface s(QSize(100, 100));
    s.line(50, 50, 1e30, 50);
    EXPECT_EQ(pixel(s, 99, 50), black);
    s.line(10, 10, std::numeric_limits<double>::quiet_NaN(), 10);
    EXPECT_EQ(pixel(s, 10, 10), white);
}

TEST(DrawingSurface, ResizeKeepsWhatIsDrawn)
{
    DrawingSurface s(QSize(50, 50));
    s.point(10, 10, red);
    s.resize_surface(QSize(80, 30));
    EXPECT_EQ(s.pixel_size(), QSize(80, 30));
    EXPECT_EQ(pixel(s, 10, 10), red);
    EXPECT_EQ(pixel(s, 70, 20), white);
}

} // namespace

namespace {

// A copy of the image taken between drawings keeps what it showed.
TEST(DrawingSurface, CopiesKeepWhatTheyShowed)
{
    DrawingSurface s(QSize(30, 30));
    s.line(0, 5, 30, 5);
    const QImage copy = s.image();
    s.set_draw_width(3);
    s.line(0, 20, 30, 20, red);
    s.set_draw_width(1);
    s.line(0, 25, 30, 25, red);
    EXPECT_EQ(forms::from_qcolor(copy.pixelColor(10, 20)), white);
    EXPECT_EQ(forms::from_qcolor(copy.pixelColor(10, 25)), white);
    EXPECT_EQ(pixel(s, 10, 20), red);
    EXPECT_EQ(pixel(s, 10, 25), red);
}

} // namespace

namespace {

struct segment_run {
    const char* what;
    int mode;
    int style;
    double width;
    double reach; // how far beyond the surface the points may land, in its sizes
    std::uint64_t hash;
};

// Thousands of segments of every sort a plot draws, joined end to start as a
// curve is and now and then jumping, in and beyond the surface, land on the
// very pixels they always did: a guard for any faster way of drawing them.
TEST(DrawingSurface, SegmentsLandOnTheSamePixels)
{
    const segment_run runs[] = {
        {"solid copy pen", forms::mode_copy_pen, forms::style_solid, 1, 0.1, 0xa44ad7bcc4f5a851ull},
        {"solid, far off", forms::mode_copy_pen, forms::style_solid, 1, 40, 0x5151dd5f51fea1b2ull},
        {"xor", forms::mode_xor_pen, forms::style_solid, 1, 0.2, 0xce92c32a409b87c0ull},
        {"dash dot dot", forms::mode_copy_pen, forms::style_dash_dot_dot, 1, 0.2, 0x659b5df2c410a071ull},
        {"dot, not xor", forms::mode_not_xor_pen, forms::style_dot, 1, 0.2, 0x497a57b6e15e538aull},
        {"two wide", forms::mode_copy_pen, forms::style_solid, 2, 0.2, 0xafd16a31d9fe35dfull},
    };
    for (const segment_run& run : runs) {
        DrawingSurface s(QSize(331, 217));
        s.scale(0, 1024, 1024, 0);
        s.set_draw_mode(run.mode);
        s.set_draw_style(run.style);
        s.set_draw_width(run.width);
        std::uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / double(1u << 24);
        };
        const double lo = -1024 * run.reach, span = 1024 * (1 + 2 * run.reach);
        double x = 512, y = 512;
        for (int i = 0; i < 6000; ++i) {
            const std::int32_t colour = rgb(int(next() * 255), int(next() * 255), int(next() * 255));
            double nx, ny;
            if (next() < 0.9) {
                nx = x + (next() - 0.5) * 40;
                ny = y + (next() - 0.5) * 40;
                if (nx < lo || nx > lo + span || ny < lo || ny > lo + span)
                    nx = ny = 512;
            } else {
                nx = lo + next() * span;
                ny = lo + next() * span;
            }
            if (next() < 0.95)
                s.line(x, y, nx, ny, colour);
            else
                s.line(x + 1, y, nx, ny, colour); // a segment that does not join on
            x = nx;
            y = ny;
        }
        EXPECT_EQ(pixel_hash(s.image()), run.hash) << run.what;
    }
}

} // namespace
