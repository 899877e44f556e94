#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <limits>

using namespace runtime;

TEST(NumberText, LeadingNumberReadsTheStartOfTheText)
{
    struct Row {
        const char* text;
        double expected;
    };
    const Row rows[] = {
        {"2.5cm", 2.5},   {"-1", -1},
        {"+3", 3},        {"  \t4.25 x", 4.25},
        {"", 0},          {"abc", 0},
        {"cm2.5", 0},     {"0", 0},
        {".5", 0.5},      {"5.", 5},
        {".", 0},         {"-.", 0},
        {"1e3", 1000},    {"1E-2", 0.01},
        {"2.5D+1", 25},   {"2e", 2},
        {"2e+", 2},       {"1.2.3", 1.2},
        {"12,5", 12},     {"- 5", 0},
        {"1e-400", 0},    {"0e999999999999", 0},
        {"1e308", 1e308}, {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(leading_number(r.text), r.expected) << '"' << r.text << '"';
}

TEST(NumberText, LeadingNumberRaisesOverflowBeyondTheDoubleRange)
{
    for (const char* text : {"1e309", "-2e400",
                             "1000000000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000000000000000000000000000000000000000000000"
                             "00000000000000000000000000000000000000000000000000000000000000000000000"}) {
        try {
            leading_number(text);
            ADD_FAILURE() << text;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err_overflow) << text;
        }
    }
}

TEST(NumberText, SingleAndDoubleDefaultForms)
{
    const double pi = 4 * std::atan(1.0);
    struct Row {
        double value;
        const char* single_form;
        const char* double_form;
    };
    const Row rows[] = {
        {-pi, "-3.141593", "-3.14159265358979"},
        {1e20, "1E+20", "1E+20"},
        {0.5, ".5", ".5"},
        {-0.25, "-.25", "-.25"},
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {100, "100", "100"},
        {1234567, "1234567", "1234567"},
        {12345678, "1.234568E+07", "12345678"},
        {1e15, "1E+15", "1E+15"},
        {123456789012345, "1.234568E+14", "123456789012345"},
        {0.0001, ".0001", ".0001"},
        {0.00001, "1E-05", "1E-05"},
        {0.001, ".001", ".001"},
        {1.5e-7, "1.5E-07", "1.5E-07"},
        {1e-20, "1E-20", "1E-20"},
        {1.0 / 3, ".3333333", ".333333333333333"},
        {2.0 / 3, ".6666667", ".666666666666667"},
        {1e100, "Infinity", "1E+100"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(single_text(static_cast<float>(r.value)), r.single_form) << r.value;
        EXPECT_EQ(double_text(r.value), r.double_form) << r.value;
    }
    EXPECT_EQ(double_text(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(double_text(std::nan("")), "NaN");
}

TEST(NumberText, ReadAndWrittenTheSameUnderACommaDecimalLocale)
{
    // The test main sets a German locale; without one this proves nothing.
    if (std::string(std::localeconv()->decimal_point) != ",")
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(leading_number("2.5"), 2.5);
    EXPECT_EQ(leading_number("2,5"), 2);
    EXPECT_EQ(single_text(2.5f), "2.5");
    EXPECT_EQ(double_text(-0.125), "-.125");
    EXPECT_EQ(fixed_text(2.5, 2), "2.50");
}

TEST(NumberText, StrFormsKeepThePlaceOfTheSign)
{
    EXPECT_EQ(str_single(5), " 5");
    EXPECT_EQ(str_single(-5), "-5");
    EXPECT_EQ(str_single(0.5f), " .5");
    EXPECT_EQ(str_double(0), " 0");
    EXPECT_EQ(str_double(-1e20), "-1E+20");
}

TEST(NumberText, FixedFormsRoundTheDecimalValue)
{
    struct Row {
        double value;
        int decimals;
        const char* expected;
    };
    const Row rows[] = {
        {2.345, 2, "2.35"},
        {-2.345, 2, "-2.35"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {0.4, 0, "0"},
        {-0.004, 2, "0.00"},
        {-0.005, 2, "-0.01"},
        {0, 2, "0.00"},
        {0, 0, "0"},
        {9.999, 2, "10.00"},
        {99.95, 1, "100.0"},
        {0.05, 1, "0.1"},
        {0.049, 1, "0.0"},
        {1234.5678, 3, "1234.568"},
        {0.001, 2, "0.00"},
        {0.0051, 2, "0.01"},
        {1e-30, 2, "0.00"},
        {12, 2, "12.00"},
        {1e20, 0, "100000000000000000000"},
        {0.1 + 0.2, 15, "0.300000000000000"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(fixed_text(r.value, r.decimals), r.expected) << r.value << " " << r.decimals;
}
