// The parametric surface, the space and cylindrical lines and the spherical
// and cylindrical surfaces, drawn straight through their plotters into a
// picture of one pixel per unit.
#include "graph/plot/PX_2D.h"
#include "graph/plot/plot_3d_fixture.h"
#include "graph/plot/plot_3d_steps.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/plot/plotters.h"
#include "graph/plot/projection_3d.h"
#include "graph/shell/PX_main.h"
#include "graph/shell/plot_command.h"
#include "graph/shell/viewpoint.h"
#include "graph/state/mbx.h"
#include "graph/state/mesage_box.h"
#include "graph/state/program_state.h"
#include "graph/support/message_boxes.h"
#include "graph/support/message_icon.h"
#include "graph/support/saved_global_sets.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "support/responder.h"
#include "platform/forms/twips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using forms::rgb;
using PX_main::range_triple;

constexpr std::int32_t white = rgb(255, 255, 255);
constexpr std::int32_t black = rgb(0, 0, 0);
constexpr std::int32_t blue = rgb(0, 0, 255);
constexpr std::int32_t cyan = rgb(0, 255, 255);
constexpr std::int32_t red = rgb(255, 0, 0);
constexpr double pi = 3.14159265358979323846;

// What a kind is plotted with: up to three function texts, its two ranges
// (the second unused by the lines) and the grid counts of resolution line 0.
struct graph_case {
    int kind;
    std::vector<std::string> functions;
    range_triple first;
    range_triple second;
};

class Plot3dKindsTest : public Plot3dPictureTest {
protected:
    void SetUp() override
    {
        Plot3dPictureTest::SetUp();
        view_settings.z_divisor = 0.5f;
    }

    // Sets the kind, its texts, ranges and the counts of resolution line 0.
    static void set_case(const graph_case& c)
    {
        auto& f = function_settings;
        f.graph_type = static_cast<PX_main::Integer>(c.kind);
        set_functions(c);
        switch (c.kind) {
        case PX_main::z_of_xy:
            f.range_x = c.first;
            f.range_y = c.second;
            f.count_1 = 128;
            f.count_2 = 32;
            break;
        case PX_main::parametric_surface:
            f.range_u = c.first;
            f.range_v = c.second;
            f.count_1 = 256;
            f.count_2 = 64;
            break;
        case PX_main::space_line:
        case PX_main::cylindrical_line:
            f.range_t = c.first;
            f.count_1 = 256;
            break;
        case PX_main::spherical_surface:
            f.range_a = c.first;
            f.range_b = c.second;
            f.count_1 = 16;
            f.count_2 = 64;
            break;
        case PX_main::cylindrical_surface:
            f.range_r = c.first;
            f.range_a = c.second;
            f.count_1 = 16;
            f.count_2 = 64;
            break;
        default: FAIL() << "not a kind of these plotters: " << c.kind;
        }
    }

    // Only the texts: a superimposed graph keeps the first graph's ranges
    // and steps, as the entry validation leaves them.
    static void set_functions(const graph_case& c)
    {
        auto& f = function_settings;
        if (c.functions.size() == 1) {
            f.function_text = c.functions[0];
        } else {
            for (std::size_t n = 0; n < 3; ++n)
                f.function_texts[n] = c.functions[n];
        }
    }

    void plot(const graph_case& c)
    {
        set_case(c);
        plot_kind(c.kind);
    }
    void plot_kind(int kind)
    {
        switch (kind) {
        case 0: plot_z_of_xy(); break;
        case 1: plot_parametric_surface(); break;
        case 2: plot_space_line(); break;
        case 3: plot_spherical_surface(); break;
        case 4: plot_cylindrical_line(); break;
        case 5: plot_cylindrical_surface(); break;
        default: FAIL() << kind;
        }
        picture_->flush();
    }

