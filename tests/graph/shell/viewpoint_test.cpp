/*
 * Checks how the 3D view is computed from distance, angle and elevation, and how the viewpoint
 * form changes it. The spins alter only the label texts; SELECT turns the labels into settings and
 * a new matrix, while CANCEL leaves the settings alone. The settings, pi and the form registry are
 * globals, so ViewpointTest saves and restores them around each test, and ViewpointFormTest adds a
 * form with known labels.
 */
#include "graph/shell/PX_persp.h"
#include "graph/state/program_state.h"
#include "graph/shell/viewpoint.h"

#include "support/responder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Keeps the global sets a test changes and puts them back afterwards.
class ViewpointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_view_ = view_settings;
        saved_pi_ = math_constants.pi;
        saved_form_ = registries.forms_registry[form_slot::PX_persp];
        math_constants.pi = 4 * std::atan(1.0);
        // Starts from the built-in defaults, so a view left by an earlier test cannot affect the
        // expected numbers.
        view_settings = PX_main::view_settings_t{};
    }
    void TearDown() override
    {
        view_settings = saved_view_;
        math_constants.pi = saved_pi_;
        // Runs before form_ is destroyed, so the registry does not keep a pointer to a dead form.
        registries.forms_registry[form_slot::PX_persp] = saved_form_;
    }

    PX_main::view_settings_t saved_view_;
    double saved_pi_ = 0;
    forms::Form* saved_form_ = nullptr;
};

TEST_F(ViewpointTest, CoefficientsOfTheDefaultView)
{
    view_coefficients(45);
    const auto& c = view_settings.view_matrix;
    // The defaults are distance 1600 and elevation 35. The entry 0.81915 is sin(90 - 35), 0.57358
    // is sin(35), and 0.40558 is their 45 degree mix, 0.70711 * 0.57358. The last entry is the
    // distance.
    const std::array<double, 9> expected{-0.70711, 0.70711,  -0.40558, -0.40558, 0.81915,
                                         -0.40558, -0.40558, -0.57358, 1600};
    // The table has five decimals, so half a unit of the last one, 5e-6, is the tolerance.
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_NEAR(c[i], expected[i], 5e-6) << "c" << i;
    // The depth row repeats the second row's first two entries exactly.
    EXPECT_EQ(c[5], c[2]);
    EXPECT_EQ(c[6], c[3]);
    // Stored in single precision, as every stored view and figure expects.
    EXPECT_EQ(c[4], static_cast<float>(std::sin(math_constants.pi * 55 / 180)));
}

TEST_F(ViewpointTest, ShiftAndTurnByDistance)
{
    struct row {
        std::int32_t distance;
        double shift;
        double turn;
    };
    // The rows lie on straight lines: from 1000 to 10000 the shift falls by 6, so 600 further out
    // it is 8 - 6 * 600 / 9000 = 7.6.
    const row rows[] = {{1000, 8.0, 0.5}, {1600, 7.6, 0.473333333}, {10000, 2.0, 0.1}};
    for (const row& r : rows) {
        view_settings.view_distance = r.distance;
        EXPECT_NEAR(stereo_shift(), r.shift, 1e-9) << r.distance;
        EXPECT_NEAR(stereo_turn(), r.turn, 1e-9) << r.distance;
    }
}

class ViewpointFormTest : public ViewpointTest {
protected:
    void SetUp() override
    {
        ViewpointTest::SetUp();
        registries.forms_registry[form_slot::PX_persp] = &form_;
        // Index 0 is the distance, 1 the angle and 2 the elevation, the same order as the spins
        // and the Label3 captions.
        const char* defaults[] = {"1600", "45", "35"};
        for (int i = 0; i < 3; ++i)
            form_.control("Label1", i)->set_text(defaults[i]);
        // The reset settings need their matrix built, as later tests compare it before and after
        // SELECT.
        view_coefficients(45);
        form_.show_form();
    }
    std::string label(int i) const { return form_.control("Label1", i)->text(); }
    void press(int i, const char* arrow)
    {
        forms::Responder::click(&form_, "UpDown1(" + std::to_string(i) + ")." + arrow);
    }

    PX_persp form_;
};

