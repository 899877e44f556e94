// What the screen shows of the drawing picture: after every plot exactly what
// the kept image holds, and every row of it can be scrolled into view.
#include "graph/plot/PX_2D.h"
#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/shell/plot_command.h"
#include "graph/state/mesage_box.h"
#include "graph/state/program_state.h"
#include "graph/support/message_boxes.h"
#include "graph/support/started_program.h"
#include "graph/support/started_program_test.h"
#include "platform/forms/colour.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "support/responder.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/toolbar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The combo's handler hangs on activated, which setCurrentIndex() does not emit, so both calls are
// needed for a choice to take effect.
void pick(forms::ComboBox& c, int line)
{
    c.combo()->setCurrentIndex(line);
    emit c.combo()->activated(line);
}

// The started program with the drawing uncovered and nothing over it.
class PictureOnScreen : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // The viewpoint dialog could lie over the picture and end up in the screen grab. An empty
        // registry slot is simply skipped.
        if (forms::Form* persp = registries.forms_registry[form_slot::PX_persp])
            persp->hide_form();
        // The handler toggles, so it is called just when the frames are showing; a call in the
        // other state would cover the drawing.
        if (status_flags.frames_shown)
            g->pic1_MouseDown(1, 0, 0, 0);
        scroller = g->scroller();
        // As a person finds the program: its windows exposed and painted.
        // The plot itself then runs without the event loop, as a click's handler does.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The stereo and axes choices belong to the main window and would carry over into later
        // tests.
        pick(main->ImageCombo3, 0);
        pick(main->Combo1, 0);
        if (scroller)
            scroller->verticalScrollBar()->setValue(0);
        clear_picture();
        // The mirror of the toggle in SetUp, leaving the frames shown. It runs before the base
        // class is torn down because it still uses g.
        if (!status_flags.frames_shown)
            g->pic1_MouseDown(1, 0, 0, 0);
        StartedProgramTest::TearDown();
    }

    // The part of the picture's window that the screen shows, in the window's pixels.
    QRect shown_part() const
    {
        // Starts from the whole canvas and cuts it twice, by the scroll viewport and by the
        // screen, each mapped into the canvas's own pixels. For example, with a canvas 1000 high
        // in a viewport 600 high scrolled down by 200, the viewport's corner maps to y = 200 and
        // rows 200 to 799 remain.
        QWidget* canvas = g->pic1->widget();
        QRect r = canvas->rect();
        if (scroller) {
            QWidget* vp = scroller->viewport();
            r &= QRect(canvas->mapFrom(vp, QPoint(0, 0)), vp->size());
        }
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        r &= QRect(canvas->mapFromGlobal(screen.topLeft()), screen.size());
        return r;
    }

    // Pixels of the shown part where the screen differs from the kept image.
    int differing_pixels(QRect& part) const
    {
        QWidget* canvas = g->pic1->widget();
        // Handed back to the caller, so that a failure message can give the size of the area
        // compared.
        part = shown_part();
        const QPoint at = canvas->mapToGlobal(part.topLeft());
        // Window 0 stands for the screen itself, so the grab holds what is really displayed,
        // including anything lying over the picture.
        const QImage seen =
            QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), part.width(), part.height()).toImage();
        const QImage& kept = g->pic1->image();
        // A failed grab, or one with another pixel scale, cannot be compared point by point.
        // Counting the full area as different makes the test fail and keeps the loop from reading
        // outside the grab.
        if (seen.size() != part.size())
            return part.width() * part.height();
        // The grab starts at the part's corner while the kept image starts at the canvas's, hence
        // the offset on one side below. The mask 0xFFFFFF drops the alpha byte, which can differ
        // between image formats without a visible difference.
        int n = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                if ((seen.pixel(x, y) & 0xFFFFFF) != (kept.pixel(part.x() + x, part.y() + y) & 0xFFFFFF))
                    ++n;
        return n;
    }

    // Null when the form's window does not scroll, so its users check it first.
    QScrollArea* scroller = nullptr;
};

} // namespace