    // A view straight along x: the normalised point (nx, ny, nz) lands on
    // (ny, nz) from the viewport centre.
    static void look_along_x()
    {
        view_settings.view_matrix = {0, 1, 0, 0, 1, 0, 0, 0, static_cast<float>(view_settings.view_distance)};
    }
    // Where the world point with this y and z lands in that view, from the
    // extents the plot left: y is taken to a whole unit as the draw steps
    // take it, z is not.
    static QPointF front(double y, double z)
    {
        const auto& f = function_settings;
        const double n = view_settings.viewport_size;
        const double ny = std::nearbyint(n * y / (static_cast<double>(f.range_y.end) - f.range_y.start));
        const double nz = n * z / (static_cast<double>(f.range_z.end) - f.range_z.start);
        return {view_settings.viewport_centre_x + ny, view_settings.viewport_centre_y + nz};
    }
    // Where a world point lands in the current view, through the mapping
    // the draw steps use.
    static QPointF placed(double x, double y, double z)
    {
        double sx = 0, sy = 0;
        PX_3D::place_point(x, y, z, 0, sx, sy);
        return {sx, sy};
    }

    int marked_pixels() const
    {
        const QImage& img = picture_->image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += forms::from_qcolor(img.pixelColor(x, y)) != white;
        return n;
    }
};

// Seen along x, each kind's known surface or curve crosses the pixels its
// formula gives, with the extent its pre-pass finds.
TEST_F(Plot3dKindsTest, KnownGraphsCrossTheirPixels)
{
    struct row {
        graph_case graph;
        float extent_y[2], extent_z[2];
        // Points of the graph as (y, z) in world units, before any factor or
        // divisor, and the factor on y and on z the kind applies.
        std::vector<std::array<double, 2>> on;
        double y_scale, z_scale;
    };
    const double s = 1 / 0.56;
    // A sheet in the y-z plane: lines of constant u at y = u through z = v.
    const graph_case sheet{1, {"0*u", "u", "v"}, {-1, 1, 0}, {-1, 1, 0}};
    // A circle of radius 1 in the y-z plane.
    const graph_case circle{2, {"0", "cos(t)", "sin(t)"}, {0, static_cast<float>(2 * pi), 0}, {}};
    const graph_case helix{4, {"1", "t", "t/5"}, {0, static_cast<float>(4 * pi), 0}, {}};
    const graph_case sphere{3,
                            {"1"},
                            {static_cast<float>(-pi / 2), static_cast<float>(pi / 2), 0},
                            {0, static_cast<float>(2 * pi), 0}};
    const graph_case cone{5, {"r"}, {0, 2, 0}, {0, static_cast<float>(2 * pi), 0}};
    const double a = -pi / 2 + 10 * pi / 16; // a line of the sphere
    const double b = 5 * 2 * pi / 64;
    const row rows[] = {
        {sheet, {-1, 1}, {-1, 1}, {{0.5, 0.25}, {-0.5, -0.5}, {0.75, 0.9}}, 1, 1},
        {circle, {-2, 2}, {-2, 2}, {{1, 0}, {std::cos(1.0), std::sin(1.0)}, {std::cos(4.0), std::sin(4.0)}}, 1, 1},
        // The helix: y = sin t, z = t/5 from 0 to 4 pi/5; the running maximum
        // is seeded above 0 but the minimum is the true one, 0.
        {helix, {-2, 2}, {0, static_cast<float>(2 * 4 * pi / 5)}, {{std::sin(1.5), 0.3}, {std::sin(7.0), 1.4}}, 1, 1},
        // The sphere's cube is twice its radius each way; z stretched by 1/0.56.
        {sphere, {-2, 2}, {-2, 2}, {{std::cos(a) * std::cos(b), std::sin(a)}, {std::cos(a), std::sin(a)}}, 1, s},
        // The cone with a "Z factor" of 2: only the height doubles.
        {cone, {-2, 2}, {-2, 2}, {{0.25 * std::sin(1.0), 0.25}, {0.5 * std::sin(2.0), 0.5}}, 1, 2 * s},
    };
    for (const row& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.graph.kind));
        picture_->clear();
        look_along_x();
        function_settings.plot_factor = r.graph.kind == 5 ? 2.0f : 1.0f;
        plot(r.graph);
        const auto& f = function_settings;
        EXPECT_FLOAT_EQ(f.range_y.start, r.extent_y[0]);
        EXPECT_FLOAT_EQ(f.range_y.end, r.extent_y[1]);
        EXPECT_NEAR(f.range_z.start, r.extent_z[0], 1e-5);
        EXPECT_NEAR(f.range_z.end, r.extent_z[1], 1e-5);
        for (const auto& p : r.on) {
            const QPointF at = front(p[0] * r.y_scale, p[1] * r.z_scale);
            ASSERT_TRUE(PX_3D::inside_viewport(at.x(), at.y())) << at.x() << ", " << at.y();
            EXPECT_TRUE(colour_near(at, black)) << "y " << p[0] << " z " << p[1] << " at " << at.x() << ", " << at.y();
        }
        EXPECT_EQ(plot_state.graph_count, 1);
        EXPECT_EQ(status_flags.eval_error, PX_main::False);
    }
    // Between two lines of the sheet (15.2 units apart) nothing is drawn: no
    // lines of constant v.
    picture_->clear();
    plot(sheet);
    EXPECT_TRUE(blank_near(front(0.5 + 1.0 / 64, 0.25)));
}

