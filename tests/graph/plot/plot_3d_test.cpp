#include "graph/plot/plot_3d_fixture.h"
#include "graph/plot/plot_z_of_xy.h"
#include "graph/plot/plotters.h"
#include "graph/plot/projection_3d.h"
#include "graph/shell/PX_main.h"
#include "graph/state/mbx.h"
#include "graph/state/mesage_box.h"
#include "graph/shell/plot_command.h"
#include "graph/state/program_state.h"
#include "graph/shell/viewpoint.h"
#include "graph/support/message_boxes.h"
#include "graph/support/message_icon.h"
#include "graph/support/saved_global_sets.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "support/responder.h"
#include "platform/forms/twips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

using forms::rgb;

constexpr std::int32_t white = rgb(255, 255, 255);
constexpr std::int32_t black = rgb(0, 0, 0);
constexpr std::int32_t blue = rgb(0, 0, 255);
constexpr std::int32_t cyan = rgb(0, 255, 255);
constexpr std::int32_t red = rgb(255, 0, 0);

struct shown_message {
    std::string text;
    std::string title;
    int icon = 0;
};

// A drawing picture of one pixel per unit, the default viewpoint and the full
// viewport, x and y from -1 to 1 at the lowest resolution, no axes.
class Plot3dTest : public Plot3dPictureTest {
protected:
    void SetUp() override
    {
        Plot3dPictureTest::SetUp();
        auto& f = function_settings;
        f.range_x = {-1, 1, 0};
        f.range_y = {-1, 1, 0};
        f.count_1 = 128;
        f.count_2 = 32;
    }

    void plot(const char* text)
    {
        function_settings.function_text = text;
        plot_z_of_xy();
        picture_->flush();
    }

    // Where the grid point (i, j) with height z lands, in picture units; z
    // measured with the width of the x range, as while drawing.
    static QPointF vertex(int i, int j, double z)
    {
        const auto z_extent = function_settings.range_z;
        function_settings.range_z = {function_settings.range_x.start, function_settings.range_x.end};
        double px, py;
        PX_3D::project_point(PX_3D::normalise_x(PX_3D::grid_x(i), 0), PX_3D::normalise_y(PX_3D::grid_y(j), 0),
                             PX_3D::normalise_z(z, 1), px, py);
        function_settings.range_z = z_extent;
        return {std::nearbyint(px) + view_settings.viewport_centre_x,
                std::nearbyint(py) + view_settings.viewport_centre_y};
    }

    static bool inside_viewport(QPointF p)
    {
        const auto& v = view_settings;
        return p.x() >= v.viewport_left && p.x() <= v.viewport_right && p.y() >= v.viewport_top &&
               p.y() <= v.viewport_bottom;
    }
};

TEST_F(Plot3dTest, GridPointsLandOnTheirPixels)
{
    plot("x*y");
    // The first row drawn is the nearest, y = 1 - 2/32.
    const double y = 1 - 2.0 / 32;
    for (int i : {40, 56, 72}) {
        const double x = -1 + 2.0 * i / 128;
        const QPointF p = vertex(i, 31, x * y);
        ASSERT_TRUE(inside_viewport(p)) << "i = " << i << " at " << p.x() << ", " << p.y();
        EXPECT_TRUE(colour_near(p, black)) << "i = " << i;
    }
    EXPECT_EQ(plot_state.graph_count, 1);
    EXPECT_EQ(status_flags.eval_error, PX_main::False);

    // The z extent of the inner points: the grid stops one step short of x
    // end and y end, and the row starts (x = -1) do not count.
    plot("x+y");
    EXPECT_FLOAT_EQ(function_settings.range_z.start, static_cast<float>(-1 + 2.0 / 128 - 1));
    EXPECT_FLOAT_EQ(function_settings.range_z.end, static_cast<float>((1 - 2.0 / 128) + (1 - 2.0 / 32)));
}