TEST_F(PictureOnScreen, TheScreenShowsEveryPlotAsTheKeptImageHoldsIt)
{
    struct Row {
        int tab;
        std::vector<std::string> functions;
        std::vector<std::string> ranges; // start and end of the first, then of the second variable
        int resolution;
        int stereo_line; // 0 none, 1 stereo pair, 2 red/blue
    };
    const std::vector<std::string> xy{"-3", "3", "-3", "3"};
    // The rows cover all nine tabs and run in order, since the second one repeats the first on top
    // of a finished plot. A row may list no more functions or ranges than its kind has boxes: two
    // range texts for one variable, four for two.
    const std::vector<Row> rows = {
        {1, {"z = sin(x)*cos(y)"}, xy, 0, 0},
        {1, {"z = sin(x)*cos(y)"}, xy, 0, 0}, // drawn again
        {1, {"z = sin(x)*cos(y)"}, xy, 1, 0},
        {1, {"z = sin(x)*cos(y)"}, xy, 2, 1},
        {1, {"z = sin(x)*cos(y)"}, xy, 0, 2},
        {2, {"x = u", "y = v", "z = u*v"}, {"-1", "1", "-1", "1"}, 0, 0},
        {3, {"x = cos(t)", "y = sin(t)", "z = t/5"}, {"0", "6*pi"}, 0, 1},
        {4, {"r = 1"}, {"0", "2*pi", "0", "pi"}, 0, 2},
        {5, {"r = 1", "a = t", "z = t/5"}, {"0", "6*pi"}, 0, 0},
        {6, {"z = r"}, {"0", "1", "0", "2*pi"}, 0, 0},
        {7, {"y = sin(x)"}, {"-pi", "pi"}, 0, 0},
        {8, {"r = 1"}, {"0", "2*pi"}, 0, 0},
        {9, {"x = cos(t)", "y = sin(t)"}, {"0", "2*pi"}, 0, 0},
    };
    ASSERT_NE(main->Toolbar1().button(11), nullptr);
    for (const Row& r : rows) {
        g->TabStrip1->select(r.tab);
        // Selecting the tab sets graph_type, so the kind is read after it and then picks the slot
        // in the control arrays: tab 3 gives k = 2.
        const auto k = static_cast<std::size_t>(function_settings.graph_type);
        // Some of these pointers are null for kinds with fewer function boxes. The loop stops at
        // the row's own count, so they are not touched.
        const std::array<forms::TextBox*, 3> function_boxes{g->Text1[k], g->Text2[k], g->Text3[k]};
        for (std::size_t i = 0; i < r.functions.size(); ++i)
            function_boxes[i]->set_text(r.functions[i]);
        const std::array<forms::TextBox*, 4> range_boxes{g->text4[k], g->Text5[k], g->Text6[k], g->Text7[k]};
        for (std::size_t i = 0; i < r.ranges.size(); ++i)
            range_boxes[i]->set_text(r.ranges[i]);
        g->List1[k]->set_value(r.resolution);
        pick(main->ImageCombo3, r.stereo_line);
        // No processEvents() follows before the grab, so the plot itself must have brought the
        // screen up to date by the time the click returns.
        main->Toolbar1().button(11)->click();
        ASSERT_EQ(status_flags.cancelled, 0) << r.functions[0] << " on tab " << r.tab;
        QRect part = shown_part();
        // Counts pixels that are not white, sampling every second one both ways, about a quarter
        // of the area. Without this check a blank screen would match a blank image and the
        // comparison would prove nothing.
        int drawn = 0;
        const QImage& kept = g->pic1->image();
        for (int y = part.top(); y <= part.bottom(); y += 2)
            for (int x = part.left(); x <= part.right(); x += 2)
                if ((kept.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    ++drawn;
        EXPECT_GT(drawn, 100) << r.functions[0] << " on tab " << r.tab << " drew nothing to compare";
        EXPECT_EQ(differing_pixels(part), 0)
            << r.functions[0] << " on tab " << r.tab << " at resolution " << r.resolution << ", stereo line "
            << r.stereo_line << ", over " << part.width() << " x " << part.height();
    }
}

TEST_F(PictureOnScreen, EveryRowOfThePictureCanBeScrolledIntoView)
{
    ASSERT_NE(scroller, nullptr) << "the entry form's window does not scroll";
    QWidget* canvas = g->pic1->widget();
    const int rows = canvas->height();
    ASSERT_GT(rows, 0);
    // The twips geometry stays: the picture is its width over the square root of 2.
    EXPECT_EQ(g->pic1->height(), static_cast<std::int32_t>(g->pic1->width() / std::sqrt(2.0)));

    g->TabStrip1->select(7);
    g->Text1[6]->set_text("y = x^2");
    g->text4[6]->set_text("-2");
    g->Text5[6]->set_text("2");
    pick(main->Combo1, 1); // scaled axes
    main->Toolbar1().button(11)->click();
    ASSERT_EQ(status_flags.cancelled, 0);

    // The first, middle and last rows, so both ends of the scroll range are tried.
    for (int row : {0, rows / 2, rows - 1}) {
        // The bar as a person would drag it, putting the row mid-window where it can.
        QScrollBar* bar = scroller->verticalScrollBar();
        // Measured in the scrolled content, which is what the bar moves, because the canvas need
        // not begin at the content's top edge.
        const int y = canvas->mapTo(scroller->widget(), QPoint(0, row)).y();
        // Half a viewport is taken off to centre the row: y = 900 in a viewport 600 high gives
        // 600. For row 0 the result can be negative and is raised to the bar's minimum; near the
        // bottom it is held at the maximum.
        bar->setValue(std::clamp(y - scroller->viewport()->height() / 2, bar->minimum(), bar->maximum()));
        // Lets the scrolled window repaint before it is grabbed.
        QApplication::processEvents();
        const QRect part = shown_part();
        EXPECT_TRUE(part.contains(QPoint(part.left(), row))) << "row " << row << " of " << rows << " is off the screen";
        QRect compared;
        EXPECT_EQ(differing_pixels(compared), 0) << "row " << row;
    }
}

TEST_F(PictureOnScreen, APolarCurveOfRadiusOneLiesOnTheScalesUnitCircle)
{
    g->TabStrip1->select(8);
    g->Text1[7]->set_text("r = 1");
    g->text4[7]->set_text("0");
    g->Text5[7]->set_text("2*pi");
    pick(main->Combo1, 1); // scaled axes
    main->Toolbar1().button(11)->click();
    ASSERT_EQ(status_flags.cancelled, 0);

    // The scale's circle of radius 1 is round on the screen, R pixels about the centre.
    forms::PictureBox& pic = *g->pic1;
    // The origin goes through the same two steps as plotted points, first to the picture's
    // coordinates and then to pixels, which gives the centre of the circle.
    const double cx = pic.pixel_x(PX_2D::map_x_2d(0, 0)), cy = pic.pixel_y(PX_2D::map_y_2d(0, 0));
    // The radius is the horizontal pixel distance between the values 0 and 1, and serves as the
    // yardstick for every direction below.
    const double R = pic.pixel_x(PX_2D::map_x_2d(1, 1)) - cx;
    // Guards the search below: on a tiny circle a window five pixels wide would cover much of the
    // curve and find it at almost any angle.
    ASSERT_GT(R, 20);
    // The drawn check accepts exactly this colour, so other marks at the same spot do not count as
    // the curve.
    const std::int32_t curve = tables.colour_table[1];
    const QImage& img = pic.image();
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const double a = degrees * M_PI / 180;
        // Where the curve is drawn at that angle, and whether it is drawn there.
        const double px = pic.pixel_x(PX_2D::map_x_2d(std::cos(a), 1));
        // The sine is divided by z_divisor before it is mapped. The distance check then requires
        // the vertical radius to equal the horizontal one, so an ellipse would fail at 90 degrees.
        const double py = pic.pixel_y(PX_2D::map_y_2d(std::sin(a) / view_settings.z_divisor, 1));
        // The tolerance of 1.5 pixels leaves room for rounding in the two coordinates.
        EXPECT_NEAR(std::hypot(px - cx, py - cy), R, 1.5) << degrees << " degrees";
        // A window of 5 x 5 pixels around the expected point is searched, which allows for the
        // line being a pixel or two off.
        bool drawn = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                // Pixel rows grow downwards, so the sine is subtracted: at 90 degrees the point
                // lies at cy - R, above the centre.
                const QPoint p(static_cast<int>(std::lround(cx + R * std::cos(a))) + dx,
                               static_cast<int>(std::lround(cy - R * std::sin(a))) + dy);
                if (img.valid(p) && forms::from_qcolor(img.pixelColor(p)) == curve)
                    drawn = true;
            }
        EXPECT_TRUE(drawn) << "no curve on the unit circle at " << degrees << " degrees";
    }
}

