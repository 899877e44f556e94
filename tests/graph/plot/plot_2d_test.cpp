#include "plot_2d_fixture.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/plot_parametric_2d.h"
#include "graph/plot/plot_polar_2d.h"
#include "graph/plot/plot_y_of_x.h"
#include "graph/plot/plotters.h"
#include "platform/forms/colour.h"
#include "platform/runtime/runtime_error.h"
#include "support/pixel_hash.h"

#include <cmath>

namespace {

using forms::rgb;
using PX_2D::map_x_2d;
using PX_2D::map_y_2d;

constexpr std::int32_t black = rgb(0, 0, 0);
const double pi = 4 * std::atan(1.0);

// Picture position of a world point of a y = f(x) or parametric graph.
double at_x(double x) { return map_x_2d(x, 0); }
double at_y(double y) { return map_y_2d(y, 1); }

void plot_kind(int kind)
{
    switch (kind) {
    case PX_main::y_of_x: plot_y_of_x(); break;
    case PX_main::polar_2d: plot_polar_2d(); break;
    default: plot_parametric_2d(); break;
    }
}

// y = x crosses the points it maps to, in the first colour, and nothing else
// is drawn where the curve is not.
TEST_F(Plot2dTest, KnownCurveCrossesItsMappedPoints)
{
    set_kind(PX_main::y_of_x, {"x"}, -1, 1);
    plot_y_of_x();
    EXPECT_FLOAT_EQ(function_settings.range_y.start, -1);
    EXPECT_FLOAT_EQ(function_settings.range_y.end, 1);
    EXPECT_FLOAT_EQ(function_settings.range_x.step, 2.0f / 256);
    for (double x : {-0.75, -0.5, 0.0, 0.5, 0.75})
        EXPECT_TRUE(colour_near(at_x(x), at_y(x), black)) << x;
    EXPECT_EQ(colour_at(at_x(0.5), at_y(-0.5)), white_colour);
    EXPECT_EQ(plot_state.graph_count, 1);
    EXPECT_FALSE(progress->visible());
    EXPECT_EQ(progress->value(), 1000);
}

// Superimposed graphs take the colour table in order and keep the first
// graph's extents.
TEST_F(Plot2dTest, SuperimposedGraphsFollowTheColourTable)
{
    set_kind(PX_main::y_of_x, {"x"}, -1, 1);
    plot_y_of_x();
    drawing_options.superimpose_on = PX_main::True;
    const char* texts[] = {"x/2", "-x", "3*x"};
    const double slopes[] = {0.5, -1, 3};
    for (const char* t : texts) {
        function_settings.function_text = t;
        plot_y_of_x();
    }
    EXPECT_EQ(plot_state.graph_count, 4);
    EXPECT_FLOAT_EQ(function_settings.range_y.end, 1);
    for (int i = 0; i < 3; ++i) {
        const double x = 0.25;
        EXPECT_TRUE(colour_near(at_x(x), at_y(slopes[i] * x), static_cast<std::int32_t>(tables.colour_table[2 + i])))
            << texts[i];
    }
}

// A point that fails is not joined from or to: 1/x has no line across x = 0
// (the point 0 fails, the values beyond 100 are rejected), sqr(x) draws
// nothing left of 0; no message reaches the user (strict responder).
TEST_F(Plot2dTest, FailingPointsLiftThePen)
{
    set_kind(PX_main::y_of_x, {"1/x"}, -1, 1);
    plot_y_of_x();
    EXPECT_FLOAT_EQ(function_settings.range_y.start, -100);
    EXPECT_FLOAT_EQ(function_settings.range_y.end, 100);
    EXPECT_EQ(marked_in(at_x(-0.012), 0, at_x(0.012), 1023), 0);
    EXPECT_TRUE(colour_near(at_x(0.5), at_y(2), black));
    EXPECT_TRUE(colour_near(at_x(-0.25), at_y(-4), black));

    picture->clear();
    set_kind(PX_main::y_of_x, {"sqr(x)"}, -1, 1);
    plot_y_of_x();
    EXPECT_EQ(marked_in(0, 0, at_x(-0.01), 1023), 0);
    EXPECT_TRUE(colour_near(at_x(0.25), at_y(0.5), black));
    EXPECT_TRUE(colour_near(at_x(1), at_y(1), black));
}

struct trial_case {
    int kind;
    std::vector<std::string> functions;
    const char* message;
};

// A failing trial point shows the kind's message and draws nothing.
TEST_F(Plot2dTest, FailingTrialPointShowsTheMessage)
{
    const trial_case cases[] = {
        {PX_main::y_of_x, {"log(x - 2)"}, "There is an error in the function."},
        {PX_main::y_of_x, {"x +* 2"}, "There is an error in the function."},
        {PX_main::polar_2d, {"log(a - 1)"}, "There is an error in the function."},
        {PX_main::parametric_2d, {"t", "sqr(t - 1)"}, "There is an error in one of the functions."},
        {PX_main::parametric_2d, {"t)", "t"}, "There is an error in one of the functions."},
    };
    drawing_options.axes_option = 0;
    for (const trial_case& c : cases) {
        SCOPED_TRACE(c.functions[0]);
        messages.clear();
        status_flags = {};
        // Outside the fixed trial points and failing over the whole range.
        set_kind(c.kind, c.functions, -5, -2);
        expect_message();
        plot_kind(c.kind);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].title, "FUNCTION ERROR");
        EXPECT_EQ(messages[0].icon, 64);
        EXPECT_EQ(marked_pixels(), 0);
        EXPECT_FALSE(progress->visible());
        EXPECT_TRUE(status_flags.eval_error);
    }
    // Only the y = f(x) routine marks a syntax failure as cancelling.
    status_flags = {};
    set_kind(PX_main::y_of_x, {"x +* 2"}, 2, 5);
    expect_message();
    plot_y_of_x();
    EXPECT_TRUE(status_flags.cancelled);
}

