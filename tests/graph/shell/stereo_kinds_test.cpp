/*
 * Draws one example of each of five 3D kinds as a side-by-side stereo pair and as a red and cyan
 * anaglyph, then judges the result by counting pixels of each colour. SetUp fixes the constants,
 * colours, scale and viewpoint and fills the entry frame, so each test only calls its two-pass
 * plot and flushes the picture before reading it. Both tests also check that the pass counter and
 * the polar divisor are back at their earlier values.
 */
#include "graph/shell/entry_fixture.h"

#include "graph/shell/plot_command.h"
#include "graph/shell/stereo_passes.h"
#include "graph/shell/viewpoint.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/twips.h"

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

struct entry {
    int kind;
    std::vector<const char*> functions;
    // Start and end texts in pairs: one pair for a line, two for a surface.
    std::vector<const char*> ranges;
};

// The two-pass plots of the parametric surface, the lines and the polar
// surfaces, through the plot command from their entry frames.
class StereoKindsTest : public EntryFormTest, public ::testing::WithParamInterface<entry> {
protected:
    void SetUp() override
    {
        EntryFormTest::SetUp();
        // Saved before the lines below overwrite the program-wide constants, and put back in
        // TearDown so that later tests find them unchanged.
        saved_constants_ = math_constants;
        math_constants.pi = 4 * std::atan(1.0);
        math_constants.huge = 1e20f;
        math_constants.tiny = 1e-20f;
        tables.colour_table[1] = black;
        tables.red_blue_table[1] = {static_cast<double>(cyan), 13};
        tables.red_blue_table[2] = {static_cast<double>(red), 9};
        // With 1024 pixels for 1024 scale units, one unit is one pixel.
        form->pic1->move(0, 0, forms::to_twips(1024), forms::to_twips(1024));
        form->pic1->scale(0, 1024, 1024, 0);
        drawing_options.axes_option = 2;
        // One half is exact in a float, so the tests can compare it for equality after the plot.
        view_settings.z_divisor = 0.5f;
        view_coefficients(45);
        enter(GetParam().kind, GetParam().functions, GetParam().ranges);
    }
    void TearDown() override
    {
        math_constants = saved_constants_;
        EntryFormTest::TearDown();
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

    PX_main::math_constants_t saved_constants_;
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
    // The floor keeps two almost empty halves from passing as alike. With 1000 black pixels on the
    // left, the right may have 700 to 1300.
    EXPECT_GT(left, 200);
    EXPECT_NEAR(left, right, 0.3 * left);
    // Both passes together count as one graph.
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
    // White is the background, and black is what masking leaves where red meets cyan, since 255
    // and 255 * 256 + 255 * 65536 share no bits. Nothing else may remain.
    all.erase(white);
    all.erase(black);
    all.erase(cyan);
    all.erase(red);
    EXPECT_TRUE(all.empty()) << "other colours: " << all.size();
    // The second pass draws in mode 9, so the plot has to set the mode back.
    EXPECT_EQ(form->pic1->draw_mode(), 13);
    EXPECT_EQ(plot_state.anaglyph_pass, 0);
    EXPECT_EQ(view_settings.z_divisor, 0.5f);
}

// Test names are built from the kind alone and must be unique, so a second example of a kind needs
// a different name rule.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StereoKindsTest,
    ::testing::Values(entry{1, {"x = u*cos(v)", "y = u*sin(v)", "z = u"}, {"0", "1", "0", "2*pi"}},
                      entry{2, {"x = cos(t)", "y = sin(t)", "z = t/5"}, {"0", "4*pi"}},
                      entry{3, {"r = 1"}, {"-pi/2", "pi/2", "0", "2*pi"}},
                      entry{4, {"r = 1", "a = t", "z = t/5"}, {"0", "4*pi"}},
                      entry{5, {"z = r"}, {"0", "2", "0", "2*pi"}}),
    [](const ::testing::TestParamInfo<entry>& info) { return "kind_" + std::to_string(info.param.kind); });

} // namespace