TEST_F(PictureOnScreen, AFailureMessageFindsTheToolbarAsBeforeThePlot)
{
    forms::Toolbar& tb = main->Toolbar1();
    // Buttons count from 1, so button_count() is itself the index of the last one.
    QWidget* help = tb.button(tb.button_count())->button();
    QWidget* bar = registries.control_registry[38]->widget();
    // Pending layout work is finished first, so the position noted next is the settled one.
    QApplication::processEvents();
    const int help_left = help->mapTo(main, QPoint(0, 0)).x();
    ASSERT_FALSE(bar->isVisible());

    struct Row {
        int tab;
        const char* function;
    };
    // With the first variable running from 0 to 1, its value minus 100 stays between -100 and -99,
    // so the logarithm has no real value anywhere in the range and the plot must fail.
    for (const Row& r : {Row{7, "y = log(x - 100)"}, Row{8, "r = log(a - 100)"}, Row{1, "z = log(x - 100)"}}) {
        g->TabStrip1->select(r.tab);
        const auto k = static_cast<std::size_t>(function_settings.graph_type);
        g->Text1[k]->set_text(r.function);
        g->text4[k]->set_text("0");
        g->Text5[k]->set_text("1");
        // Of the three rows, just the surface has a second range; the other two kinds have null in
        // these slots.
        if (k == PX_main::z_of_xy) {
            g->Text6[k]->set_text("0");
            g->Text7[k]->set_text("1");
        }
        // The starting values are ones the checks reject: if no message came up, bar_shown would
        // stay true and the text empty, and the test would fail.
        bool bar_shown = true;
        int left_during = 0;
        std::string text;
        // Measured inside the callback because the toolbar's state matters while the message is
        // still up. The click on Command1 then closes it and lets the plot command return, so the
        // captured locals are still alive when the callback runs.
        forms::Responder::push([&](QWidget* w) {
            bar_shown = bar->isVisible();
            left_during = help->mapTo(main, QPoint(0, 0)).x();
            text = message_box_form().Label1.text();
            forms::Responder::click(w, "Command1");
        });
        main->Toolbar1().button(11)->click();
        EXPECT_EQ(text, "There is an error in the function.") << r.function;
        EXPECT_FALSE(bar_shown) << r.function;
        EXPECT_EQ(left_during, help_left) << "the help button moved while the message showed: " << r.function;
    }
}