// A constant function draws its line: the empty y extent is widened.
TEST_F(Plot2dTest, ConstantFunctionDraws)
{
    set_kind(PX_main::y_of_x, {"2"}, -1, 1);
    plot_y_of_x();
    EXPECT_FLOAT_EQ(function_settings.range_y.start, 1);
    EXPECT_FLOAT_EQ(function_settings.range_y.end, 3);
    for (double x : {-0.9, 0.0, 0.9})
        EXPECT_TRUE(colour_near(at_x(x), at_y(2), black)) << x;
}

// A narrow range far from 0: the step is lost in single precision, and the
// plot still ends.
TEST_F(Plot2dTest, PlotEndsWhenTheStepIsLost)
{
    set_kind(PX_main::y_of_x, {"x - 1000"}, 1000, 1000.01f, 4096);
    plot_y_of_x();
    set_kind(PX_main::parametric_2d, {"t", "t"}, 1000, 1000.01f, 4096);
    plot_parametric_2d();
    set_kind(PX_main::polar_2d, {"1"}, 1000, 1000.01f, 4096);
    plot_polar_2d();
    EXPECT_FALSE(progress->visible());
}

struct extent_case {
    int kind;
    std::vector<std::string> functions;
    float start, end;
    float x0, x1, y0, y1, mid_x, mid_y;
};

// The pre-passes' extents and zoom centres.
TEST_F(Plot2dTest, RangePrePasses)
{
    const float tiny = 1e-20f;
    const extent_case cases[] = {
        {PX_main::y_of_x, {"x^2 + 1"}, -1, 1, -1, 1, 1, 2, 0, 1.5},
        {PX_main::y_of_x, {"-(x^2) - 1"}, -1, 1, -1, 1, -2, tiny, 0, 0},
        {PX_main::y_of_x, {"x + 4"}, 1, 3, 1, 3, 5, 7, 2, 6},
        {PX_main::polar_2d, {"1"}, 0, static_cast<float>(2 * pi), -1.4f, 1.4f, -1.4f, 1.4f, 0, 0},
        {PX_main::parametric_2d, {"cos(t)", "2*sin(t)"}, 0, static_cast<float>(2 * pi), -1, 1, -2, 2, 0, 0},
        {PX_main::parametric_2d, {"3", "t"}, 1, 2, 2, 4, 1, 2, 3, 1.5},
    };
    for (const extent_case& c : cases) {
        SCOPED_TRACE(c.functions[0]);
        set_kind(c.kind, c.functions, c.start, c.end);
        plot_kind(c.kind);
        const auto& f = function_settings;
        EXPECT_NEAR(f.range_x.start, c.x0, 1e-4);
        EXPECT_NEAR(f.range_x.end, c.x1, 1e-4);
        EXPECT_NEAR(f.range_y.start, c.y0, 1e-4);
        EXPECT_NEAR(f.range_y.end, c.y1, 1e-4);
        EXPECT_NEAR(f.range_mid_x, c.mid_x, 1e-4);
        EXPECT_NEAR(f.range_mid_y, c.mid_y, 1e-4);
    }
}

