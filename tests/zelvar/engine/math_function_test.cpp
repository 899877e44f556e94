/*
 * Follows a function from its text to its slopes. Parsing comes first, then the analysis of the
 * variables used, then the derivatives, each of which lands in a slot with a text, an error code
 * and a value. Slot values are computed from the calculator's current coordinates, so the tests
 * set those before reading a slope. Polar texts have further slots that hold the slopes by x and
 * y.
 */
#include "engine_test_support.h"

#include <cmath>

namespace {

// The dimension is what AnalyseVariables returns: 0 for a text that failed, 1 for a constant, 2
// when x alone occurs, 3 as soon as y, r or theta does. A y without x still counts as 3.
struct AnalysisCase {
    const char* text;
    int error;
    int dimension;
    int polar;
};

class AnalysisTest : public EngineTest, public ::testing::WithParamInterface<AnalysisCase> {};

TEST_P(AnalysisTest, FindsTheVariablesUsed)
{
    const AnalysisCase& c = GetParam();
    CMathFunction& f = F1();
    // With z disallowed, phi is refused along with z, both as error 1, while r and theta remain
    // usable.
    f.m_bAllowZ = 0;
    EXPECT_EQ(f.Parse(c.text), c.error) << c.text;
    EXPECT_EQ(f.AnalyseVariables(), c.dimension) << c.text;
    EXPECT_EQ(f.m_bPolar, c.polar) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, AnalysisTest,
                         ::testing::Values(AnalysisCase{"x^2+y^2", 0, 3, 0}, AnalysisCase{"2", 0, 1, 0},
                                           AnalysisCase{"sin(x)", 0, 2, 0}, AnalysisCase{"y", 0, 3, 0},
                                           AnalysisCase{"r", 0, 3, 1}, AnalysisCase{"theta*x", 0, 3, 1},
                                           AnalysisCase{"z+1", 1, 0, 0}, AnalysisCase{"phi", 1, 0, 0},
                                           AnalysisCase{"", 6, 0, 0}, AnalysisCase{"F1+1", 5, 0, 0}));

TEST_F(EngineTest, ProductGivesBothSlopesAndNoZSlope)
{
    Derive("x*y");
    CMathFunction& f = F1();
    EXPECT_EQ(f.DerivedText(SlotDX), "y");
    EXPECT_EQ(f.DerivedText(SlotDY), "x");
    EXPECT_EQ(f.DerivedError(SlotDX), 0);
    EXPECT_EQ(f.DerivedError(SlotDY), 0);
    // 6 is the code of an empty text: z does not occur in the product, so its slot was never
    // filled and its value is undefined, not 0.
    EXPECT_EQ(f.DerivedError(SlotDZ), 6);
    EXPECT_EQ(f.GetDZValue(), UndefinedValue);
    calc.m_dX = 2;
    calc.m_dY = 7;
    EXPECT_EQ(f.GetDXValue(), 7);
    EXPECT_EQ(f.GetDYValue(), 2);
}

struct SlopeCase {
    const char* text;
    const char* dx;
    const char* dy;
};

class DerivedTextTest : public EngineTest, public ::testing::WithParamInterface<SlopeCase> {};

// The slopes are compared after simplifying, unlike the raw trees of the derivative tests.
TEST_P(DerivedTextTest, PrintsSimplifiedSlopes)
{
    const SlopeCase& c = GetParam();
    Derive(c.text);
    EXPECT_EQ(F1().DerivedText(SlotDX), c.dx) << c.text;
    EXPECT_EQ(F1().DerivedText(SlotDY), c.dy) << c.text;
}

// Each row uses both x and y, because the slot of an unused variable stays empty instead of
// reading "0". Like factors are merged before printing: x^2*x derives to 3*(x^2). In
// sin(x^2*x^-2)*y the powers cancel to 1, so the slope by y folds to sin(1), 0.841470984807897.
INSTANTIATE_TEST_SUITE_P(Texts, DerivedTextTest,
                         ::testing::Values(SlopeCase{"x^2+y^2", "2*x", "2*y"}, SlopeCase{"x*y", "y", "x"},
                                           SlopeCase{"sin(x)*cos(y)", "(cosx)*(cosy)", "-((sinx)*(siny))"},
                                           SlopeCase{"x^3+y", "3*(x^2)", "1"}, SlopeCase{"x+x+y*y", "2", "2*y"},
                                           SlopeCase{"ln(x)+y/2", "1/x", "0.5"}, SlopeCase{"x^2*x+y", "3*(x^2)", "1"},
                                           SlopeCase{"1/x+y", "-1/(x^2)", "1"},
                                           SlopeCase{"sin(x^2*x^-2)*y", "0", "0.841470984807897"},
                                           SlopeCase{"(x*2+x*-2)-y", "0", "-1"}));

TEST_F(EngineTest, OnlyYUsedLeavesTheXSlotUncomputed)
{
    Derive("y^2");
    EXPECT_EQ(F1().DerivedError(SlotDX), 6);
    EXPECT_EQ(F1().GetDXValue(), UndefinedValue);
    EXPECT_EQ(F1().DerivedText(SlotDY), "2*y");
}

// The slope by r is the constant 1, and the chain rule carries it over to x and y as x/r and y/r:
// at (3, 4) that is 3/5 and 4/5.
TEST_F(EngineTest, RadiusGivesCartesianSlopes)
{
    Derive("r");
    CMathFunction& f = F1();
    EXPECT_EQ(f.DerivedText(SlotDR), "1");
    EXPECT_EQ(f.DerivedError(SlotCartDX), 0);
    EXPECT_EQ(f.DerivedError(SlotCartDY), 0);
    calc.m_dX = 3;
    calc.m_dY = 4;
    EXPECT_NEAR(f.GetCartDXValue(), 0.6, 1e-15);
    EXPECT_NEAR(f.GetCartDYValue(), 0.8, 1e-15);
}

TEST_F(EngineTest, ThetaGivesCartesianSlopes)
{
    Derive("theta*r");
    CMathFunction& f = F1();
    // The point lies right of the y axis, where atan(y/x) equals the full-turn angle, so the plain
    // formula below can serve as the expected value.
    const double x = 1.5, y = -0.7, r = std::hypot(x, y);
    calc.m_dX = x;
    calc.m_dY = y;
    // d/dx (r atan(y/x)) = (x/r) atan(y/x) - r y / r^2, and likewise for y
    EXPECT_NEAR(f.GetCartDXValue(), x / r * std::atan(y / x) - y / r, 1e-12);
    EXPECT_NEAR(f.GetCartDYValue(), y / r * std::atan(y / x) + x / r, 1e-12);
}

TEST_F(EngineTest, ThetaSlopesHoldAllRoundTheTurn)
{
    // Slopes by x and y of surfaces of r and theta, where theta stays a value
    // in its slope: they must be the full-turn angle's, left of the y axis too.
    struct Row {
        const char* text;
        double x, y;
        double dx, dy;
    };
    // Here atan2 is needed: for (-1.5, 0.7) it gives about 2.705, while atan(y/x) would give about
    // -0.437, half a turn off.
    const double x = -1.5, y = 0.7, r = std::hypot(x, y), t = std::atan2(y, x);
    const Row rows[] = {
        {"r*sin(theta)", -2, 1.5, 0, 1},
        {"r*sin(theta)", -2, -1.5, 0, 1},
        {"r*cos(theta)", -0.5, -3, 1, 0},
        {"theta*r", x, y, x / r * t - y / r, y / r * t + x / r},
        {"sin(theta)+x", x, y, 1 - std::cos(t) * y / (r * r), std::cos(t) * x / (r * r)},
    };
    for (const Row& row : rows) {
        Derive(row.text);
        CMathFunction& f = F1();
        calc.m_dX = row.x;
        calc.m_dY = row.y;
        EXPECT_NEAR(f.GetCartDXValue(), row.dx, 1e-12) << row.text << " at " << row.x << ", " << row.y;
        EXPECT_NEAR(f.GetCartDYValue(), row.dy, 1e-12) << row.text << " at " << row.x << ", " << row.y;
    }
}

// y occurs in the text, so its slot is filled even though the terms cancel. A zero slope is a real
// result with text "0", distinct from the empty slot of an unused variable.
TEST_F(EngineTest, ZeroDerivativePrintsZeroAndEvaluatesZero)
{
    Derive("x+y-y");
    EXPECT_EQ(F1().DerivedText(SlotDY), "0");
    EXPECT_EQ(F1().GetDYValue(), 0);
}

// The error code only says that the slope's text parsed. Folding ln(-1) leaves a literal that
// reads without error, yet evaluating it must still report undefined; the same goes for 10^400,
// which overflows.
TEST_F(EngineTest, FoldedConstantsWithoutValueStayUndefined)
{
    Derive("ln(-1)*x+y");
    EXPECT_EQ(F1().DerivedText(SlotDX), "-1E300");
    EXPECT_EQ(F1().DerivedError(SlotDX), 0);
    EXPECT_EQ(F1().GetDXValue(), UndefinedValue);
    Derive("10^400*x+y");
    EXPECT_EQ(F1().GetDXValue(), UndefinedValue);
}

TEST_F(EngineTest, LargeLiteralsInDerivativeTextsParseBack)
{
    Derive("10^16*x+1E20*y^2");
    CMathFunction& f = F1();
    EXPECT_EQ(f.DerivedError(SlotDX), 0) << f.DerivedText(SlotDX);
    EXPECT_EQ(f.DerivedError(SlotDY), 0) << f.DerivedText(SlotDY);
    calc.m_dY = 3;
    // The tolerances follow the size of the slopes: 1e2 on 1e16 and 1e6 on 6e20 are both about the
    // last digits a double holds.
    EXPECT_NEAR(f.GetDXValue(), 1e16, 1e2);
    EXPECT_NEAR(f.GetDYValue(), 6e20, 1e6);
    Derive("sin(x*(yE(0.00001)))"); // a literal with its own exponent right of "E"
    calc.m_dX = 0.5;
    calc.m_dY = 2;
    // At x = 0.5 and y = 2 the product x*y is 1, so the sine's argument is just 10^0.00001 and the
    // factor in front is 2 times that.
    EXPECT_NEAR(F1().GetDXValue(), 2 * std::pow(10, 1e-5) * std::cos(std::pow(10, 1e-5)), 1e-12)
        << F1().DerivedText(SlotDX);
    Derive("sin(x*0.000000001)+y"); // a small literal as a function's argument
    calc.m_dX = 2;
    // The slope itself is about 1e-9, so the bound has to be far smaller than elsewhere to check
    // its digits.
    EXPECT_NEAR(F1().GetDXValue(), 1e-9 * std::cos(2e-9), 1e-22) << F1().DerivedText(SlotDX);
}

// A syntax error drops the tree and the normalized text, so evaluation and analysis have nothing
// old to work on. The next good text must then work as on a fresh function.
TEST_F(EngineTest, ParsingAgainAfterAFailureStartsClean)
{
    CMathFunction& f = F1();
    EXPECT_EQ(f.Parse("x+"), ParseSyntax);
    EXPECT_EQ(f.m_pTree, nullptr);
    EXPECT_EQ(f.m_strNormalized, "");
    EXPECT_EQ(f.Evaluate(), UndefinedValue);
    EXPECT_EQ(f.AnalyseVariables(), 0);
    EXPECT_EQ(f.Parse("x+1"), 0);
    EXPECT_EQ(f.m_strNormalized, "x+1");
    EXPECT_EQ(f.m_strSource, "x+1");
}

} // namespace
