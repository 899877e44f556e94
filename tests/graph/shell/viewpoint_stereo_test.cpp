/*
 * Draws two-eyed pictures, as a side-by-side pair and in red/blue, and reads the pixels back to
 * check the places and colours of the lines. StereoTablesTest prepares the global constants, the
 * colour tables and the picture; StereoPassTest adds a flat surface whose vertices can be
 * projected separately, while StereoKindsTest takes other kinds of plot and counts colours
 * instead. The order is plot, flush, then read the image. Views and plot state are globals, so
 * helpers that try another view put the old one back before a test checks what the plot left.
 */
#include "graph/shell/entry_fixture.h"

#include "graph/plot/projection_3d.h"
#include "graph/shell/plot_command.h"
#include "graph/shell/stereo_passes.h"
#include "graph/shell/viewpoint.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/twips.h"
#include "support/pixel_hash.h"

#include <QImage>

#include <cmath>
#include <map>
#include <set>

namespace {

using forms::rgb;

constexpr std::int32_t white = rgb(255, 255, 255);
constexpr std::int32_t black = rgb(0, 0, 0);
constexpr std::int32_t cyan = rgb(0, 255, 255);
constexpr std::int32_t red = rgb(255, 0, 0);

// The tables and constants of the two-pass plots, drawn through the plot
// command into a picture of one pixel per unit, without axes.
class StereoTablesTest : public EntryFormTest {
protected:
    void SetUp() override
    {
        EntryFormTest::SetUp();
        // The whole set is kept because pi, huge and tiny are all overwritten below, in a global
        // that outlives the test.
        saved_constants_ = math_constants;
        math_constants.pi = 4 * std::atan(1.0);
        math_constants.huge = 1e20f;
        math_constants.tiny = 1e-20f;
        tables.colour_table[1] = black;
        // Entry 1 is cyan with mode 13, entry 2 red with mode 9, the mask pen, which combines
        // colours bit by bit: red 255,0,0 over cyan 0,255,255 leaves 0,0,0, and over white
        // 255,255,255 leaves 255,0,0.
        tables.red_blue_table[1] = {static_cast<double>(cyan), 13};
        tables.red_blue_table[2] = {static_cast<double>(red), 9};
        form->pic1->move(0, 0, forms::to_twips(1024), forms::to_twips(1024));
        // The top edge is 1024 and the bottom 0, so y grows upwards.
        form->pic1->scale(0, 1024, 1024, 0);
        drawing_options.axes_option = 2;
        // Runs after pi is set, since the matrix is made from sines and cosines of angles given in
        // degrees.
        view_coefficients(45);
    }
    void TearDown() override
    {
        math_constants = saved_constants_;
        EntryFormTest::TearDown();
    }

private:
    PX_main::math_constants_t saved_constants_;
};

// The two-pass plots of a flat surface z = 0 on x, y from -1 to 1 at the
// lowest resolution.
class StereoPassTest : public StereoTablesTest {
protected:
    void SetUp() override
    {
        StereoTablesTest::SetUp();
        enter(0, {"z  = 0"}, {"-1", "1", "-1", "1"});
    }