// Simple axes: two dash-dot-dot lines through the zoom centre with their
// letters past the ends.
TEST_F(Plot2dTest, SimpleAxes)
{
    drawing_options.axes_option = 0;
    set_kind(PX_main::y_of_x, {"x / 4"}, -1, 1);
    plot_y_of_x();
    const double Yc = map_y_2d(0, 0), Xc = map_x_2d(0, 0);
    int on = 0, off = 0;
    for (double x = at_x(-0.9); x < at_x(-0.3); x += 1)
        (colour_at(x, Yc) == black ? on : off) += 1;
    EXPECT_GT(on, off); // dash-dot-dot: mostly drawn, with gaps
    EXPECT_GT(off, 20);
    on = off = 0;
    for (double y = at_y(0.05); y < at_y(0.2); y += 1)
        (colour_near(Xc, y, black) ? on : off) += 1;
    EXPECT_GT(on, off);
    const double X2 = map_x_2d(1, 0), Y2 = map_y_2d(function_settings.range_y.end, 0);
    EXPECT_GT(marked_in(X2, Yc + 20, X2 + 10, Yc + 8), 5);  // "X"
    EXPECT_GT(marked_in(Xc + 11, Y2, Xc + 20, Y2 - 12), 5); // "Y"
    // The picture is left with the user's line settings.
    EXPECT_EQ(picture->draw_style(), drawing_options.line_style);
    EXPECT_EQ(picture->draw_mode(), 13);
}

// Scaled axes: labelled ticks 10 long and 2 wide every 5 ticks, short ticks
// between, labels under the x ticks.
TEST_F(Plot2dTest, ScaledAxes)
{
    drawing_options.axes_option = 1;
    set_kind(PX_main::y_of_x, {"x / 4"}, -1, 1);
    plot_y_of_x();
    const double Yc = map_y_2d(0, 1), Xc = map_x_2d(0, 0);
    const double labelled = at_x(0.6), minor = at_x(0.64);
    EXPECT_EQ(colour_at(labelled, Yc - 8), black);
    EXPECT_TRUE(colour_near(labelled, Yc - 8, black));
    EXPECT_EQ(colour_at(minor, Yc - 3), black);
    EXPECT_EQ(colour_at(minor, Yc - 8), white_colour);
    EXPECT_GT(marked_in(labelled - 6, Yc - 10, labelled + 6, Yc - 22), 5); // "0.6"
    // y ticks to the left of the y axis at the labelled values.
    EXPECT_EQ(colour_at(Xc - 8, at_y(0.1)), black);
    EXPECT_EQ(colour_at(Xc - 3, at_y(0.11)), black);
    EXPECT_EQ(colour_at(Xc - 8, at_y(0.11)), white_colour);
}

// A large zoom makes the y tick step very fine; the scales still end at once
// and label the zoomed view.
TEST_F(Plot2dTest, ScalesOfALargeZoomEnd)
{
    drawing_options.axes_option = 1;
    set_kind(PX_main::y_of_x, {"x"}, -1, 1);
    function_settings.plot_factor = 10000;
    // Only the point at 0 of y = x lies in the zoomed window, and the mark
    // of the start point below it keeps that one undrawn: the person is told.
    expect_message();
    plot_y_of_x();
    const double Xc = map_x_2d(0, 0);
    EXPECT_EQ(colour_at(Xc - 8, map_y_2d(0, 1)), black);
    int labelled = 0;
    for (double y = view_settings.viewport_top; y <= view_settings.viewport_bottom; y += 1)
        labelled += colour_at(Xc - 8, y) == black;
    EXPECT_GE(labelled, 10);
}

// The polar scale: dotted circles at the labelled radii, which a curve of that
// constant radius crosses on the x axis; spokes every pi/6 out to the last
// circle; nothing at radii between.
TEST_F(Plot2dTest, PolarScale)
{
    drawing_options.axes_option = 1;
    set_kind(PX_main::polar_2d, {"1"}, 0, static_cast<float>(2 * pi));
    plot_polar_2d();
    const double Xc = map_x_2d(0, 0), Yc = map_y_2d(0, 0);
    auto hits_on_circle = [&](double r) {
        const double pr = map_x_2d(r, 1) - Xc;
        int hits = 0;
        // Between the spokes, away from them and from the x axis.
        for (int k = 0; k < 36; ++k) {
            const double a = pi / 12 + (k / 3) * pi / 6 + (k % 3 - 1) * pi / 24;
            hits += colour_near(Xc + pr * std::cos(a), Yc + pr * std::sin(a), black);
        }
        return hits;
    };
    EXPECT_GT(hits_on_circle(0.6), 15);
    EXPECT_EQ(hits_on_circle(0.5), 0);
    EXPECT_EQ(map_x_2d(1, 1), map_x_2d(1, 0));
    EXPECT_TRUE(colour_near(map_x_2d(1, 1), Yc, black));
    EXPECT_TRUE(colour_near(Xc + (map_x_2d(1, 1) - Xc) * std::cos(pi / 4),
                            Yc + (map_x_2d(1, 1) - Xc) * std::sin(pi / 4), black));
    int spoke = 0;
    const double R = map_x_2d(1.4, 1) - Xc;
    for (int k = 1; k < 20; ++k)
        spoke += colour_near(Xc, Yc + R * k / 20.0 + 0.5, black);
    EXPECT_GT(spoke, 6);
}

