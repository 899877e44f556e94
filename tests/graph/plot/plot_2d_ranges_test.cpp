// The 2D plotters over the person's own ranges: a function defined there is
// not refused for failing at a fixed trial point outside them, and huge and
// tiny ranges draw their curves or say why not.
#include "plot_2d_fixture.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/plotters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void plot_kind(int kind)
{
    switch (kind) {
    case PX_main::y_of_x: plot_y_of_x(); break;
    case PX_main::polar_2d: plot_polar_2d(); break;
    default: plot_parametric_2d(); break;
    }
}

struct trial_case {
    int kind;
    std::vector<std::string> functions;
    float start, end;
};

// Defined over the whole range, each fails at the fixed trial point (x = 1.1,
// a = 0.1, t = 0.9) that lies outside it: the trial moves into the range.
TEST_F(Plot2dTest, TrialPointOutsideTheRangeMovesIntoIt)
{
    const trial_case cases[] = {
        {PX_main::y_of_x, {"sqr(1-x)"}, -3, 1},        {PX_main::y_of_x, {"log(1-x)"}, -3, 0.9f},
        {PX_main::y_of_x, {"arctanh(x)"}, 0.2f, 0.9f}, {PX_main::y_of_x, {"log(x - 2)"}, 2, 5},
        {PX_main::polar_2d, {"sqr(a-1)"}, 1, 6},       {PX_main::parametric_2d, {"sqr(t-1)", "t"}, 1, 5},
    };
    for (const trial_case& c : cases) {
        SCOPED_TRACE(c.functions[0]);
        picture->clear();
        status_flags = {};
        set_kind(c.kind, c.functions, c.start, c.end);
        plot_kind(c.kind);
        EXPECT_EQ(status_flags.cancelled, PX_main::False);
        EXPECT_GT(marked_pixels(), 300) << "the curve is drawn (no axes are)";
    }
    EXPECT_TRUE(messages.empty());
}

// A function that fails in the person's range too is still refused, and one
// that fails at a fixed trial point inside the range is refused as before.
TEST_F(Plot2dTest, TrialPointRefusesWhatFailsInItsOwnRange)
{
    const trial_case cases[] = {
        {PX_main::y_of_x, {"sqr(x-5)"}, -3, 1},
        {PX_main::y_of_x, {"log(x - 1.2)"}, 0, 5},
        {PX_main::polar_2d, {"log(-a)"}, 1, 6},
        {PX_main::parametric_2d, {"t", "sqr(t-9)"}, 1, 5},
    };
    for (const trial_case& c : cases) {
        SCOPED_TRACE(c.functions[0]);
        messages.clear();
        picture->clear();
        status_flags = {};
        set_kind(c.kind, c.functions, c.start, c.end);
        expect_message();
        plot_kind(c.kind);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.kind == PX_main::parametric_2d ? "There is an error in one of the functions."
                                                                     : "There is an error in the function.");
        EXPECT_EQ(messages[0].title, "FUNCTION ERROR");
        EXPECT_EQ(marked_pixels(), 0);
    }
}

// A function that passes its trial but of which no point can be drawn is
// told, with the trial point's title and icon.
TEST_F(Plot2dTest, NothingDrawableIsTold)
{
    const trial_case cases[] = {
        {PX_main::y_of_x, {"log(x)"}, -3, -1},
        {PX_main::polar_2d, {"sqr(0.5 - a)"}, 1, 6},
        {PX_main::parametric_2d, {"t", "log(t)"}, -5, -1},
        // Every point but x = 0 lies beyond 50 times the width.
        {PX_main::y_of_x, {"x^3"}, -1e30f, 1e30f},
    };
    drawing_options.axes_option = 1;
    for (const trial_case& c : cases) {
        SCOPED_TRACE(c.functions[0]);
        messages.clear();
        status_flags = {};
        set_kind(c.kind, c.functions, c.start, c.end);
        expect_message();
        plot_kind(c.kind);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "No point of the graph can be drawn: each one fails or lies outside the picture.");
        EXPECT_EQ(messages[0].title, "FUNCTION ERROR");
        EXPECT_EQ(messages[0].icon, 64);
        EXPECT_FALSE(progress->visible());
    }
}

// Ranges of 1E-30 and 1E+30 width draw their curves.
TEST_F(Plot2dTest, HugeAndTinyRangesDrawTheirCurves)
{
    const trial_case cases[] = {
        {PX_main::y_of_x, {"sin(x)"}, 0, 1e-30f},
        {PX_main::y_of_x, {"x"}, -1e30f, 1e30f},
        {PX_main::y_of_x, {"-x"}, -3e38f, 3e38f},
        {PX_main::parametric_2d, {"t*10^30", "cos(t*10^30)"}, 0, 6e-30f},
    };
    for (int axes : {1, 2}) {
        for (const trial_case& c : cases) {
            SCOPED_TRACE(c.functions[0]);
            picture->clear();
            status_flags = {};
            drawing_options.axes_option = static_cast<PX_main::Integer>(axes);
            set_kind(c.kind, c.functions, c.start, c.end);
            plot_kind(c.kind);
            if (axes == 2) {
                EXPECT_GT(marked_pixels(), 100) << "the curve is drawn";
            }
        }
    }
}

} // namespace