// A ridge along the near edge covers the flat far part of the surface; the
// same far part is drawn when nothing stands before it, or when the flat
// surface is superimposed, since each graph has a horizon of its own.
TEST_F(Plot3dTest, NearRidgeHidesTheFarPart)
{
    const char* ridge = "2*exp(-50*(y-0.8)^2)";
    const int far_row = 8; // y = -0.5, where the ridge is flat
    const int columns[] = {100, 110, 120};
    for (int i : columns)
        ASSERT_TRUE(inside_viewport(vertex(i, far_row, 0))) << i;

    plot("0");
    for (int i : columns)
        EXPECT_TRUE(colour_near(vertex(i, far_row, 0), black)) << "flat, i = " << i;

    picture_->clear();
    plot(ridge);
    // The ridge's near face is drawn ...
    const double face = 2 * std::exp(-50 * std::pow(PX_3D::grid_y(31) - 0.8, 2));
    ASSERT_TRUE(inside_viewport(vertex(64, 31, face))) << vertex(64, 31, face).x() << ", " << vertex(64, 31, face).y();
    EXPECT_TRUE(colour_near(vertex(64, 31, face), black));
    // ... and the far part behind it is not.
    for (int i : columns)
        EXPECT_TRUE(blank_near(vertex(i, far_row, 0))) << "behind the ridge, i = " << i;

    drawing_options.superimpose_on = PX_main::True;
    plot("0");
    EXPECT_EQ(plot_state.graph_count, 2);
    for (int i : columns)
        EXPECT_TRUE(colour_near(vertex(i, far_row, 0), blue)) << "superimposed, i = " << i;
}

// log(x) fails for x <= 0, the row starts included: those points are dropped
// and each row starts again after them, so no line joins across the missing
// half. The factor 0 keeps the rest flat, where every pixel belongs to one
// point of one row, so a joined line would show at the probes.
TEST_F(Plot3dTest, FailingPointsAreDropped)
{
    plot("0*log(x)");
    for (int j : {12, 16, 20}) {
        for (int i : {80, 96}) {
            ASSERT_TRUE(inside_viewport(vertex(i, j, 0))) << i << " " << j;
            EXPECT_TRUE(colour_near(vertex(i, j, 0), black)) << "x = " << PX_3D::grid_x(i) << ", row " << j;
        }
        for (int i : {32, 48}) {
            ASSERT_TRUE(inside_viewport(vertex(i, j, 0))) << i << " " << j;
            EXPECT_TRUE(blank_near(vertex(i, j, 0))) << "x = " << PX_3D::grid_x(i) << ", row " << j;
        }
    }
    EXPECT_EQ(status_flags.eval_error, PX_main::False);
}

// At the top resolution the point count needs 32 bits; the bar still moves
// and ends at its maximum.
TEST_F(Plot3dTest, ProgressReachesTheEndAtTheTopResolution)
{
    forms::ProgressBar bar(nullptr, "pb1");
    bar.set_max(1000);
    registries.control_registry[control_slot::pb1] = &bar;
    function_settings.count_1 = 2048;
    function_settings.count_2 = 512;
    plot("0");
    EXPECT_EQ(bar.value(), 1000);
    EXPECT_FALSE(bar.visible());
    registries.control_registry[control_slot::pb1] = nullptr;
}

TEST_F(Plot3dTest, TrialPointFailureDrawsNothing)
{
    std::vector<shown_message> seen;
    forms::Responder::push([&seen](QWidget*) {
        mesage_box& f = message_box_form();
        seen.push_back({f.Label1.text(), f.caption(), shown_icon(f)});
        forms::Responder::click(&f, "Command1");
    });
    function_settings.range_x = {2, 3, 0};
    plot("log(x - 4)"); // at the fixed point and over the whole range
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "There is an error in the function.");
    EXPECT_EQ(seen[0].title, "FUNCTION ERROR");
    EXPECT_EQ(seen[0].icon, 16);
    EXPECT_EQ(picture_->image().pixelColor(512, 512), QColor(Qt::white));
    EXPECT_EQ(picture_->draw_mode(), 13);
}

// The red pass draws with the mask pen: each pixel becomes pen AND screen, so
// red over the cyan image gives black and red over white stays red.
TEST_F(Plot3dTest, RedPassMasksTheCyanImage)
{
    struct row {
        bool cyan_first;
        std::int32_t expected;
    };
    for (const row& r : {row{true, black}, row{false, red}}) {
        picture_->clear();
        if (r.cyan_first) {
            plot_state.anaglyph_pass = 1;
            plot_state.pass_colour = cyan;
            plot_state.draw_mode = 13;
            plot("0");
            EXPECT_TRUE(colour_near(vertex(64, 31, 0), cyan));
        }
        plot_state.anaglyph_pass = 2;
        plot_state.pass_colour = red;
        plot_state.draw_mode = 9;
        plot("0");
        EXPECT_TRUE(colour_near(vertex(64, 31, 0), r.expected)) << "cyan first: " << r.cyan_first;
        EXPECT_FALSE(colour_near(vertex(64, 31, 0), r.cyan_first ? red : cyan));
        EXPECT_EQ(picture_->draw_mode(), 13);
    }
}

} // namespace
