/*
 * Pins the rules of symbolic differentiation one at a time, as text. Each row is parsed into a
 * tree, derived for one named variable and printed, with no simplifying in between, so a change to
 * a rule shows up as a changed string. A tree that does not depend on the variable has a null
 * derivative, which prints as "<null>".
 */
#include "engine_test_support.h"

namespace {

struct DerivativeCase {
    const char* text;
    const char* variable;
    const char* raw; // the tree as the rules build it, before any simplification
};

class DerivativeRuleTest : public EngineTest, public ::testing::WithParamInterface<DerivativeCase> {};

TEST_P(DerivativeRuleTest, BuildsTheRuleTree)
{
    const DerivativeCase& c = GetParam();
    ExpressionPtr tree = Tree(c.text);
    ASSERT_NE(tree, nullptr) << c.text;
    ExpressionPtr d = tree->Derivative(c.variable);
    // d may be null, so the bare pointer goes to Printed, which accepts that. The printer writes a
    // minus as a character of its own, and RestoreMinusSigns turns it into the "-" of the rows.
    EXPECT_EQ(CCalculator::RestoreMinusSigns(Printed(d.get())), c.raw) << c.text;
}

// Rules skip the parts that vanish: x*y by x is "y", not "(1*y)+(x*0)". x^2 goes straight to
// "2*x", while x^3 keeps its exponent as "3-1". Variable names are case-sensitive here, so x by
// "X" is null.
INSTANTIATE_TEST_SUITE_P(
    Rules, DerivativeRuleTest,
    ::testing::Values(
        DerivativeCase{"5", "x", "<null>"}, DerivativeCase{"pi", "x", "<null>"}, DerivativeCase{"y", "x", "<null>"},
        DerivativeCase{"x", "x", "1"}, DerivativeCase{"x", "X", "<null>"}, DerivativeCase{"sin(x)", "x", "cosx"},
        DerivativeCase{"sin(y)", "x", "<null>"}, DerivativeCase{"x^2", "x", "2*x"},
        DerivativeCase{"x^3", "x", "3*(x^(3-1))"}, DerivativeCase{"x^1", "x", "1*1"},
        DerivativeCase{"2^x", "x", "(ln2)*(2^x)"}, DerivativeCase{"x^x", "x", "(x*(x^(x-1)))+((lnx)*(x^x))"},
        DerivativeCase{"1/x", "x", "(-1)/(x^2)"}, DerivativeCase{"x/y", "x", "1/y"},
        DerivativeCase{"ln(x)", "x", "1/x"}, DerivativeCase{"log(x)", "x", "1/(x*(ln10))"},
        DerivativeCase{"2E3", "x", "<null>"}, DerivativeCase{"xE2", "x", "1*100"},
        DerivativeCase{"abs(x)", "x", "x/(absx)"}, DerivativeCase{"cos(x)", "x", "-sinx"},
        DerivativeCase{"cos(2*x)", "x", "-(2*(sin(2*x)))"}, DerivativeCase{"tan(x)", "x", "1/((cosx)^2)"},
        DerivativeCase{"arcsin(x)", "x", "1/(sqrt(1-(x^2)))"}, DerivativeCase{"arccos(x)", "x", "(-1)/(sqrt(1-(x^2)))"},
        DerivativeCase{"arctan(x)", "x", "1/(1+(x^2))"}, DerivativeCase{"sinh(x)", "x", "coshx"},
        DerivativeCase{"cosh(x)", "x", "sinhx"}, DerivativeCase{"tanh(x)", "x", "1/((coshx)^2)"},
        DerivativeCase{"arcsinh(x)", "x", "1/(sqrt((x^2)+1))"}, DerivativeCase{"arccosh(x)", "x", "1/(sqrt((x^2)-1))"},
        DerivativeCase{"arctanh(x)", "x", "1/(1-(x^2))"}, DerivativeCase{"sqrt(x)", "x", "1/(2*(sqrtx))"},
        DerivativeCase{"x*y", "x", "y"}, DerivativeCase{"x*y", "y", "x"}, DerivativeCase{"x-y", "y", "-1"},
        DerivativeCase{"x*x", "x", "x+x"}, DerivativeCase{"x/(x+1)", "x", "((x+1)-x)/((x+1)^2)"},
        DerivativeCase{"xEy", "y", "x*((ln10.0)*(10.0^y))"}, DerivativeCase{"r", "r", "1"},
        DerivativeCase{"theta*phi", "phi", "theta"}));

} // namespace
