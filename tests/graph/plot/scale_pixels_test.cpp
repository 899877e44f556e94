// The scaled axes of the kinds whose scales measure what they draw keep the
// very pixels they always had, whatever is done to the labels of huge and
// tiny ranges and to the heights of the polar surfaces.
#include "graph/plot/plot_3d_fixture.h"
#include "graph/plot/plotters.h"
#include "graph/state/program_state.h"
#include "support/pixel_hash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using PX_main::range_triple;

// One plot to draw. Which settings first and second end up in depends on the kind, as set_case
// decides; kinds with one variable leave second empty.
struct scaled_case {
    int kind;
    std::vector<std::string> functions;
    range_triple first;
    range_triple second;
    float factor;
    // Compared only by the test of unchanged pixels; the test of finite extents puts 0 here and
    // never reads it.
    std::uint64_t hash;
};

class ScalePixelsTest : public Plot3dPictureTest {
protected:
    // Writes the case into the global function_settings, where ranges of other kinds keep what an
    // earlier case left. It has to run before plot_kind, whose plot calls take no arguments.
    static void set_case(const scaled_case& c)
    {
        auto& f = function_settings;
        f.graph_type = static_cast<PX_main::Integer>(c.kind);
        f.plot_factor = c.factor;
        if (c.functions.size() == 1)
            f.function_text = c.functions[0];
        // A single function goes to function_text alone; two or more fill function_texts from
        // index 0, so "cos(u)*v", "sin(u)*v", "v*v" land in 0, 1 and 2.
        for (std::size_t n = 0; n < c.functions.size() && c.functions.size() > 1; ++n)
            f.function_texts[n] = c.functions[n];
        // Set for each case ahead of the switch, so the 128 by 32 that z_of_xy puts in their place
        // does not carry over to the next case.
        f.count_1 = 256;
        f.count_2 = 64;
        f.count_2d = 512;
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
            break;
        case PX_main::y_of_x: f.range_x = c.first; break;
        case PX_main::polar_2d: f.range_a = c.first; break;
        // Space lines, cylindrical lines and parametric 2D curves all run over t.
        default: f.range_t = c.first; break;
        }
    }
    static void plot_kind(int kind)
    {
        switch (kind) {
        case PX_main::z_of_xy: plot_z_of_xy(); break;
        case PX_main::parametric_surface: plot_parametric_surface(); break;
        case PX_main::space_line: plot_space_line(); break;
        case PX_main::cylindrical_line: plot_cylindrical_line(); break;
        case PX_main::y_of_x: plot_y_of_x(); break;
        case PX_main::polar_2d: plot_polar_2d(); break;
        default: plot_parametric_2d(); break;
        }
    }
    // The 2D kinds draw in the plot command's 2D share of the picture.
    static void two_d_viewport()
    {
        // The square runs from 102.4 to 102.4 + 819 = 921.4 both ways. The test loops have no step
        // of their own that undoes this, and both case tables list the 3D kinds before the 2D
        // ones.
        view_settings.z_divisor = 1;
        view_settings.viewport_size = 819;
        view_settings.viewport_left = view_settings.viewport_top = 102.4f;
        view_settings.viewport_right = view_settings.viewport_bottom = 102.4f + 819;
    }
};

