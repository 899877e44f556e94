// Texts far beyond any real formula: refused as syntax errors, never a crash.
#include "engine_test_support.h"

#include <cmath>

namespace {

std::string Repeat(std::string_view unit, int times)
{
    std::string out;
    out.reserve(unit.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

TEST_F(EngineTest, DeepNestingIsASyntaxError)
{
    const std::string texts[] = {
        Repeat("(", 100000) + "x" + Repeat(")", 100000),
        Repeat("sin(", 20000) + "x" + Repeat(")", 20000),
        Repeat("-", 50000) + "x",
        "x" + Repeat("+x", 200000),
        Repeat("x^", 30000) + "x",
        Repeat("sin ", 30000) + "x",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(F1().Parse(text), ParseSyntax) << text.substr(0, 20);
        EXPECT_EQ(F1().Evaluate(), UndefinedValue);
    }
}

TEST_F(EngineTest, LongButShallowTextsStillWork)
{
    Derive("y+" + Repeat("x*y+", 150) + "x");
    EXPECT_EQ(F1().DerivedError(SlotDX), 0);
    EXPECT_EQ(F1().DerivedError(SlotDY), 0);
    calc.m_dX = 2;
    calc.m_dY = 3;
    EXPECT_DOUBLE_EQ(F1().GetDXValue(), 150 * 3 + 1);
    EXPECT_DOUBLE_EQ(F1().GetDYValue(), 1 + 150 * 2);
    Derive(Repeat("sin(", 60) + "x*y" + Repeat(")", 60));
    EXPECT_EQ(F1().DerivedError(SlotDX), 0);
}

TEST_F(EngineTest, SimplifyingEndsOnEveryTree)
{
    // One like factor gathers per round here, more rounds than the loop allows: the last
    // tree is kept, correct if less simple.
    Derive("x" + Repeat("*y*x", 130));
    calc.m_dX = 1.01;
    calc.m_dY = 0.99;
    EXPECT_EQ(F1().DerivedError(SlotDX), 0);
    EXPECT_NEAR(F1().GetDXValue(), 131 * std::pow(1.01, 130) * std::pow(0.99, 130), 1e-9);
    // Cancelling the number 1 against the base of 1^e never ended before.
    Derive("x*y/(y1^e^y^3)");
    EXPECT_EQ(F1().DerivedText(SlotDX), "1/(1^(e*(y*3)))");
}

} // namespace
