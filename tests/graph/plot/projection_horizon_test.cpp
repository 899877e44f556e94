#include "graph/plot/PX_2D.h"
#include "graph/plot/horizon.h"
#include "graph/shell/PX_main.h"
#include "graph/state/program_state.h"
#include "graph/support/saved_global_sets.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/twips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <memory>

namespace {

class HorizonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_.emplace();
        PX_main::set_numbers();
        view_settings = PX_main::view_settings_t{};
        view_settings.viewport_size = 973;
        function_settings.plot_factor = 1;
        // The draw step draws into a picture of one pixel per unit.
        picture_ = std::make_unique<forms::PictureBox>(nullptr, "pic1");
        picture_->move(0, 0, forms::to_twips(1024), forms::to_twips(1024));
        picture_->scale(0, 1024, 1024, 0);
        registries.picture_registry[picture_slot::pic1] = picture_.get();
        PX_2D::pen_colour = 0;
    }
    void TearDown() override
    {
        saved_.reset();
        picture_.reset();
    }
    bool drawn(double x, double y) const { return picture_->point_colour(x, y) != forms::rgb(255, 255, 255); }

    std::optional<saved_global_sets> saved_;
    std::unique_ptr<forms::PictureBox> picture_;
};

TEST_F(HorizonTest, HorizonVisibility)
{
    using namespace PX_3D;
    reset_horizon();
    ASSERT_EQ(horizon[horizon_upper].size(), 1025u);
    column_step = 7;
    // Fresh: nothing is hidden anywhere.
    EXPECT_TRUE(point_visible(500, 500));
    EXPECT_TRUE(point_visible(1017, 10));

    // Column 505 holds the band 400 .. 600.
    horizon[horizon_upper][505] = 600;
    horizon[horizon_lower][505] = 400;
    struct row {
        double sx;
        double sy;
        float step;
        bool visible;
    };
    const row rows[] = {
        {500, 500, 7, false},                         // the band lies within the 7 columns to the right
        {498, 500, 7, false},                         // 498 + 7 reaches it
        {497, 500, 7, true},                          // one short
        {506, 500, 7, true},                          // bands to the left do not count
        {500, 600, 7, true},                          // on the upper edge: the test is strict
        {500, 400, 7, true},                          // on the lower edge
        {500, 500, 0, true},                          // step 0 reads only the point's own column
        {505, 500, 0, false},  {504.5, 500, 0, true}, // 504.5 is column 504 (halves to even)
        {505.5, 500, 0, true},                        // 505.5 is column 506
    };
    for (const row& r : rows) {
        column_step = r.step;
        EXPECT_EQ(point_visible(r.sx, r.sy), r.visible) << r.sx << " " << r.sy << " step " << r.step;
    }
}

TEST_F(HorizonTest, HorizonDrawStepKeepsTheBandAndThePen)
{
    using namespace PX_3D;
    auto& v = view_settings;
    v.viewport_centre_x = 512;
    v.viewport_centre_y = 512;
    v.viewport_left = v.viewport_top = 25.6f;
    v.viewport_right = v.viewport_bottom = 998.6f;
    reset_horizon();
    column_step = 0;
    status_flags.pen_hidden = PX_main::False;

    // A fresh column takes the point as both edges.
    horizon_draw_to(0, 0);
    EXPECT_EQ(horizon[horizon_upper][512], 512);
    EXPECT_EQ(horizon[horizon_lower][512], 512);
    horizon_draw_to(0, 100);
    horizon_draw_to(0, -100);
    EXPECT_EQ(horizon[horizon_upper][512], 612);
    EXPECT_EQ(horizon[horizon_lower][512], 412);
    // Inside the band: hidden, nothing stored, the pen still moves.
    horizon_draw_to(0, 50);
    EXPECT_EQ(status_flags.pen_hidden, PX_main::True);
    EXPECT_EQ(horizon[horizon_upper][512], 612);
    EXPECT_EQ(horizon[horizon_lower][512], 412);
    // Outside the viewport: nothing changes but the pen position.
    horizon_draw_to(600, 0);
    EXPECT_EQ(status_flags.pen_hidden, PX_main::True);
    EXPECT_EQ(horizon[horizon_upper][1024], 1e-20f);
}

// A visible point after a hidden one starts a new polyline at the edge of
// its column's band: on the lower edge it is visible, changes nothing, and
// the line runs down from the upper edge to it.
TEST_F(HorizonTest, PenRestartsFromTheUpperEdgeAfterAHiddenPoint)
{
    using namespace PX_3D;
    auto& v = view_settings;
    v.viewport_centre_x = 512;
    v.viewport_centre_y = 512;
    v.viewport_left = v.viewport_top = 25.6f;
    v.viewport_right = v.viewport_bottom = 998.6f;
    reset_horizon();
    column_step = 0;
    horizon[horizon_upper][512] = 600;
    horizon[horizon_lower][512] = 400;
    PX_2D::pen_x = 300;
    PX_2D::pen_y = 300;
    status_flags.pen_hidden = PX_main::True;

    horizon_draw_to(0, -112); // (512, 400)
    EXPECT_EQ(status_flags.pen_hidden, PX_main::False);
    EXPECT_EQ(horizon[horizon_upper][512], 600);
    EXPECT_EQ(horizon[horizon_lower][512], 400);
    picture_->flush();
    EXPECT_TRUE(drawn(512, 590));
    EXPECT_TRUE(drawn(512, 500));
    EXPECT_TRUE(drawn(512, 410));
    EXPECT_FALSE(drawn(406, 350)); // nothing from where the pen was
    EXPECT_EQ(PX_2D::pen_x, 512);
    EXPECT_EQ(PX_2D::pen_y, 400);
}

} // namespace