    // Where the grid point (i, j) of the flat surface lands for an eye with
    // this centre, view angle and viewport size.
    static QPointF vertex(int i, int j, double centre_x, double angle, std::int16_t size)
    {
        const auto matrix = view_settings.view_matrix;
        const auto full_size = view_settings.viewport_size;
        view_settings.viewport_size = size;
        view_coefficients(angle);
        double px, py;
        PX_3D::project_point(PX_3D::normalise_x(PX_3D::grid_x(i), 0), PX_3D::normalise_y(PX_3D::grid_y(j), 0), 0, px,
                             py);
        // The tests compare the matrix and the viewport size after calling this, so the plot's own
        // values must come back.
        view_settings.view_matrix = matrix;
        view_settings.viewport_size = full_size;
        return {std::nearbyint(px) + centre_x, std::nearbyint(py) + 512};
    }
    // Collects the colours of the 3 by 3 pixels around p, which allows a line to be one pixel off
    // through rounding. Pixels outside the image are skipped; a point wholly outside gives an
    // empty set, and the caller's check fails.
    std::set<std::int32_t> colours_near(QPointF p) const
    {
        const QImage& img = form->pic1->image();
        const int cx = static_cast<int>(std::lround(form->pic1->pixel_x(p.x())));
        const int cy = static_cast<int>(std::lround(form->pic1->pixel_y(p.y())));
        std::set<std::int32_t> found;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (img.valid(cx + dx, cy + dy))
                    found.insert(forms::from_qcolor(img.pixelColor(cx + dx, cy + dy)));
        return found;
    }
    // Looks at the whole image, so a single stray pixel of another colour is enough to make a
    // comparison fail.
    std::set<std::int32_t> colours_drawn() const
    {
        const QImage& img = form->pic1->image();
        std::set<std::int32_t> found;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                found.insert(forms::from_qcolor(img.pixelColor(x, y)));
        return found;
    }
    // Builds the matrix for an angle with the present distance and elevation, without disturbing
    // the current one. It comes from the same function as the plot's matrix, so the two can be
    // compared exactly.
    static std::array<float, 9> view_for(double angle)
    {
        const auto matrix = view_settings.view_matrix;
        view_coefficients(angle);
        const auto turned = view_settings.view_matrix;
        view_settings.view_matrix = matrix;
        return turned;
    }
};

TEST_F(StereoPassTest, PairDrawsEachEyeInItsHalf)
{
    // The centres are the quarter points of the 1024 wide picture, moved in by stereo_shift(). At
    // distance 1600 the shift is 7.6: 256 + 7.6 = 263.6 and 768 - 7.6 = 760.4. At 1000 it is 8,
    // giving 264 and 760.
    struct row {
        std::int32_t distance;
        double left_centre;
        double right_centre;
        double turn;
    };
    for (const row& r : {row{1600, 263.6, 760.4, 0.4733333}, row{1000, 264, 760, 0.5}}) {
        view_settings.view_distance = r.distance;
        // The distance is itself an entry of the matrix, so the matrix is rebuilt after the
        // distance changes.
        view_coefficients(45);
        plot_stereo_pair();
        form->pic1->flush();

        // Each eye: its own half, its centre moved in by the shift, its view
        // turned the other way from the other eye's.
        for (int eye = 0; eye < 2; ++eye) {
            const double centre = eye == 0 ? r.left_centre : r.right_centre;
            // At distance 1600 the left eye's angle is 45.4733 degrees and the right eye's
            // 44.5267.
            const double angle = eye == 0 ? 45 + r.turn : 45 - r.turn;
            for (int i : {32, 48, 64}) {
                // Each eye's viewport is half of the full 973, cut to the whole number 486.
                const QPointF p = vertex(i, 31, centre, angle, 486);
                EXPECT_TRUE(colours_near(p).count(black)) << r.distance << " eye " << eye << " i " << i;
            }
        }
        // The pass counters must be back at zero and the viewport at full size, or the next row
        // would start from one eye's settings.
        EXPECT_EQ(plot_state.stereo_pass, 0);
        EXPECT_EQ(plot_state.extra_passes, 0);
        EXPECT_EQ(plot_state.pass_index, 0);
        EXPECT_EQ(view_settings.viewport_size, 973);
        EXPECT_EQ(view_settings.viewport_centre_x, 512);
        // The view is left as the right eye saw it.
        EXPECT_EQ(view_settings.view_matrix, view_for(45 - stereo_turn())) << r.distance;
        EXPECT_NEAR(stereo_turn(), r.turn, 1e-6);
    }
}

// The red image is drawn over the cyan one with the mask pen: red over cyan
// gives black, red over white stays red, and nothing else appears.
TEST_F(StereoPassTest, RedBlueMasksRedOverCyan)
{
    const double s = stereo_shift();
    const double t = stereo_turn();
    plot_anaglyph();
    form->pic1->flush();

    for (int i : {32, 48, 64}) {
        // Only the cyan image is moved sideways; the red one stays centred on 512. Black is
        // accepted for either, because a point where the two images cross shows neither cyan nor
        // red.
        const auto cyan_image = colours_near(vertex(i, 31, 512 + s, 45 - t, 973));
        EXPECT_TRUE(cyan_image.count(cyan) || cyan_image.count(black)) << "cyan, i " << i;
        const auto red_image = colours_near(vertex(i, 31, 512, 45 + t, 973));
        EXPECT_TRUE(red_image.count(red) || red_image.count(black)) << "red, i " << i;
    }
    EXPECT_EQ(colours_drawn(), (std::set<std::int32_t>{white, black, cyan, red}));

    // Mode 13 has to be back after the red pass: with the mask pen still set, later lines would
    // mix with whatever lies under them.
    EXPECT_EQ(plot_state.draw_mode, 13);
    EXPECT_EQ(plot_state.pass_colour, 0);
    EXPECT_EQ(plot_state.anaglyph_pass, 0);
    EXPECT_EQ(plot_state.extra_passes, 0);
    EXPECT_EQ(plot_state.pass_index, 0);
    EXPECT_EQ(view_settings.viewport_centre_x, 512);
    EXPECT_EQ(view_settings.viewport_centre_y, 512);
    EXPECT_EQ(view_settings.view_matrix, view_for(45 + t));
    EXPECT_EQ(form->pic1->draw_mode(), 13);
}

// A plot after a stereo pair or a red/blue picture is drawn as it is without
// one: the passes' colours go with the passes. The 3D picture before it has
// axes, whose letters the red/blue passes print in their own colours.
TEST_F(StereoTablesTest, PlotsAfterATwoPassPlotKeepTheirOwnColours)
{
    struct plain {
        int kind;
        std::vector<const char*> functions;
        std::vector<const char*> ranges;
    };
    const plain plots[] = {{6, {"y = sin(x)"}, {"-3", "3"}},
                           {7, {"r = 1 + cos(a)"}, {"0", "2*pi"}},
                           {8, {"x = cos(t)", "y = sin(2*t)"}, {"0", "2*pi"}}};
    view_settings.z_divisor = 1; // the picture is square
    // Flushes before counting. The hashes below rely on this, so red_pixels() has to be called
    // before pixel_hash() reads the image.
    auto red_pixels = [&] {
        form->pic1->flush();
        const QImage& img = form->pic1->image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += forms::from_qcolor(img.pixelColor(x, y)) == red;
        return n;
    };
    // Two axes settings, two stereo types and three plots make twelve rounds. Each draws the plain
    // plot alone, then a 3D picture in two passes, then the plain plot again.
    for (int axes : {0, 1})
        for (int stereo : {2, 3})
            for (const plain& p : plots) {
                SCOPED_TRACE(testing::Message() << "kind " << p.kind << ", axes " << axes << ", stereo " << stereo);
                drawing_options.axes_option = static_cast<PX_main::Integer>(axes);
                drawing_options.stereo_type = 1;
                enter(p.kind, p.functions, p.ranges);
                plot_graph();
                ASSERT_FALSE(status_flags.cancelled);
                EXPECT_EQ(red_pixels(), 0);
                const std::uint64_t alone = pixel_hash(form->pic1->image());

                enter(0, {"z = x*y"}, {"-1", "1", "-1", "1"});
                drawing_options.stereo_type = static_cast<PX_main::Integer>(stereo);
                plot_graph();
                ASSERT_FALSE(status_flags.cancelled);
                // Checks both ways: type 3 must leave red pixels, and type 2 must leave none.
                EXPECT_EQ(red_pixels() > 0, stereo == 3);

                // The test does not set stereo_type back to 1, so the plain plot is requested with
                // the two-pass choice still made and must still match the first hash.
                enter(p.kind, p.functions, p.ranges);
                plot_graph();
                EXPECT_EQ(red_pixels(), 0);
                EXPECT_EQ(pixel_hash(form->pic1->image()), alone);
            }
}

// One plot as enter() takes it. The ranges hold a lower and an upper bound for each variable, so a
// surface in u and v has four strings and a line in t has two.
struct entry {
    int kind;
    std::vector<const char*> functions;
    std::vector<const char*> ranges;
};

// The two-pass plots of the parametric surface, the lines and the polar
// surfaces, from their entry frames.
class StereoKindsTest : public StereoTablesTest, public ::testing::WithParamInterface<entry> {
protected:
    void SetUp() override
    {
        StereoTablesTest::SetUp();
        // 0.5 is exact in single precision, so the tests can compare it with == to see that
        // plotting left it unchanged.
        view_settings.z_divisor = 0.5f;
        enter(GetParam().kind, GetParam().functions, GetParam().ranges);
    }