// A flat disc and a circle in a plane have an empty extent in z; it is
// widened, so they still map and draw.
TEST_F(Plot3dKindsTest, FlatGraphsDraw)
{
    const graph_case disc{1, {"u*cos(v)", "u*sin(v)", "0"}, {0, 1, 0}, {0, static_cast<float>(2 * pi), 0}};
    const graph_case ring{2, {"cos(t)", "sin(t)", "1"}, {0, static_cast<float>(2 * pi), 0}, {}};
    for (const graph_case& c : {disc, ring}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        picture_->clear();
        plot(c);
        const auto& f = function_settings;
        EXPECT_LT(f.range_z.start, f.range_z.end);
        const double z = c.kind == 1 ? 0 : 1;
        EXPECT_FLOAT_EQ(f.range_z.start, static_cast<float>(c.kind == 1 ? -1 : 1)); // 2 * 1 widened by 1
        // The ring stands at the top of its widened extent: what falls
        // inside the viewport is drawn.
        int inside = 0;
        for (double angle : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}) {
            const QPointF at = placed(std::cos(angle), std::sin(angle), z);
            if (!PX_3D::inside_viewport(at.x(), at.y()))
                continue;
            ++inside;
            EXPECT_TRUE(colour_near(at, black)) << "angle " << angle;
        }
        EXPECT_GE(inside, 2);
        EXPECT_GT(marked_pixels(), 300);
    }
}

