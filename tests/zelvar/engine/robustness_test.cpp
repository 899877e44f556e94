// Texts far beyond any real formula: deep nesting is refused as a syntax error, long
// chains of one rank work whatever their length, and nothing crashes.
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

std::string Nested(std::string_view open, int times, std::string_view inner = "x")
{
    return Repeat(open, times) + std::string(inner) + Repeat(")", times);
}

TEST_F(EngineTest, DeepNestingIsASyntaxError)
{
    const std::string texts[] = {
        Nested("(", 100000),
        Nested("sin(", 20000),
        Repeat("-", 50000) + "x",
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

// Brackets, function arguments and signs on signs count; the limit itself is allowed.
TEST_F(EngineTest, NestingIsCountedUpToItsLimit)
{
    struct Case {
        std::string text;
        int code;
    };
    const Case cases[] = {
        {Nested("(", MaxExpressionDepth), ParseOk},
        {Nested("(", MaxExpressionDepth + 1), ParseSyntax},
        {Repeat("sin ", MaxExpressionDepth) + "x", ParseOk},
        {Repeat("sin ", MaxExpressionDepth + 1) + "x", ParseSyntax},
        {Nested("sin(", MaxExpressionDepth / 2), ParseOk},
        {Repeat("-", MaxExpressionDepth - 1) + "x", ParseOk},
        {Repeat("-", MaxExpressionDepth) + "x", ParseOk},
        {Repeat("-", MaxExpressionDepth + 1) + "x", ParseSyntax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.code) << c.text.substr(0, 12) << " (" << c.text.size() << " characters)";
}

// Chains of one rank do not nest: they parse, evaluate, print, copy, differentiate,
// simplify and go without exhausting the stack, whatever their length. A slope that
// would have millions of nodes is left empty, as an unused variable's.
TEST_F(EngineTest, LongChainsWorkAtAnyLength)
{
    struct Case {
        std::string text;
        double x;
        double value;
        double slope; // NaN: too large to build
    };
    const int n = 100000;
    const double none = std::nan("");
    const Case cases[] = {
        {"x" + Repeat("+x", n), 1, n + 1.0, n + 1.0},
        {"x" + Repeat("-x", n), 1, 1.0 - n, 1.0 - n},
        {"x" + Repeat("E0", n), 3, 3, 1},
        {"-x" + Repeat("+sin(x)", n), 0, 0, n - 1.0},
        {"x" + Repeat("*x", n), 1, 1, none},
        {"x" + Repeat("/x", n), 1, 1, none},
        {"x" + Repeat("^x", n), 1, 1, none},
        {Repeat("x*-", n) + "x", -1, -1, none},
    };
    CMathFunction& f = F1();
    f.m_bAllowX = f.m_bAllowY = 1;
    f.m_bAllowZ = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        ASSERT_EQ(f.Parse(c.text), ParseOk);
        calc.m_dX = c.x;
        EXPECT_DOUBLE_EQ(f.Evaluate(), c.value);
        EvaluationFaulted = 0;
        EXPECT_DOUBLE_EQ(f.m_pTree->Evaluate(), c.value); // the tree itself, not its program
        const CExpression& tree = *f.m_pTree->m_pLeft;
        const std::string printed = tree.ToString(0);
        EXPECT_EQ(tree.Clone()->ToString(0), printed);
        ASSERT_EQ(f.AnalyseVariables(), DimensionX);
        f.ComputeDerivatives();
        if (std::isnan(c.slope)) {
            EXPECT_EQ(f.DerivedError(SlotDX), ParseEmpty);
            EXPECT_EQ(f.GetDXValue(), UndefinedValue);
        } else {
            EXPECT_EQ(f.DerivedError(SlotDX), ParseOk);
            EXPECT_DOUBLE_EQ(f.GetDXValue(), c.slope);
        }
    }
}

TEST_F(EngineTest, SlopesOfLongChainsParse)
{
    struct Case {
        std::string text;
        double x, y;
    };
    const Case cases[] = {
        {"x" + Repeat("/x", 239) + "+y", 1.01, 0.5}, {"x" + Repeat("^x", 139) + "*y", 1.001, 0.5},
        {"y" + Repeat("+x*y", 400), 1.5, 0.5},       {"y" + Repeat("*x", 400), 1.001, 0.5},
        {Repeat("-", 399) + "x*y", 1.5, 0.5},        {Nested("sin(", 200, "x*y"), 1.5, 0.5},
        {"x*y" + Repeat("-x/y", 300), 1.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        Derive(c.text);
        CMathFunction& f = F1();
        for (int slot : {SlotDX, SlotDY}) {
            EXPECT_EQ(f.DerivedError(slot), ParseOk) << "slot " << slot;
            EXPECT_NE(f.DerivedFunction(slot)->m_pTree, nullptr);
        }
        // Each slope against a central difference of the function.
        const double h = 1e-6;
        auto at = [&](double x, double y) {
            calc.m_dX = x;
            calc.m_dY = y;
            return f.Evaluate();
        };
        const double dx = (at(c.x + h, c.y) - at(c.x - h, c.y)) / (2 * h);
        const double dy = (at(c.x, c.y + h) - at(c.x, c.y - h)) / (2 * h);
        at(c.x, c.y);
        EXPECT_NEAR(f.GetDXValue(), dx, 1e-4 * (1 + std::fabs(dx)));
        EXPECT_NEAR(f.GetDYValue(), dy, 1e-4 * (1 + std::fabs(dy)));
    }
}

// A literal below the smallest double reads as 0, as the C library reads it; one above
// the largest is still a bad number.
TEST_F(EngineTest, UnderflowingLiteralReadsAsZero)
{
    const std::string tiny = "0." + Repeat("0", 400) + "1";
    EXPECT_EQ(calc.EvaluateConstant(tiny), 0);
    EXPECT_EQ(calc.GetConstantError(), ParseOk);
    EXPECT_EQ(calc.EvaluateConstant("1+" + tiny), 1);
    EXPECT_EQ(ErrorOf("1" + Repeat("0", 400)), ParseBadNumber);
    Derive(tiny + "*x+y");
    EXPECT_EQ(F1().m_strNormalized, "0*x+y");
    EXPECT_EQ(F1().DerivedError(SlotDX), ParseOk);
    EXPECT_EQ(F1().GetDXValue(), 0);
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
