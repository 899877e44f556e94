// Image export: the view rendered off screen into a BMP file, onto the
// clipboard and onto a painter through its device-context handle.
#include "window_fixture.h"

#include "platform/forms/device_context.h"

#include <QClipboard>
#include <QtEndian>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace com;

namespace {

class ExportTest : public WindowTest {
protected:
    // A 300 x 200 control with a line border and a margin of 4: a square of 190.
    void Show()
    {
        // A height of 200, less 1 of border and 4 of margin at top and bottom, leaves 190; the
        // file sizes and scene points below depend on it.
        Activate(300, 200, true);
        WaitForSquare(ctl);
        ASSERT_TRUE(ctl->gl_ready());
        // Colours are 0xBBGGRR: the walls get red 0x80, green 0x40 and blue 0x20, falling from red
        // to blue, and the surface is pure red. That is how the tests tell the two apart in a
        // picture.
        ASSERT_EQ(put(u"BackColor", Variant::ui4(0x204080)), S_OK);
        ASSERT_EQ(put(u"ForeColor", Variant::ui4(0x0000FF)), S_OK);
        ASSERT_EQ(put(u"Caption", Variant::string(u"sin(x)*cos(y)")), S_OK);
    }
    HRESULT Save(const QString& path, VARIANT_BOOL* ok)
    {
        Bstr name(std::u16string_view(reinterpret_cast<const char16_t*>(path.utf16()), path.size()));
        return ctl->SaveImage(ok, name.get());
    }

    QTemporaryDir dir;
};

// The left wall, the surface below the centre, and the floor, in the
// square's own top-down pixels.
const QPoint scene_points[] = {{20, 95}, {95, 115}, {95, 180}};

} // namespace

TEST_F(ExportTest, SavedImageIsTheBmpOfTheViewThatQtReads)
{
    // A fatal assertion inside Show() returns from Show() alone; this wrapper ends the test too,
    // so it doesn't go on with a control that isn't ready.
    ASSERT_NO_FATAL_FAILURE(Show());
    const QString path = dir.filePath("snap.bmp");
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(Save(path, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Rows of 570 bytes padded to 572.
    ASSERT_EQ(bytes.size(), 54 + 572 * 190);
    // A BMP's numbers are little-endian at fixed offsets: 14 bytes of file header and 40 of image
    // header put the pixels at 54. With 572 bytes a row the file is 54 + 108680 = 108734 bytes
    // long.
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(u32(2), 54u + 572 * 190);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 190u);
    // A positive height means that rows are stored from the bottom up.
    EXPECT_EQ(u32(22), 190u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);

    QImage image;
    ASSERT_TRUE(image.load(path, "BMP"));
    ASSERT_EQ(image.size(), QSize(190, 190));
    for (const QPoint& p : scene_points) {
        // The points count y from the top and FramePixel from the bottom, so y = 115 is asked for
        // as 74.
        const QColor shown = FramePixel(ctl, p.x(), 189 - p.y());
        const QColor saved = image.pixelColor(p);
        EXPECT_NEAR(saved.red(), shown.red(), 2) << p.x() << "," << p.y();
        EXPECT_NEAR(saved.green(), shown.green(), 2) << p.x() << "," << p.y();
        EXPECT_NEAR(saved.blue(), shown.blue(), 2) << p.x() << "," << p.y();
    }
    EXPECT_TRUE(ChannelsRunDown(image.pixelColor(20, 95))) << "the wall in the back colour";
    EXPECT_TRUE(Leads(image.pixelColor(95, 115), 0)) << "the red surface";
}

TEST_F(ExportTest, ScreenDrawsTheSameAfterAnExport)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_EQ(put(u"TextColor", Variant::ui4(0x00FF00)), S_OK);
    // The title's pixels: its font is the screen's own, made in the screen's context.
    auto title_pixels = [&] {
        const QImage frame = SquareFrame(ctl);
        int n = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                n += frame.pixelColor(x, y) == QColor(0, 255, 0);
        return n;
    };
    const int title = title_pixels();
    // The count must be well above 0, or the comparison after the export would hold even with no
    // title at all.
    ASSERT_GT(title, 20);
    QColor before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = FramePixel(ctl, scene_points[i].x(), 189 - scene_points[i].y());
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(Save(dir.filePath("a.bmp"), &ok), S_OK);
    ASSERT_EQ(ok, VARIANT_TRUE);
    // Checked before the repaint, so it is the export itself that has to leave a list behind.
    EXPECT_TRUE(ctl->scene().surface_list) << "the screen's lists are compiled afresh";
    ctl->control_window()->repaint();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FramePixel(ctl, scene_points[i].x(), 189 - scene_points[i].y()), before[i]) << i;
    EXPECT_EQ(title_pixels(), title) << "the title after the export";
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