// The pen at points that fail: the parametric surface lifts it, so a gap
// stays open; the lines bridge the gap from the last point drawn; the polar
// surfaces move the pen without a segment, so failing lines stay blank.
TEST_F(Plot3dKindsTest, PenRuleAtFailingPoints)
{
    look_along_x();
    // z = v (or t*t) fails for |v| < 0.5.
    plot({1, {"0*u", "u", "v + 0*sqr(v*v - 0.25)"}, {-1, 1, 0}, {-1, 1, 0}});
    EXPECT_TRUE(colour_near(front(0.5, 0.75), black));
    EXPECT_TRUE(colour_near(front(0.5, -0.75), black));
    for (double z : {-0.25, 0.0, 0.25})
        EXPECT_TRUE(blank_near(front(0.5, z))) << "surface gap at z " << z;

    for (const graph_case& c : {graph_case{2, {"0", "t", "t*t + 0*sqr(t*t - 0.25)"}, {-1, 1, 0}, {}},
                                graph_case{4, {"t", "1.5707963", "t*t + 0*sqr(t*t - 0.25)"}, {-1, 1, 0}, {}}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        picture_->clear();
        plot(c);
        // The chord from t = -0.5 to 0.5 at z = 0.25 bridges the gap; the
        // parabola's bottom, z = 0, is not drawn.
        EXPECT_TRUE(colour_near(front(0, 0.25), black));
        EXPECT_TRUE(colour_near(front(0.7, 0.49), black));
        EXPECT_TRUE(blank_near(front(0, 0.02)));
    }

    const double s = 1 / 0.56;
    struct row {
        graph_case graph;
        std::array<double, 2> drawn, blank;
    };
    const row rows[] = {
        // The sphere's lines with a < 0 fail: z = sin a.
        {{3,
          {"1 + 0*sqr(a)"},
          {static_cast<float>(-pi / 2), static_cast<float>(pi / 2), 0},
          {0, static_cast<float>(2 * pi), 0}},
         {std::cos(pi / 4), std::sin(pi / 4)},
         {std::cos(-pi / 4), std::sin(-pi / 4)}},
        // The cone's rings with r > 1 fail: at z = 1, only ring 1 reaches y = 1.
        {{5, {"r + 0*sqr(1 - r)"}, {0, 2, 0}, {0, static_cast<float>(2 * pi), 0}}, {0.5, 0.5}, {1.5, 1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.graph.kind));
        picture_->clear();
        plot(r.graph);
        EXPECT_TRUE(colour_near(front(r.drawn[0], r.drawn[1] * s), black));
        EXPECT_TRUE(blank_near(front(r.blank[0], r.blank[1] * s)));
    }
}

// A ridge along the near edge of a parametric surface hides its flat far
// part; alone, or superimposed over the ridge with a horizon of its own, the
// flat surface shows there.
TEST_F(Plot3dKindsTest, ParametricSurfaceHidesWhatLiesBehind)
{
    // Lines of constant u run along x = v; the first drawn, u = -1, is the
    // nearest (y = 1). The ridge stands at y = 0.8.
    const graph_case flat{1, {"v", "-u", "0*u"}, {-1, 1, 0}, {-1, 1, 0}};
    const graph_case ridge{1, {"v", "-u", "2*exp(-50*(u+0.8)^2)"}, {-1, 1, 0}, {-1, 1, 0}};
    const double far_y = -0.5;
    const double columns[] = {0.5625, 0.71875, 0.875};

    plot(flat);
    for (double x : columns)
        EXPECT_TRUE(colour_near(placed(x, far_y, 0), black)) << "flat, x = " << x;

    picture_->clear();
    plot(ridge);
    // Its near face, on the line u = -0.9375.
    EXPECT_TRUE(colour_near(placed(0, 0.9375, 2 * std::exp(-50 * 0.1375 * 0.1375)), black)) << "the ridge's face";
    for (double x : columns)
        EXPECT_TRUE(blank_near(placed(x, far_y, 0))) << "behind the ridge, x = " << x;

    drawing_options.superimpose_on = PX_main::True;
    set_functions(flat);
    plot_parametric_surface();
    picture_->flush();
    for (double x : columns)
        EXPECT_TRUE(colour_near(placed(x, far_y, 0), blue)) << "superimposed, x = " << x;
}

// A superimposed graph takes the next colour and keeps the first graph's
// extent and steps, for every kind.
TEST_F(Plot3dKindsTest, SuperimposedGraphsTakeTheNextColour)
{
    const auto two_pi = static_cast<float>(2 * pi);
    struct row {
        graph_case first, second;
        std::array<double, 3> on_second;
    };
    const row rows[] = {
        {{1, {"u", "v", "0*u"}, {-1, 1, 0}, {-1, 1, 0}},
         {1, {"u", "v", "u/2"}, {-1, 1, 0}, {-1, 1, 0}},
         {0.5, 0.5, 0.25}},
        {{2, {"t", "t", "t"}, {-1, 1, 0}, {}}, {2, {"0", "t", "t/2"}, {-1, 1, 0}, {}}, {0, 0.5, 0.25}},
        {{4, {"t", "t", "t"}, {0, 1, 0}, {}}, {4, {"t", "1.5707963", "t"}, {0, 1, 0}, {}}, {0, 0.5, 0.5}},
        {{3, {"1"}, {-1.5f, 1.5f, 0}, {0, two_pi, 0}}, {3, {"0.5"}, {-1.5f, 1.5f, 0}, {0, two_pi, 0}}, {0, 0.5, 0}},
        {{5, {"0"}, {0, 1, 0}, {0, two_pi, 0}}, {5, {"r/2"}, {0, 1, 0}, {0, two_pi, 0}}, {0, 1, 0.5 / 0.56}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.first.kind));
        picture_->clear();
        drawing_options.superimpose_on = PX_main::False;
        plot(r.first);
        const auto extent = std::array{function_settings.range_x.start, function_settings.range_x.end,
                                       function_settings.range_y.start, function_settings.range_y.end,
                                       function_settings.range_z.start, function_settings.range_z.end};
        drawing_options.superimpose_on = PX_main::True;
        set_functions(r.second);
        plot_kind(r.second.kind);
        EXPECT_EQ(plot_state.graph_count, 2);
        EXPECT_EQ(PX_2D::pen_colour, tables.colour_table[2]);
        const auto& f = function_settings;
        EXPECT_EQ(extent, (std::array{f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end, f.range_z.start,
                                      f.range_z.end}));
        EXPECT_TRUE(colour_near(placed(r.on_second[0], r.on_second[1], r.on_second[2]), blue));
    }
}

