#include "graph/shell/entry_fixture.h"

#include "graph/plot/PX_2D.h"
#include "graph/shell/plot_command.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"

#include <cmath>

namespace {

using PlotGraph2d = EntryFormTest;

// The whole road: the entry form's y = sin(x) through the plot command onto
// the drawing picture, in the first colour, with simple axes.
TEST_F(PlotGraph2d, PlotCommandDrawsSineOnTheDrawingPicture)
{
    enter(6, {"y = sin(x)"}, {"-3", "3"});
    plot_graph();
    ASSERT_FALSE(status_flags.cancelled);
    EXPECT_EQ(function_settings.plotted_type, 6);
    EXPECT_FLOAT_EQ(view_settings.plot_fraction, 0.8f);
    const forms::PictureBox& pic = *form->pic1;
    int on_curve = 0;
    for (double x = -2.9; x < 2.9; x += 0.1) {
        const double px = pic.pixel_x(PX_2D::map_x_2d(x, 0)), py = pic.pixel_y(PX_2D::map_y_2d(std::sin(x), 1));
        bool hit = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                hit = hit || pic.image().pixelColor(int(std::lround(px)) + dx, int(std::lround(py)) + dy) == Qt::black;
        on_curve += hit;
    }
    EXPECT_GE(on_curve, 55);
    // Away from the curve and the axes the picture is blank.
    EXPECT_EQ(pic.point_colour(PX_2D::map_x_2d(-1.5, 0), PX_2D::map_y_2d(0.5, 1)), forms::rgb(255, 255, 255));
}

} // namespace
