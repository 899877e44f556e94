#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"

#include "platform/forms/colour.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QProgressBar>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Shows a window and runs its events until the display has mapped it: only
// an exposed window paints, and without a window manager the mapping comes
// a little after the show. The clock only bounds the wait.
void show_exposed(QWidget& window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
}

// Thousands of segments give a handful of repaints, not one each; refresh
// shows the last of them without the event loop running.
TEST(PictureBox, RepaintsAtScreenRateNotPerSegment)
{
    QWidget window;
    window.resize(420, 320);
    forms::PictureBox pic(&window, "pic1");
    pic.move(0, 0, forms::to_twips(400), forms::to_twips(300));
    show_exposed(window);
    ASSERT_EQ(pic.pixel_size(), QSize(400, 300));
    pic.scale(0, 1024, 1024, 0);

    PaintCounter counter;
    pic.widget()->installEventFilter(&counter);
    const int segments = 20000;
    pic.set_current(0, 512);
    for (int i = 1; i <= segments; ++i)
        pic.line_to(1024.0 * i / segments, 512 + 200 * ((i / 50) % 2), forms::rgb(0, 0, 255));
    const int during = counter.paints;
    EXPECT_LT(during, segments / 20);
    pic.refresh();
    EXPECT_EQ(counter.paints, during + 1);
    EXPECT_EQ(forms::from_qcolor(pic.image().pixelColor(398, 150)), forms::rgb(0, 0, 255));
    const QImage shown = pic.widget()->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(400, 300));
    EXPECT_EQ(forms::from_qcolor(shown.pixelColor(398, 150)), forms::rgb(0, 0, 255));
}

TEST(PictureBox, MouseDownReportsUserUnits)
{
    forms::PictureBox pic(nullptr, "pic1");
    pic.resize_surface(QSize(200, 100));
    pic.scale(0, 1024, 1024, 0);
    int button = 0;
    double x = 0, y = 0;
    pic.set_on_mouse_down([&](int b, int, double ux, double uy) {
        button = b;
        x = ux;
        y = uy;
    });
    pic.canvas_mouse_down(1, 0, 100, 25);
    EXPECT_EQ(button, 1);
    EXPECT_DOUBLE_EQ(x, 512);
    EXPECT_DOUBLE_EQ(y, 768);
}

// The bar shows a value at once, with no event loop run in between, and holds
// values beyond its limits at the limits.
TEST(ProgressBar, ShowsItsValueAtOnce)
{
    QWidget window;
    forms::ProgressBar pb(&window, "pb1");
    pb.set_max(1000);
    window.show();
    pb.set_value(1000);
    EXPECT_EQ(pb.shown_value(), 1000);
    pb.set_value(0);
    EXPECT_EQ(pb.shown_value(), 0);
    pb.set_value(5000);
    EXPECT_EQ(pb.value(), 1000);
    pb.set_value(-3);
    EXPECT_EQ(pb.value(), 0);
    pb.set_value(400);
    pb.refresh();
    EXPECT_EQ(pb.shown_value(), 400);
    EXPECT_EQ(static_cast<QProgressBar*>(pb.widget())->maximum(), 1000);
}

// A value that moves the bar is painted once, as it is taken; refreshing an
// unchanged value paints it again.
TEST(ProgressBar, PaintsANewValueOnce)
{
    QWidget window;
    forms::ProgressBar pb(&window, "pb1");
    pb.set_max(1000);
    show_exposed(window);
    PaintCounter counter;
    pb.widget()->installEventFilter(&counter);
    pb.set_value(1000);
    EXPECT_EQ(counter.paints, 1);
    pb.set_value(0);
    EXPECT_EQ(counter.paints, 2);
    pb.refresh();
    EXPECT_EQ(counter.paints, 3);
    EXPECT_EQ(pb.shown_value(), 0);
}

} // namespace