// A failing trial point shows the kind's message and draws nothing: each
// function fails at its kind's fixed point and over its own ranges too.
TEST_F(Plot3dKindsTest, TrialPointFailureDrawsNothing)
{
    struct row {
        graph_case graph;
        const char* text;
    };
    const auto two = range_triple{2, 5, 0};
    const row rows[] = {
        {{1, {"u", "v", "log(u - 6)"}, two, two}, "There is an error in the function."},
        {{2, {"t", "t", "log(t-6)"}, two, {}}, "There is an error in one of the functions."},
        {{4, {"t", "t +", "t"}, two, {}}, "There is an error in one of the functions."},
        {{3, {"log(a - 6)"}, two, two}, "There is an error in the function."},
        {{5, {"log(r - 6)"}, two, two}, "There is an error in the function."},
    };
    forms::ProgressBar bar(nullptr, "pb1");
    bar.set_max(1000);
    registries.control_registry[control_slot::pb1] = &bar;
    for (const row& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.graph.kind));
        picture_->clear();
        std::vector<std::string> seen;
        forms::Responder::push([&seen](QWidget*) {
            mesage_box& box = message_box_form();
            seen.push_back(box.Label1.text() + "|" + box.caption() + "|" + std::to_string(shown_icon(box)));
            forms::Responder::click(&box, "Command1");
        });
        plot(r.graph);
        EXPECT_EQ(seen, std::vector<std::string>{std::string(r.text) + "|FUNCTION ERROR|64"});
        EXPECT_EQ(marked_pixels(), 0);
        EXPECT_FALSE(bar.visible());
        EXPECT_EQ(status_flags.eval_error, PX_main::True);
    }
}