    // Pixels of each colour left and right of the picture's middle.
    std::array<std::map<std::int32_t, int>, 2> colours_by_half() const
    {
        const QImage& img = form->pic1->image();
        std::array<std::map<std::int32_t, int>, 2> found;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ++found[x < img.width() / 2 ? 0 : 1][forms::from_qcolor(img.pixelColor(x, y))];
        return found;
    }
};

TEST_P(StereoKindsTest, PairDrawsEachEyeInItsHalf)
{
    plot_stereo_pair();
    form->pic1->flush();
    const auto halves = colours_by_half();
    for (int eye = 0; eye < 2; ++eye) {
        std::set<std::int32_t> colours;
        for (const auto& [colour, count] : halves[static_cast<std::size_t>(eye)])
            colours.insert(colour);
        EXPECT_EQ(colours, (std::set<std::int32_t>{white, black})) << "eye " << eye;
    }
    // The two eyes see nearly the same picture.
    const int left = halves[0].at(black), right = halves[1].at(black);
    EXPECT_GT(left, 200);
    // With 1000 black pixels on the left, 700 to 1300 are accepted on the right.
    EXPECT_NEAR(left, right, 0.3 * left);
    EXPECT_EQ(plot_state.graph_count, 1);
    EXPECT_EQ(plot_state.stereo_pass, 0);
    EXPECT_EQ(view_settings.z_divisor, 0.5f);
}

TEST_P(StereoKindsTest, RedBlueMasksRedOverCyan)
{
    plot_anaglyph();
    form->pic1->flush();
    std::map<std::int32_t, int> all;
    for (const auto& half : colours_by_half())
        for (const auto& [colour, count] : half)
            all[colour] += count;
    EXPECT_GT(all[cyan], 100);
    EXPECT_GT(all[red], 100);
    // What remains after the four expected colours are removed is unexpected. The erasing also
    // drops any zero entries that all[cyan] and all[red] may have added.
    all.erase(white);
    all.erase(black);
    all.erase(cyan);
    all.erase(red);
    EXPECT_TRUE(all.empty()) << "other colours: " << all.size();
    EXPECT_EQ(form->pic1->draw_mode(), 13);
    EXPECT_EQ(plot_state.anaglyph_pass, 0);
    EXPECT_EQ(view_settings.z_divisor, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StereoKindsTest,
                         ::testing::Values(entry{1, {"x = u*cos(v)", "y = u*sin(v)", "z = u"}, {"0", "1", "0", "2*pi"}},
                                           entry{2, {"x = cos(t)", "y = sin(t)", "z = t/5"}, {"0", "4*pi"}},
                                           entry{3, {"r = 1"}, {"-pi/2", "pi/2", "0", "2*pi"}},
                                           entry{4, {"r = 1", "a = t", "z = t/5"}, {"0", "4*pi"}},
                                           entry{5, {"z = r"}, {"0", "2", "0", "2*pi"}}),
                         [](const ::testing::TestParamInfo<entry>& info) {
                             // Test names within a suite must differ, which holds as long as each
                             // kind is listed once.
                             return "kind_" + std::to_string(info.param.kind);
                         });

} // namespace
