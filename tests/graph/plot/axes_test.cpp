/*
 * Checks how the axis code chooses tick spacing and writes tick labels. tick_step reads the graph
 * type and plot factor from the shared settings, returns first, last and step by reference and
 * leaves the number format in label_format, which format_label then uses. The tests therefore set
 * this shared state before each call.
 */
#include "graph/plot/axes.h"
#include "graph/state/program_state.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

namespace {

struct tick_case {
    double start, end;
    int mode;
    float factor;
    double first, last, step;
    const char* format;
};

TEST(TickStep, RoundSpacingAndFormat)
{
    const auto saved = function_settings;
    function_settings.graph_type = PX_main::y_of_x;
    // From -3 to 3 the span of 6 is taken as 10, so the last tick is -3 + 10 = 7 and the step 10 /
    // 10 = 1.
    const tick_case cases[] = {
        {0, 10, 0, 1, 0, 10, 1, "0"},
        {-3, 3, 0, 1, -3, 7, 1, "0.0"},
        {1.5, 2.5, 0, 1, 1, 2, 0.1, "0.0"},
        {0, 10, 1, 4, 0, 10, 10.0 / 160, "0.0"},
        {0, 0.05, 0, 1, 0, 0.05, 0.005, "0.000"},
        {0, 8, 1, 0.5f, 0, 10, 2, "0.0"},
    };
    for (const tick_case& c : cases) {
        SCOPED_TRACE(c.end);
        function_settings.plot_factor = c.factor;
        double first = 0, last = 0, step = 0;
        PX_main::tick_step(c.start, c.end, first, last, step, 10, c.mode);
        EXPECT_DOUBLE_EQ(first, c.first);
        EXPECT_NEAR(last, c.last, 1e-12);
        EXPECT_NEAR(step, c.step, 1e-12);
        EXPECT_EQ(PX_main::label_format, c.format);
    }
    // A 3D kind divides by 2^L only.
    function_settings.graph_type = PX_main::z_of_xy;
    function_settings.plot_factor = 4;
    double first = 0, last = 0, step = 0;
    // The same range, factor and mode gave a step of 10 / 160 for y_of_x above.
    PX_main::tick_step(0, 10, first, last, step, 10, 1);
    EXPECT_DOUBLE_EQ(step, 10.0 / 40);
    // An empty range is an error for the caller's error rule.
    EXPECT_THROW(PX_main::tick_step(1, 1, first, last, step, 10, 0), runtime::RuntimeError);
    function_settings = saved;
}

TEST(TickStep, LabelsIgnoreTheLocale)
{
    PX_main::label_format = "0.00";
    EXPECT_EQ(PX_main::format_label(-0.25), "-0.25");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(PX_main::format_label(-0.001), "0.00");
    PX_main::label_format = "0";
    EXPECT_EQ(PX_main::format_label(20), "20");
}

TEST(TickStep, LabelsRoundHalvesAwayFromZero)
{
    struct Row {
        const char* format;
        double value;
        const char* text;
    };
    // 0.625 and 2.5 are exact halves in binary, where printf would commonly round to the even
    // digit and give 0.62 and 2.
    for (const Row& r : {Row{"0.00", 0.625, "0.63"}, Row{"0.00", -0.625, "-0.63"}, Row{"0", 2.5, "3"},
                         Row{"0", -2.5, "-3"}, Row{"0", 3.5, "4"}, Row{"0.0", 0.25, "0.3"}, Row{"0.0", 1.05, "1.1"},
                         Row{"0.00", 0.004, "0.00"}, Row{"0.000", -0.0005, "-0.001"}}) {
        PX_main::label_format = r.format;
        EXPECT_EQ(PX_main::format_label(r.value), r.text) << r.format << " " << r.value;
    }
}

} // namespace