// Draw width and style reach the curve; wide lines are solid.
TEST_F(Plot2dTest, CurveTakesTheDrawWidth)
{
    drawing_options.axes_option = 0;
    drawing_options.line_width = 3;
    drawing_options.line_style = 1;
    picture->set_draw_width(3);
    picture->set_draw_style(1);
    set_kind(PX_main::parametric_2d, {"t", "0.5"}, -1, 1);
    plot_parametric_2d();
    const double y = map_y_2d(0.5, 1);
    int rows = 0;
    for (int d = -4; d <= 4; ++d)
        rows += colour_at(at_x(0.3), y + d) == black;
    EXPECT_EQ(rows, 3);
    int gaps = 0;
    for (double x = at_x(0.2); x < at_x(0.8); x += 1)
        gaps += colour_at(x, y) != black;
    EXPECT_EQ(gaps, 0);
}

// The 2D mapping and the pen, point by point.
TEST_F(Plot2dTest, MappingAndPen)
{
    auto& f = function_settings;
    f.graph_type = PX_main::y_of_x;
    f.range_x = {-1, 1, 0};
    f.range_y = {-10, 10, 0};
    f.range_mid_x = 0.5f;
    f.range_mid_y = 0;
    EXPECT_DOUBLE_EQ(PX_main::scale_x(7), 7);
    f.plot_factor = 2;
    EXPECT_DOUBLE_EQ(map_y_2d(3, 1), map_y_2d(6, 0));
    EXPECT_DOUBLE_EQ(map_x_2d(0.25, 0), 102.4f + 819 * 1.25 / 2);
    f.plot_factor = 1;

    // On the right edge counts as inside; outside then inside is joined.
    PX_2D::pen_down = 0;
    PX_2D::draw_to_2d(1, 0);
    EXPECT_NEAR(PX_2D::pen_x, view_settings.viewport_right, 1e-4);
    EXPECT_TRUE(PX_2D::pen_down);
    PX_2D::draw_to_2d(-1.5, 5);
    EXPECT_LT(PX_2D::pen_x, view_settings.viewport_left);
    PX_2D::draw_to_2d(-0.5, 5);
    EXPECT_TRUE(colour_near(map_x_2d(-0.9, 0), map_y_2d(5, 0), black));

    // A failed point inside: not joined, the mark used up, the next one joined.
    picture->clear();
    status_flags.eval_error = PX_main::True;
    PX_2D::draw_to_2d(0, -5);
    EXPECT_FALSE(status_flags.eval_error);
    EXPECT_EQ(marked_pixels(), 0);
    PX_2D::draw_to_2d(0.5, -5);
    EXPECT_TRUE(colour_near(map_x_2d(0.25, 0), map_y_2d(-5, 0), black));

    // Polar: the vertical coordinate is divided by the screen-aspect divisor.
    f.graph_type = PX_main::polar_2d;
    f.range_x = f.range_y = {-4, 4, 0};
    f.range_mid_x = f.range_mid_y = 0;
    view_settings.z_divisor = 0.5f;
    PX_2D::draw_to_2d(std::cos(pi / 2), std::sin(pi / 2));
    EXPECT_DOUBLE_EQ(PX_2D::pen_y, map_y_2d(2, 1));

    // An empty window is a division by zero for the caller's error rule.
    f.range_y = {1, 1, 0};
    EXPECT_THROW(map_y_2d(1, 0), runtime::RuntimeError);
}

} // namespace

namespace {

struct curve_case {
    int kind;
    std::vector<std::string> functions;
    float start, end;
    int count;
    std::uint64_t hash;
};

} // namespace

// The curves of the three kinds, with failing points and points beyond the
// viewport among them, land on the very pixels they always did: a guard for
// any faster way of mapping and drawing them.
TEST_F(Plot2dTest, CurvesLandOnTheSamePixels)
{
    const curve_case cases[] = {
        {PX_main::y_of_x, {"sin(3*x)*x"}, -5, 5, 4096, 0x7d866d5cdb2bfd39ull},
        {PX_main::y_of_x, {"1/x + tan(x)"}, -4, 4, 1024, 0x528d1c54fdad24ceull},
        {PX_main::polar_2d, {"1 + cos(a)*sin(2*a)"}, 0, float(2 * pi), 4096, 0x2ff487d178055f43ull},
        {PX_main::parametric_2d, {"cos(3*t)", "sin(2*t)*log(t)"}, 0, float(2 * pi), 2048, 0x2413ded515120d67ull},
    };
    for (const curve_case& c : cases) {
        SCOPED_TRACE(c.functions[0]);
        picture->clear();
        status_flags = {};
        set_kind(c.kind, c.functions, c.start, c.end, c.count);
        plot_kind(c.kind);
        EXPECT_GT(marked_pixels(), 1000);
        EXPECT_EQ(pixel_hash(picture->image()), c.hash);
    }
}
