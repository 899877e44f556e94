// Scale labels over ranges from 1E-30 to 1E+30 wide: short enough for the
// room beside a tick, each reading back to its tick's value, and the tick
// rule refusing extents no spacing fits instead of writing past its room.
#include "graph/plot/axes.h"
#include "graph/state/program_state.h"
#include "graph/support/saved_global_sets.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

class ScaleLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        function_settings.graph_type = PX_main::y_of_x;
        function_settings.plot_factor = 1;
    }
    saved_global_sets saved_;
};

double read_back(const std::string& label)
{
    double v = std::numeric_limits<double>::quiet_NaN();
    const auto r = std::from_chars(label.data(), label.data() + label.size(), v);
    EXPECT_EQ(r.ptr, label.data() + label.size()) << "not a number: " << label;
    return v;
}

// Every labelled tick, walked as the scales walk them, for ranges of every
// width from 1E-30 to 1E+30, from 0, about 0 and away from it.
TEST_F(ScaleLabels, FitTheirRoomAndReadBackToTheirTicks)
{
    for (int power = -30; power <= 30; power += 3) {
        const double w = std::pow(10.0, power);
        const std::pair<double, double> ranges[] = {
            {0, w}, {-w, w}, {-w / 2, w}, {w, 1.5 * w}, {-3 * w, -w}, {0, 0.07 * w}, {1000 * w, 1003 * w},
        };
        for (const auto& [start, end] : ranges) {
            SCOPED_TRACE(std::to_string(start) + " .. " + std::to_string(end) + " (1E" + std::to_string(power) + ")");
            const auto s = static_cast<float>(start), e = static_cast<float>(end);
            double first = 0, last = 0, step = 0;
            PX_main::tick_step(s, e, first, last, step, 10, 0);
            int zeros = 0;
            for (double v = first; v <= last + step / 2; v += step) {
                const std::string label = PX_main::format_label(v);
                EXPECT_LE(label.size(), 10u) << label;
                EXPECT_NEAR(read_back(label), v, step * 1e-3) << label;
                if (std::fabs(v) < step / 2) {
                    ++zeros;
                    // 0 as "0", or in the fixed format where that fits.
                    EXPECT_EQ(label.find_first_not_of("0."), std::string::npos) << label;
                }
            }
            if (start < 0 && end > 0) {
                EXPECT_EQ(zeros, 1);
            }
        }
    }
}

// Labels of the ranges people plot keep the fixed format; beyond the room
// the exponent form the program writes numbers in takes over.
TEST_F(ScaleLabels, FixedFormatWhereItFitsExponentFormWhereNot)
{
    struct Row {
        double start, end, value;
        const char* label;
    };
    const Row rows[] = {
        {-3, 3, 0, "0.0"},
        {0, 10, 20, "20"},
        {-1e30, 1e30, 0, "0"},
        {-1e30, 1e30, -4.2221246506598e14, "0"}, // a tick that the sums left beside 0
        {-1e30, 1e30, 6e29, "6E+29"},
        {-1e30, 1e30, -1e30, "-1E+30"},
        {0, 1e-30, 0, "0"},
        {0, 1e-30, 3e-31, "3E-31"},
        {1e30, 1.5e30, 1.05e30, "1.05E+30"},
        {0, 1e9, 9e8, "900000000"},
        {0, 1e-7, 5e-8, "0.00000005"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        double first = 0, last = 0, step = 0;
        PX_main::tick_step(static_cast<float>(r.start), static_cast<float>(r.end), first, last, step, 10, 0);
        EXPECT_EQ(PX_main::format_label(r.value), r.label);
    }
}

// An extent that overflowed single precision, or one far wider than any,
// is an error the plotter's rule takes, not a label format of two thousand
// million zeros.
TEST_F(ScaleLabels, ExtentsNoSpacingFitsAreErrors)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, double> ranges[] = {
        {-inf, inf}, {0, inf}, {-inf, 0}, {nan, 1}, {0, nan}, {0, 1e305 * 10}, {0, 1e-320}, {5, 5}, {2, 1},
    };
    for (const auto& [start, end] : ranges) {
        SCOPED_TRACE(std::to_string(start) + " .. " + std::to_string(end));
        double first = 0, last = 0, step = 0;
        PX_main::label_format = "0";
        EXPECT_THROW(PX_main::tick_step(start, end, first, last, step, 10, 0), runtime::RuntimeError);
        EXPECT_LE(PX_main::label_format.size(), 40u);
    }
    // The widest extents single precision holds still get their spacing.
    double first = 0, last = 0, step = 0;
    const double top = std::numeric_limits<float>::max();
    PX_main::tick_step(-top, top, first, last, step, 10, 0);
    EXPECT_TRUE(std::isfinite(step) && step > 0);
    EXPECT_LE(PX_main::format_label(first).size(), 10u);
}

} // namespace