TEST_F(ExportTest, FileNamesStayUnicodeAndFailuresLeaveNoFile)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(ctl->SaveImage(nullptr, Bstr(u"x.bmp").get()), E_POINTER);

    // The last letter takes four bytes in UTF-8 and a pair of units in UTF-16, so a name squeezed
    // into a code page or into single units would come out different.
    const QString unicode = dir.filePath(QString::fromUtf8("Fläche-Ωμέγα-\xF0\x9D\x94\x98.bmp"));
    ASSERT_EQ(Save(unicode, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    EXPECT_TRUE(QFile::exists(unicode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no other file written";

    const QString missing = dir.filePath("no-such-folder/snap.bmp");
    // Set to true first, so that the false has to come from the call. A failed write is reported
    // there while the HRESULT stays S_OK; E_POINTER is for a missing result pointer.
    ok = VARIANT_TRUE;
    ASSERT_EQ(Save(missing, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_FALSE);
    EXPECT_FALSE(QFile::exists(missing));

    ok = VARIANT_TRUE;
    EXPECT_EQ(ctl->SaveImage(&ok, nullptr), S_OK);
    EXPECT_EQ(ok, VARIANT_FALSE);
}

TEST_F(ExportTest, ClipboardGetsTheSavedImage)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(Save(dir.filePath("c.bmp"), &ok), S_OK);
    QImage saved;
    ASSERT_TRUE(saved.load(dir.filePath("c.bmp")));
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(call(u"CopyImage"), S_OK);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(190, 190));
    // Both are brought to one format first, since QImage counts images of different formats as
    // unequal even when they look alike.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), saved.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExportTest, PrintedImageLandsAtItsPlaceAndSize)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter must have ended before the page is read, so it and the device context live
        // in an inner block; the device context, declared later, goes first.
        QPainter painter(&page);
        forms::DeviceContext dc(painter);
        ASSERT_EQ(ctl->PrintImage(30, 40, 200, 150, dc.handle()), S_OK);
    }
    // The image covers x from 30 to 229 and y from 40 to 189. These four points lie one pixel
    // outside its edges; the two corners checked at the end are the first and last pixel inside.
    EXPECT_EQ(page.pixelColor(29, 100), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(230, 100), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(100, 39), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(100, 190), QColor(Qt::white));
    // Drawn at the export's own size, so the left wall is at the left.
    EXPECT_TRUE(ChannelsRunDown(page.pixelColor(30 + 15, 40 + 75)));
    EXPECT_NE(page.pixelColor(30, 40), QColor(Qt::white));
    EXPECT_NE(page.pixelColor(229, 189), QColor(Qt::white));
}

TEST_F(ExportTest, PrintingDrawsNothingWhereNoImageCanBeMade)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    QImage page(64, 64, QImage::Format_RGB32);
    page.fill(Qt::white);
    // QImage shares its data until one of the copies is painted on, so this keeps the white page.
    const QImage blank = page;
    // At three bytes a pixel, 30000 x 30000 needs 90000 * 30000 = 2.7 billion bytes, above 2^31,
    // though its 900 million pixels still fit in 32 bits. A size check must therefore look at
    // bytes, not pixels. Zero and negative sizes draw nothing either, and the call still returns
    // S_OK.
    struct Case {
        std::int32_t width, height;
    } cases[] = {
        {0, 10},
        {10, 0},
        {-5, 10},
        // 2^31 bytes and more: beyond the image's fields, however the product is computed.
        {100000, 100000},
        {0x7FFFFFFF, 2},
        {30000, 30000},
    };
    {
        QPainter painter(&page);
        forms::DeviceContext dc(painter);
        for (const Case& c : cases)
            EXPECT_EQ(ctl->PrintImage(0, 0, c.width, c.height, dc.handle()), S_OK) << c.width << " x " << c.height;
        EXPECT_EQ(ctl->PrintImage(0, 0, 32, 32, dc.handle() + 1), S_OK) << "a handle of nothing";
    }
    EXPECT_EQ(page, blank);
    EXPECT_EQ(ctl->PrintImage(0, 0, 32, 32, 0), S_OK);
}

