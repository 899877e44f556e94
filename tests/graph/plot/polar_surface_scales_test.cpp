// The spherical and cylindrical surfaces with "Scaled axes": a height read
// off the z scale is the function's value, and a function that leaves single
// precision still draws its axes and what fits, or says that nothing does.
#include "graph/plot/plot_3d_fixture.h"
#include "graph/plot/plot_polar_surfaces.h"
#include "graph/plot/plotters.h"
#include "graph/plot/projection_3d.h"
#include "graph/state/mesage_box.h"
#include "graph/state/program_state.h"
#include "graph/support/message_boxes.h"
#include "graph/support/message_icon.h"
#include "platform/forms/colour.h"
#include "support/responder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using forms::rgb;

constexpr std::int32_t red = rgb(255, 0, 0);
constexpr std::int32_t white = rgb(255, 255, 255);
constexpr float pi = 3.14159265f;

struct surface_case {
    int kind;
    std::string function;
    PX_main::range_triple outer;
    PX_main::range_triple inner;
};

class PolarSurfaceScales : public Plot3dPictureTest {
protected:
    void SetUp() override
    {
        Plot3dPictureTest::SetUp();
        forms::Responder::set_strict(true);
        drawing_options.axes_option = 1;
        // The axes and ticks in a colour of their own, the surface in black.
        plot_state.pass_colour = red;
    }
    void TearDown() override
    {
        EXPECT_EQ(forms::Responder::unanswered(), 0) << "a message box showed that the test did not expect";
        Plot3dPictureTest::TearDown();
    }

    void plot(const surface_case& c)
    {
        auto& f = function_settings;
        f.graph_type = static_cast<PX_main::Integer>(c.kind);
        f.function_text = c.function;
        f.count_1 = 16;
        f.count_2 = 64;
        if (c.kind == PX_main::spherical_surface) {
            f.range_a = c.outer;
            f.range_b = c.inner;
            plot_spherical_surface();
        } else {
            f.range_r = c.outer;
            f.range_a = c.inner;
            plot_cylindrical_surface();
        }
        picture_->flush();
    }

    // Where the point at height z on the z axis is drawn.
    static QPointF drawn_height(double z)
    {
        double sx = 0, sy = 0;
        PX_3D::project_point(0, 0, PX_3D::normalise_z(z / PX_draw3S::surface_z_divisor, 1), sx, sy);
        return {sx + view_settings.viewport_centre_x, sy + view_settings.viewport_centre_y};
    }

    int pixels_of(std::int32_t colour) const
    {
        const QImage& img = picture_->image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += forms::from_qcolor(img.pixelColor(x, y)) == colour;
        return n;
    }
    bool any_of(QRectF units, std::int32_t colour) const
    {
        for (double y = units.top(); y <= units.bottom(); y += 1)
            for (double x = units.left(); x <= units.right(); x += 1)
                if (picture_->point_colour(x, y) == colour)
                    return true;
        return false;
    }
};

// The unit sphere's top and the flat disc z = 1 sit at the labelled z tick
// of value 1, not 1.8 times that height down the scale.
TEST_F(PolarSurfaceScales, TheTickOfOneStandsAtTheDrawnHeightOfOne)
{
    const surface_case cases[] = {
        {PX_main::spherical_surface, "1", {-pi / 2, pi / 2, 0}, {0, 2 * pi, 0}},
        {PX_main::cylindrical_surface, "1", {0, 2, 0}, {0, 2 * pi, 0}},
        {PX_main::cylindrical_surface, "sin(2*r)", {0, 3, 0}, {0, 2 * pi, 0}},
    };
    for (const surface_case& c : cases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(c.function);
        picture_->clear();
        status_flags = {};
        plot(c);
        const QPointF one = drawn_height(1);
        ASSERT_GT(one.y(), view_settings.viewport_centre_y + 50);
        ASSERT_LE(one.y(), view_settings.viewport_bottom);
        // The tick runs 8 units right of the z axis at that height, and
        // its label ("1.0") stands to the left of the axis above it.
        EXPECT_TRUE(any_of({one.x() + 4, one.y() - 1, 2, 2}, red));
        EXPECT_TRUE(any_of({one.x() - 30, one.y() + 1, 12, 7}, red));
        // Where the tick of 1 stood before, at 1/0.56 of the drawn height,
        // no tick is.
        const double old_y = view_settings.viewport_centre_y + PX_3D::normalise_z(1, 1);
        ASSERT_GT(std::abs(old_y - one.y()), 20);
        EXPECT_FALSE(any_of({one.x() + 4, old_y - 1, 2, 2}, red));
        if (c.function == "1") {
            EXPECT_FALSE(blank_near(one)) << "the top of the surface is drawn there";
        }
    }
}

// exp(r) over 0 to 1000: most values leave single precision (and double
// beyond r = 709). The plot runs to its end, the extent comes from the points
// that can be drawn (the largest, e^62.5 on the rings of r = 0, 62.5, 125 ...),
// the axes and the part of the surface that fits are drawn.
TEST_F(PolarSurfaceScales, ValuesBeyondSinglePrecisionFailLikeAnyOther)
{
    const surface_case cases[] = {
        {PX_main::cylindrical_surface, "exp(r)", {0, 1000, 0}, {0, 2 * pi, 0}},
        {PX_main::spherical_surface, "exp(b)", {-pi / 2, pi / 2, 0}, {0, 1000, 0}},
    };
    for (int axes : {1, 0}) {
        for (const surface_case& c : cases) {
            SCOPED_TRACE(c.kind);
            SCOPED_TRACE(axes);
            picture_->clear();
            status_flags = {};
            drawing_options.axes_option = static_cast<PX_main::Integer>(axes);
            plot(c);
            const auto& f = function_settings;
            for (float v :
                 {f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end, f.range_z.start, f.range_z.end})
                EXPECT_TRUE(std::isfinite(v)) << v;
            const double largest = c.kind == PX_main::cylindrical_surface ? std::exp(62.5)
                                                                          : 2 * std::exp(1000 / 64.0 * 5);
            EXPECT_NEAR(f.range_z.end, largest, largest * 1e-5);
            EXPECT_GT(pixels_of(red), 200) << "the axes are drawn";
            EXPECT_GT(plot_state.points_drawn, 0) << "what fits of the surface is drawn";
        }
    }
}

// When no point of the surface can be drawn, the person is told so, with
// the trial point's title and icon, after the axes are drawn.
TEST_F(PolarSurfaceScales, NothingDrawableIsTold)
{
    std::vector<std::string> texts;
    forms::Responder::push([&](QWidget*) {
        mesage_box& box = message_box_form();
        texts.push_back(box.Label1.text());
        EXPECT_EQ(box.caption(), "FUNCTION ERROR");
        EXPECT_EQ(shown_icon(box), 64);
        forms::Responder::click(&box, "Command1");
    });
    plot({PX_main::cylindrical_surface, "r*0 + 10^39", {0, 1, 0}, {0, 2 * pi, 0}});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "No point of the graph can be drawn: each one fails or lies outside the picture.");
    EXPECT_GT(pixels_of(red), 200) << "the axes are drawn";
    EXPECT_EQ(pixels_of(0), 0);
}

} // namespace
