#include "platform/runtime/integer_conversion.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

using namespace runtime;

TEST(IntegerConversion, RoundsHalvesToEven)
{
    struct Row {
        double in;
        double out;
    };
    for (Row r : {Row{2.5, 2},
                  {3.5, 4},
                  {-2.5, -2},
                  {-3.5, -4},
                  {0.5, 0},
                  {1.5, 2},
                  {2.4999, 2},
                  {2.5001, 3},
                  {-0.4, 0},
                  {1e15 + 0.5, 1e15}})
        EXPECT_EQ(round_half_even(r.in), r.out) << r.in;
}

TEST(IntegerConversion, HalvesGoToEvenWhateverTheRoundingMode)
{
    struct Row {
        double in;
        double out;
    };
    const Row rows[] = {{2.5, 2}, {-2.5, -2}, {3.5, 4}, {0.5, 0}, {2.4, 2}, {-2.6, -3}};
    const int mode = std::fegetround();
    for (int m : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(m), 0);
        for (Row r : rows) {
            volatile double in = r.in; // read at run time, in this mode
            EXPECT_EQ(round_half_even(in), r.out) << r.in << " in mode " << m;
            EXPECT_EQ(to_integer(in), r.out) << r.in << " in mode " << m;
            EXPECT_EQ(to_long(in), r.out) << r.in << " in mode " << m;
        }
    }
    std::fesetround(mode);
}

TEST(IntegerConversion, IntegerAndLongRaiseOverflow)
{
    EXPECT_EQ(to_integer(32767.4), 32767);
    EXPECT_EQ(to_integer(-32768.5), -32768);
    EXPECT_EQ(to_long(2147483647.0), 2147483647);
    for (double bad : {32767.5, -32768.6, double(NAN), double(INFINITY)}) {
        try {
            to_integer(bad);
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 6);
            EXPECT_STREQ(e.what(), "Overflow");
        }
    }
    EXPECT_THROW(to_long(2147483647.5 + 1), RuntimeError);
    EXPECT_THROW(to_single(1e300), RuntimeError);
    EXPECT_EQ(to_single(1.5), 1.5f);
}