TEST_F(ViewpointFormTest, FormCaptionsAndSize)
{
    EXPECT_EQ(form_.width(), 2610);
    EXPECT_EQ(form_.height(), 2565);
    EXPECT_EQ(form_.caption(), "3D  viewpoint");
    EXPECT_EQ(form_.control("Label3", 0)->text(), "Distance");
    EXPECT_EQ(form_.control("Label3", 1)->text(), "Angle \xC2\xBA");
    EXPECT_EQ(form_.control("Label3", 2)->text(), "Elevation \xC2\xBA");
    EXPECT_EQ(form_.control("Command1")->text(), "SELECT");
    EXPECT_EQ(form_.control("Command2")->text(), "CANCEL");
}

TEST_F(ViewpointFormTest, SpinsStepFromTheLabelsWithinTheirBounds)
{
    struct row {
        int spin;
        const char* shown;
        const char* arrow;
        const char* after;
    };
    // The distance moves by 200 within 1000 to 10000, the angle by 5 within 10 to 80, the
    // elevation by 5 within 10 to 70. A step past a bound stops on it: 9900 + 200 gives 10000, and
    // 12 - 5 gives 10.
    const row rows[] = {
        {0, "1600", "up", "1800"},   {0, "1600", "down", "1400"}, {0, "10000", "up", "10000"},
        {0, "1000", "down", "1000"}, {0, "9900", "up", "10000"},  {1, "45", "up", "50"},
        {1, "80", "up", "80"},       {1, "10", "down", "10"},     {2, "35", "down", "30"},
        {2, "70", "up", "70"},       {2, "12", "down", "10"},
    };
    for (const row& r : rows) {
        form_.control("Label1", r.spin)->set_text(r.shown);
        press(r.spin, r.arrow);
        EXPECT_EQ(label(r.spin), r.after) << r.spin << " " << r.shown << " " << r.arrow;
    }
}

TEST_F(ViewpointFormTest, SelectTakesTheLabelsOver)
{
    press(0, "up");
    press(1, "up");
    press(1, "up");
    press(2, "down");
    // Taken after the spins were pressed, so the difference found below comes from SELECT.
    const auto before = view_settings.view_matrix;
    forms::Responder::click(&form_, "Command1");
    EXPECT_EQ(view_settings.view_distance, 1800);
    EXPECT_EQ(view_settings.view_angle, 55);
    EXPECT_EQ(view_settings.view_elevation, 30);
    EXPECT_NE(view_settings.view_matrix, before);
    EXPECT_EQ(view_settings.view_matrix[8], 1800.0f);
    EXPECT_FALSE(form_.is_shown());
}

TEST_F(ViewpointFormTest, SelectUntouchedKeepsTheDefaultView)
{
    const auto before = view_settings.view_matrix;
    forms::Responder::click(&form_, "Command1");
    EXPECT_EQ(view_settings.view_distance, 1600);
    EXPECT_EQ(view_settings.view_angle, 45);
    EXPECT_EQ(view_settings.view_elevation, 35);
    // Exact equality holds because the same three numbers go through the same calculation again.
    EXPECT_EQ(view_settings.view_matrix, before);
}

TEST_F(ViewpointFormTest, CancelLeavesTheViewAndKeepsTheLabels)
{
    press(0, "up");
    forms::Responder::click(&form_, "Command2");
    EXPECT_EQ(view_settings.view_distance, 1600);
    EXPECT_EQ(label(0), "1800");
    EXPECT_FALSE(form_.is_shown());
    // The next SELECT takes what the spin left in the label.
    form_.show_form();
    forms::Responder::click(&form_, "Command1");
    EXPECT_EQ(view_settings.view_distance, 1800);
}

TEST_F(ViewpointFormTest, DistanceRoundsHalvesToEven)
{
    struct row {
        const char* shown;
        std::int32_t distance;
    };
    // A half goes to the even neighbour, so 1500.5 drops to 1500 while 1501.5 rises to 1502. Text
    // after the leading number is ignored.
    for (const row& r : {row{"1500.5", 1500}, row{"1501.5", 1502}, row{"2000 units", 2000}}) {
        form_.control("Label1", 0)->set_text(r.shown);
        apply_viewpoint();
        EXPECT_EQ(view_settings.view_distance, r.distance) << r.shown;
    }
}

} // namespace
