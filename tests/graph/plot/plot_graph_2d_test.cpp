/*
 * Plots y = sin(x) from the entry form and checks the pixels that result. Both tests put the
 * function and its limits into the form, call plot_graph(), then map known points of the curve to
 * image pixels and look for black there. The first works on the fixture's form. The second works
 * on the started program's own form and global settings, so it saves that state and puts it back
 * at the end.
 */
#include "graph/shell/entry_fixture.h"
#include "graph/support/started_program.h"

#include "graph/plot/PX_2D.h"
#include "graph/shell/PX_graph.h"
#include "graph/shell/plot_command.h"
#include "platform/forms/list_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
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
        // Two conversions: the map functions give picture units, and pixel_x and pixel_y turn
        // those into image pixels.
        const double px = pic.pixel_x(PX_2D::map_x_2d(x, 0)), py = pic.pixel_y(PX_2D::map_y_2d(std::sin(x), 1));
        bool hit = false;
        // One pixel of slack each way, since rounding here and in the drawing may differ.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                hit = hit || pic.image().pixelColor(int(std::lround(px)) + dx, int(std::lround(py)) + dy) == Qt::black;
        on_curve += hit;
    }
    // The loop makes about 58 probes, so only a few may miss.
    EXPECT_GE(on_curve, 55);
    // Away from the curve and the axes the picture is blank.
    EXPECT_EQ(pic.point_colour(PX_2D::map_x_2d(-1.5, 0), PX_2D::map_y_2d(0.5, 1)), forms::rgb(255, 255, 255));
}

// The same in the started program: its own entry form, picture of the
// screen's size and progress bar.
TEST(PlotGraph2dProgram, SineFromTheEntryFormOntoPic1)
{
    started_program();
    const auto saved_function = function_settings;
    const auto saved_options = drawing_options;
    const auto saved_plot = plot_state;
    const auto saved_view = view_settings;
    const auto saved_flags = status_flags;
    auto* form = dynamic_cast<PX_graph*>(registries.forms_registry[form_slot::PX_graph]);
    ASSERT_NE(form, nullptr);
    const int saved_tab = form->TabStrip1->selected_index();
    // The tab number is one above the graph type: tab 7 gives type 6, which also indexes the
    // form's control arrays below.
    form->TabStrip1->select(7); // "y= f(x)"
    form->TabStrip1_Click();
    ASSERT_EQ(function_settings.graph_type, 6);
    form->Text1[6]->set_text("y = sin(x)");
    form->text4[6]->set_text("-pi");
    form->Text5[6]->set_text("pi");
    form->List1[6]->set_value(4);
    plot_graph();
    EXPECT_FALSE(status_flags.cancelled);
    EXPECT_EQ(function_settings.count_2d, 4096);
    forms::PictureBox& pic = *registries.picture_registry[picture_slot::pic1];
    int on_curve = 0, probes = 0;
    // Probes are counted as they run, because repeated adding of 0.1 is inexact and the number of
    // steps could be 60 or 61.
    for (double x = -3; x < 3; x += 0.1, ++probes) {
        const int px = int(std::lround(pic.pixel_x(PX_2D::map_x_2d(x, 0))));
        const int py = int(std::lround(pic.pixel_y(PX_2D::map_y_2d(std::sin(x), 1))));
        bool hit = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                hit = hit || pic.image().pixelColor(px + dx, py + dy) == Qt::black;
        on_curve += hit;
    }
    EXPECT_EQ(on_curve, probes);
    EXPECT_FALSE(registries.control_registry[control_slot::pb1]->visible());
    clear_picture();
    form->TabStrip1->select(saved_tab);
    form->TabStrip1_Click();
    // The globals go back last, since the tab's click handler above sets the graph type and would
    // overwrite restored values.
    function_settings = saved_function;
    drawing_options = saved_options;
    plot_state = saved_plot;
    view_settings = saved_view;
    status_flags = saved_flags;
}

} // namespace
