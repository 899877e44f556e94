// The print target's drawing on a page picture: text at the current position
// with and without a line end, widths, and pictures painted from a part.
#include "platform/forms/print_target.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

int dark_in(const QImage& img, QRect r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) < 128;
    return n;
}

TEST(PrintTarget, TextStandsAtThePositionAndALineEndMovesDownOneLine)
{
    forms::PicturePage page(6000, 3000); // 400 x 200 pixels
    page.set_font("Arial", 12, true);
    const double line = page.line_height();
    EXPECT_NEAR(line, 12 * 20 * 1.15, 12 * 20 * 0.25); // about 1.15 em, in twips
    page.set_position(1500, 750);
    page.print("MMMM", false);
    EXPECT_EQ(page.current_x(), 1500);
    EXPECT_EQ(page.current_y(), 750);
    page.print("MMMM", true);
    EXPECT_EQ(page.current_x(), 0);
    EXPECT_NEAR(page.current_y(), 750 + line, 0.01);
    const QImage& img = page.image();
    const int w = static_cast<int>(page.text_width("MMMM") / 15);
    EXPECT_GT(w, 20);
    // The text is inside its box to the right and below the position, nothing left of or above it.
    EXPECT_GT(dark_in(img, QRect(100, 50, w, static_cast<int>(line / 15))), 30);
    EXPECT_EQ(dark_in(img, QRect(0, 0, 95, 200)), 0);
    EXPECT_EQ(dark_in(img, QRect(0, 0, 400, 48)), 0);
    EXPECT_NEAR(page.text_width("MMMMMMMM"), 2 * page.text_width("MMMM"), 15);
}

TEST(PrintTarget, ATabMovesOnToTheNextPrintZone)
{
    forms::PicturePage page(9000, 1500);
    page.set_font("Arial", 10, false);
    page.print("a\tb", false);
    const QImage& img = page.image();
    // Nothing stands between the "a" and the next zone, fourteen characters on.
    const int a = static_cast<int>(page.text_width("a") / 15) + 2;
    const int zone = static_cast<int>(14 * page.text_width("n") / 15 * 0.8);
    EXPECT_EQ(dark_in(img, QRect(a, 0, zone - a, 40)), 0);
    EXPECT_GT(dark_in(img, QRect(zone, 0, 200, 40)), 0);
}

TEST(PrintTarget, APictureIsPaintedFromItsSourcePart)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    forms::PicturePage page(3000, 3000);
    page.paint_picture(picture, 300, 300, 1500, 1500, QRect(10, 0, 10, 10)); // the blue half, made 100 px square
    const QImage& img = page.image();
    EXPECT_EQ(img.pixel(70, 70), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(115, 115), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(125, 125), qRgb(255, 255, 255));
    page.clear();
    EXPECT_EQ(page.image().pixel(70, 70), qRgb(255, 255, 255));
}

} // namespace