TEST_F(ExportTest, ControlWithoutASquareExportsNothing)
{
    // Never shown: the GL square has no width, so nothing is rendered.
    QGuiApplication::clipboard()->setText("kept");
    // Having nothing to copy is no failure, and the clipboard must keep what it had rather than be
    // cleared.
    ASSERT_EQ(call(u"CopyImage"), S_OK);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("kept"));
    VARIANT_BOOL ok = VARIANT_TRUE;
    const QString path = dir.filePath("none.bmp");
    ASSERT_EQ(Save(path, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_FALSE);
    EXPECT_FALSE(QFile::exists(path));
    QImage page(64, 64, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QImage blank = page;
    {
        QPainter painter(&page);
        forms::DeviceContext dc(painter);
        EXPECT_EQ(ctl->PrintImage(0, 0, 32, 32, dc.handle()), S_OK);
    }
    EXPECT_EQ(page, blank);

    // Active but too small for its margin: still no square.
    Activate(8, 8, true);
    // 8 pixels less 2 of border and 8 of margin would be -2; the width has to stop at 0.
    ASSERT_EQ(ctl->gl_rect().right - ctl->gl_rect().left, 0);
    ASSERT_EQ(Save(path, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_FALSE);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ExportTest, ControlWhoseWindowWentExportsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_EQ(control.as<IOleInPlaceObject>()->InPlaceDeactivate(), S_OK);
    VARIANT_BOOL ok = VARIANT_TRUE;
    const QString path = dir.filePath("gone.bmp");
    ASSERT_EQ(Save(path, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_FALSE) << "no black picture passed off as the view";
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ExportTest, TitleKeepsItsShareOfAWiderImage)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_EQ(put(u"TextColor", Variant::ui4(0x00FF00)), S_OK);
    // Rows holding the title's exact colour.
    auto title_rows = [](const QImage& image) {
        // These starting values make an image without the title's colour give a negative number:
        // for height 190, -1 - 190 + 1 = -190. The check for more than 3 rows then fails before
        // the division.
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).rgb() == QColor(0, 255, 0).rgb()) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(Save(dir.filePath("small.bmp"), &ok), S_OK);
    QImage small;
    ASSERT_TRUE(small.load(dir.filePath("small.bmp")));
    QImage page(380, 380, QImage::Format_RGB32);
    {
        QPainter painter(&page);
        forms::DeviceContext dc(painter);
        ASSERT_EQ(ctl->PrintImage(0, 0, 380, 380, dc.handle()), S_OK);
    }
    const int small_rows = title_rows(small), wide_rows = title_rows(page);
    ASSERT_GT(small_rows, 3);
    // The page is twice the square's 190, so the title should have twice the rows. Rows are whole
    // pixels and can't always double exactly: 10 may become 16 to 24.
    EXPECT_NEAR(static_cast<double>(wide_rows) / small_rows, 2.0, 0.4) << small_rows << " and " << wide_rows;
}

namespace {

// Pixels of a lit red surface that stand apart from all four neighbours (in
// the surface too) by more than a small step: the speckle of two faces
// fighting at one depth. Smooth shading, edges and lines have none.
int IsolatedSurfacePixels(const QImage& image)
{
    auto step = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    int isolated = 0;
    // The outermost pixels are left out because they lack a neighbour on some side.
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const QColor around[] = {image.pixelColor(x - 1, y), image.pixelColor(x + 1, y), image.pixelColor(x, y - 1),
                                     image.pixelColor(x, y + 1)};
            if (!Leads(c, 0) ||
                !std::all_of(std::begin(around), std::end(around), [](QColor n) { return Leads(n, 0); }))
                continue;
            // The pixel must differ from all four: a red of 200 amid four of 180 counts, being a
            // step of 20, but one equal neighbour is enough to rule it out. That keeps edges,
            // where like pixels continue along the line, from counting.
            isolated += std::all_of(std::begin(around), std::end(around), [&](QColor n) { return step(c, n) > 12; });
        }
    return isolated;
}

} // namespace

TEST_F(ExportTest, FlatSurfaceInTheZeroPlaneIsEvenOnScreenAsInTheExport)
{
    // z = 0 lies in the translucent z = 0 plane, and a surface a hair above
    // it is at its depth too. Seen from the start view, from higher up and
    // from below.
    Activate(420, 420, true);
    WaitForSquare(ctl);
    ASSERT_EQ(put(u"ForeColor", Variant::ui4(0x0000FF)), S_OK);
    // Axes and labels in green stand apart from the red surface they cross.
    ASSERT_EQ(put(u"AxisColor", Variant::ui4(0x00C000)), S_OK);
    for (const char16_t* caption : {u"0", u"x*y/1000000000"}) {
        ASSERT_EQ(put(u"Caption", Variant::string(caption)), S_OK);
        for (int drag : {0, 60, -160}) {
            if (drag != 0) {
                // The press must land on the GL window; otherwise the view wouldn't turn and the
                // same picture would be checked twice.
                ASSERT_EQ(Press(200, 200), ctl->gl_window());
                Move(200 + drag / 2, 200 + drag);
                Release(200 + drag / 2, 200 + drag);
            }
            const std::string view = QString::fromStdU16String(caption).toStdString() + ", drag " +
                                     std::to_string(drag);
            const QImage screen = ScreenSquare(ctl);
            int surface = 0;
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x)
                    surface += Leads(screen.pixelColor(x, y), 0);
            // Enough surface must be seen, as a picture without it would have no isolated pixels
            // either.
            ASSERT_GT(surface, 5000) << "the surface is in sight, " << view;
            EXPECT_EQ(IsolatedSurfacePixels(screen), 0) << "on screen, " << view;
            VARIANT_BOOL ok = VARIANT_FALSE;
            ASSERT_EQ(Save(dir.filePath("flat.bmp"), &ok), S_OK);
            QImage saved;
            ASSERT_TRUE(saved.load(dir.filePath("flat.bmp"), "BMP"));
            EXPECT_EQ(IsolatedSurfacePixels(saved), 0) << "in the export, " << view;
        }
    }
}