TEST_F(ScalePixelsTest, OtherKindsKeepTheirScales)
{
    const float two_pi = 6.2831853f;
    // The hash is taken over the picture's image, so a change to the curve, the viewport or the
    // point counts fails a case just as a change to its scales does. The cases vary the size of
    // the values as well as the factor: x*20000 over -3 to 3 reaches 60000, x^2/1000 over 0 to
    // 0.05 only 0.0000025.
    const scaled_case cases[] = {
        {PX_main::z_of_xy, {"x*y"}, {-1, 1, 0}, {-1, 1, 0}, 1, 0x7de5099a9924ac04ull},
        {PX_main::z_of_xy, {"sin(x)*y*40"}, {-30, 30, 0}, {0, 0.5f, 0}, 2, 0x3d4f60438e14f02dull},
        {PX_main::parametric_surface,
         {"cos(u)*v", "sin(u)*v", "v*v"},
         {0, two_pi, 0},
         {0, 1, 0},
         1,
         0x33a85870f4424a5dull},
        {PX_main::space_line, {"cos(t)", "sin(t)", "t/5"}, {0, 4 * two_pi / 2, 0}, {}, 1, 0x5b9fc302b36643feull},
        {PX_main::cylindrical_line, {"1", "t", "t*1000"}, {0, two_pi, 0}, {}, 0.5f, 0x485935e9505e68e1ull},
        {PX_main::y_of_x, {"sin(3*x)*x"}, {-5, 5, 0}, {}, 1, 0x79eeb9f9feedc1e1ull},
        {PX_main::y_of_x, {"x^2/1000"}, {0, 0.05f, 0}, {}, 4, 0xd049a7a5af149db2ull},
        {PX_main::y_of_x, {"x*20000"}, {-3, 3, 0}, {}, 0.5f, 0x6f8fc647e32e2abbull},
        {PX_main::polar_2d, {"1 + cos(a)*sin(2*a)"}, {0, two_pi, 0}, {}, 1, 0x7942b33df05b1ec6ull},
        {PX_main::polar_2d, {"a*300"}, {0, two_pi, 0}, {}, 2, 0x73285fb3e1c34f4bull},
        {PX_main::parametric_2d, {"cos(3*t)*7", "sin(2*t)/3"}, {0, two_pi, 0}, {}, 1, 0x77f3a9a62d38b804ull},
    };
    drawing_options.axes_option = 1;
    for (const scaled_case& c : cases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(c.functions[0]);
        // Each case starts on an empty picture with cleared flags and a graph count of 0, so that
        // its hash does not depend on the cases before it.
        picture_->clear();
        status_flags = {};
        plot_state.graph_count = 0;
        // Relies on the numbering of the kinds: the 2D ones are y_of_x and those above it.
        if (c.kind >= PX_main::y_of_x)
            two_d_viewport();
        set_case(c);
        plot_kind(c.kind);
        picture_->flush();
        EXPECT_EQ(pixel_hash(picture_->image()), c.hash);
    }
}

} // namespace

namespace {

// Functions whose values leave single precision over part of the range: the
// extents come from the points that can be drawn, so they stay finite, the
// curve or surface is drawn and its scales are labelled.
TEST_F(ScalePixelsTest, ValuesBeyondSinglePrecisionLeaveFiniteExtents)
{
    // Single precision ends near 3.4E+38, which exp passes at an argument of about 88.7. So exp(x)
    // over 0 to 200 leaves it for more than half the range, and exp(x*y) does so near the corners
    // where x*y comes close to 100.
    const scaled_case cases[] = {
        {PX_main::z_of_xy, {"exp(x*y)"}, {-10, 10, 0}, {-10, 10, 0}, 1, 0},
        {PX_main::parametric_surface, {"u", "v", "exp(u*v)"}, {0, 10, 0}, {0, 10, 0}, 1, 0},
        {PX_main::space_line, {"t", "t", "exp(t)"}, {0, 200, 0}, {}, 1, 0},
        {PX_main::cylindrical_line, {"1", "t", "exp(t)"}, {0, 200, 0}, {}, 1, 0},
        {PX_main::y_of_x, {"exp(x)"}, {0, 200, 0}, {}, 1, 0},
        {PX_main::parametric_2d, {"exp(t)", "t"}, {0, 200, 0}, {}, 1, 0},
    };
    drawing_options.axes_option = 1;
    for (const scaled_case& c : cases) {
        SCOPED_TRACE(c.functions[0] + " " + c.functions.back());
        picture_->clear();
        status_flags = {};
        if (c.kind >= PX_main::y_of_x)
            two_d_viewport();
        set_case(c);
        plot_kind(c.kind);
        const auto& f = function_settings;
        // Read after the plot, because the extents under test are those that stand in the settings
        // once the kind has been drawn.
        for (float v : {f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end})
            EXPECT_TRUE(std::isfinite(v)) << v;
        // Only the 3D kinds, numbered below y_of_x, have heights to check.
        if (c.kind < PX_main::y_of_x) {
            EXPECT_TRUE(std::isfinite(f.range_z.start) && std::isfinite(f.range_z.end))
                << f.range_z.start << " " << f.range_z.end;
        }
        // Finite extents alone would also pass with nothing drawn.
        EXPECT_GT(plot_state.points_drawn, 0);
    }
}

} // namespace