// A function defined over the person's ranges is not refused for failing
// at its kind's fixed trial point outside them: the trial moves to the
// corners and the centre of the box (the ends and the middle of one range).
// One that fails at every such point, or at a fixed point inside its
// ranges, is refused as before.
TEST_F(Plot3dKindsTest, TrialPointOutsideTheRangesMovesIntoThem)
{
    struct row {
        graph_case graph;
        std::string message; // empty: the graph is drawn
    };
    const std::string refused = "There is an error in the function.";
    const std::string refused_one = "There is an error in one of the functions.";
    const auto two = range_triple{2, 5, 0};
    const auto unit = range_triple{-1, 1, 0};
    const row rows[] = {
        {{0, {"sqr(1 - x)"}, {-3, 1, 0}, unit}, ""},
        {{0, {"sqr(1 - y)"}, unit, {-3, 1, 0}}, ""},
        {{0, {"log(-x - y)"}, unit, unit}, ""},
        {{0, {"sqr(0.25 - x^2 - y^2)"}, unit, unit}, ""}, // only the centre holds
        // Passes its trial; the 3D kinds centre their picture on the origin,
        // so x from 2 to 3 lies beyond it, and the plot says so.
        {{0, {"log(x - 1)"}, {2, 3, 0}, unit}, std::string(plot_skeleton::nothing_drawn)},
        {{1, {"u - 3.5", "v - 3.5", "log(u - 1)"}, two, two}, ""},
        {{1, {"sqr(v - 2) - 0.8", "u - 3.5", "v"}, two, two}, ""},
        {{2, {"t - 3.5", "t - 3.5", "log(t-1)"}, two, {}}, ""},
        {{4, {"1", "t", "sqr(t - 1)"}, two, {}}, ""},
        {{3, {"log(a - 1)"}, two, two}, ""},
        {{3, {"sqr(b - 1)"}, two, two}, ""},
        {{5, {"log(r - 1)"}, two, two}, ""},
        {{5, {"r*sqr(a - 1)"}, two, two}, ""},
        {{0, {"sqr(x - 5)"}, {-3, 1, 0}, unit}, refused},        // fails over the whole box
        {{0, {"log(x - 1.2)"}, {0, 5, 0}, {-1, 2, 0}}, refused}, // the fixed point lies inside
        {{1, {"u", "v", "sqr(u - 6)"}, two, two}, refused},
        {{2, {"t", "t", "sqr(t - 9)"}, two, {}}, refused_one},
        {{3, {"log(a - 1)"}, {0.05f, 5, 0}, {0, 5, 0}}, refused}, // (0.09, 0.1) inside
        {{5, {"sqr(a - 6)"}, two, two}, refused},
    };
    forms::ProgressBar bar(nullptr, "pb1");
    bar.set_max(1000);
    registries.control_registry[control_slot::pb1] = &bar;
    for (const row& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.graph.kind) + ": " + r.graph.functions.back());
        picture_->clear();
        status_flags = {};
        std::vector<std::string> seen;
        if (!r.message.empty())
            forms::Responder::push([&seen](QWidget*) {
                mesage_box& box = message_box_form();
                seen.push_back(box.Label1.text());
                forms::Responder::click(&box, "Command1");
            });
        plot(r.graph);
        EXPECT_EQ(seen, r.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.message});
        if (r.message.empty())
            EXPECT_GT(marked_pixels(), 100) << "the graph is drawn (no axes are)";
        else
            EXPECT_EQ(marked_pixels(), 0);
    }
    registries.control_registry[control_slot::pb1] = nullptr;
}

// At the top resolution the bar runs to its end; every line is drawn, the
// last one included.
TEST_F(Plot3dKindsTest, ProgressReachesTheEndAtTheTopResolution)
{
    forms::ProgressBar bar(nullptr, "pb1");
    bar.set_max(1000);
    registries.control_registry[control_slot::pb1] = &bar;
    const auto two_pi = static_cast<float>(2 * pi);
    struct row {
        graph_case graph;
        int count_1, count_2;
    };
    const row rows[] = {
        {{1, {"u", "v", "0"}, {-1, 1, 0}, {-1, 1, 0}}, 4096, 1024},
        {{2, {"t", "t", "t"}, {-1, 1, 0}, {}}, 4096, 0},
        {{4, {"1", "t", "t"}, {0, two_pi, 0}, {}}, 4096, 0},
        {{3, {"1"}, {-1.5f, 1.5f, 0}, {0, two_pi, 0}}, 256, 1024},
        {{5, {"r/4"}, {0, 1, 0}, {0, two_pi, 0}}, 256, 1024},
    };
    for (const row& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.graph.kind));
        set_case(r.graph);
        function_settings.count_1 = static_cast<PX_main::Integer>(r.count_1);
        function_settings.count_2 = static_cast<PX_main::Integer>(r.count_2);
        bar.set_value(0);
        plot_kind(r.graph.kind);
        EXPECT_EQ(bar.value(), 1000);
        EXPECT_FALSE(bar.visible());
    }
    // The last polyline of the cone, r = 1, is drawn.
    int inside = 0;
    for (double angle : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}) {
        const QPointF at = placed(std::cos(angle), std::sin(angle), 0.25 / 0.56);
        if (!PX_3D::inside_viewport(at.x(), at.y()))
            continue;
        ++inside;
        EXPECT_TRUE(colour_near(at, black)) << angle;
    }
    EXPECT_GE(inside, 2);
}

// The polar surfaces draw z divided by 0.56, superimposed graphs and both
// eyes alike, and put the divisor they found back when they return, so a
// polar curve drawn later is a circle again.
TEST_F(Plot3dKindsTest, PolarSurfacesPutTheDivisorBack)
{
    look_along_x();
    const graph_case cone{5, {"r"}, {0, 2, 0}, {0, static_cast<float>(2 * pi), 0}};
    plot(cone);
    EXPECT_FLOAT_EQ(view_settings.z_divisor, 0.5f);
    drawing_options.superimpose_on = PX_main::True;
    set_functions({5, {"r/2"}, {}, {}});
    plot_kind(5);
    EXPECT_TRUE(colour_near(front(1, 0.5 / 0.56), blue));
    EXPECT_FLOAT_EQ(view_settings.z_divisor, 0.5f);

    // A polar curve r = 1 drawn next is as tall as it is wide.
    view_settings.z_divisor = 1;
    drawing_options.superimpose_on = PX_main::False;
    plot({3, {"1"}, {-1.5f, 1.5f, 0}, {0, static_cast<float>(2 * pi), 0}});
    EXPECT_FLOAT_EQ(view_settings.z_divisor, 1.0f);
    picture_->clear();
    view_settings.plot_fraction = 0.8f;
    set_viewport(0, 0);
    auto& f = function_settings;
    f.graph_type = PX_main::polar_2d;
    f.function_text = "1";
    f.range_a = {0, static_cast<float>(2 * pi), 0};
    f.count_2d = 256;
    plot_polar_2d();
    picture_->flush();
    const QImage& img = picture_->image();
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (forms::from_qcolor(img.pixelColor(x, y)) != white) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(right, left);
    EXPECT_NEAR(bottom - top, right - left, 2);
}

// Each pass of a red/blue picture draws in its pass colour with its draw
// mode, the red over the cyan with the mask pen; the picture is left with
// the copy pen.
TEST_F(Plot3dKindsTest, RedBlueMasksRedOverCyan)
{
    const auto two_pi = static_cast<float>(2 * pi);
    const graph_case cases[] = {
        {1, {"u", "v", "0*u"}, {-1, 1, 0}, {-1, 1, 0}},
        {2, {"t", "0", "0"}, {-1, 1, 0}, {}},
        {4, {"t", "0", "0"}, {0, 1, 0}, {}},
        {3, {"1"}, {-1.5f, 1.5f, 0}, {0, two_pi, 0}},
        {5, {"0"}, {0, 1, 0}, {0, two_pi, 0}},
    };
    for (const graph_case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        picture_->clear();
        set_case(c);
        for (int pass : {1, 2}) {
            plot_state.anaglyph_pass = static_cast<PX_main::Integer>(pass);
            plot_state.extra_passes = 1;
            plot_state.pass_index = static_cast<PX_main::Integer>(pass - 1);
            plot_state.pass_colour = pass == 1 ? cyan : red;
            plot_state.draw_mode = pass == 1 ? 13 : 9;
            plot_kind(c.kind);
            EXPECT_EQ(picture_->draw_mode(), 13);
        }
        // Both passes drew on the same place (same view here): red masks cyan to black.
        const QPointF p = placed(c.kind == 3 ? 1 : 0.5, 0, 0);
        EXPECT_TRUE(colour_near(p, black)) << p.x() << ", " << p.y();
        EXPECT_FALSE(colour_near(p, red));
        EXPECT_FALSE(colour_near(p, cyan));
    }
    plot_state = {};
}

} // namespace
