/*
 * Checks the expression simplifier by the exact text it prints and by the values it computes. A
 * table of string pairs runs through one parameterised test, a hand-built tree covers a shape made
 * without parsing, and the last test evaluates trees before and after simplification at several
 * points. The text cases pin form and operand order; the numeric ones catch rewrites that change
 * the result.
 */
#include "engine_test_support.h"

#include <cmath>

namespace {

struct RewriteCase {
    const char* text;
    const char* simplified;
};

class SimplifierTest : public EngineTest, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(SimplifierTest, RewritesToTheSmallerTree)
{
    const RewriteCase& c = GetParam();
    // The comparison is on printed text, so an equal value in another form fails: x-x must print
    // 0.0 while x*0*2 must print 0.
    EXPECT_EQ(Simplified(c.text), c.simplified) << c.text;
}

// The root cases turn on sign: at x = -3, (x^2)^0.5 is 9^0.5 = 3, while x^(2*0.5) would give -3.
// 10^400 exceeds the range of a double, whereas 10^15 still folds to a number.
INSTANTIATE_TEST_SUITE_P(
    Rewrites, SimplifierTest,
    ::testing::Values(RewriteCase{"2.5", "2.5"}, RewriteCase{"x+x", "2*x"}, RewriteCase{"x+x+x", "3*x"},
                      RewriteCase{"2*x+3*x", "5*x"}, RewriteCase{"x*x", "x^2"}, RewriteCase{"x^2*x", "x^3"},
                      RewriteCase{"x^y*x^2", "x^(2+y)"}, RewriteCase{"(x^2)^3", "x^6"},
                      RewriteCase{"(x^y)^2", "x^(y*2)"}, RewriteCase{"(x-2)+3", "x+1"}, RewriteCase{"x-x", "0.0"},
                      RewriteCase{"(2*x+y)-x", "x+y"}, RewriteCase{"sin((2*x+y)-x)", "sin(x+y)"},
                      RewriteCase{"x*0*2", "0"}, RewriteCase{"0*x*2", "0"}, RewriteCase{"x/x", "1.0"},
                      RewriteCase{"x/1", "x"}, RewriteCase{"(x*y)/(x*z)", "y/z"}, RewriteCase{"x^3/x^2", "x"},
                      RewriteCase{"sin(x)+sin(x)", "2*(sinx)"}, RewriteCase{"2+3*4", "14"}, RewriteCase{"x*2*3", "x*6"},
                      RewriteCase{"x-(y-x)", "(2*x)-y"}, RewriteCase{"x/(y/z)", "(x*z)/y"},
                      RewriteCase{"(x/y)/z", "x/(y*z)"}, RewriteCase{"x^2/x", "x"}, RewriteCase{"x/x^2", "1/x"},
                      // a cancelled product leaves 1, a cancelled sum under a function leaves its argument 0
                      RewriteCase{"sin(x^2*x^-2)*y", "0.841470984807897*y"}, RewriteCase{"cos(x-x)*y", "1*y"},
                      RewriteCase{"(x*2+x*-2)-y", "-y"}, RewriteCase{"x-(x+y)", "-y"},
                      // folded constants without a value keep the undefined literal
                      RewriteCase{"ln(-1)+x", "-1E300+x"}, RewriteCase{"10^400*x", "-1E300*x"},
                      RewriteCase{"10^15*x", "1E15*x"},
                      // an even power under a root keeps its sign: (x^2)^0.5 is |x|
                      RewriteCase{"(x^2)^0.5", "(x^2)^0.5"}, RewriteCase{"(x^2)^y", "(x^2)^y"},
                      RewriteCase{"(x^3)^2", "x^6"}, RewriteCase{"(2^x)^0.5", "2^(x*0.5)"},
                      RewriteCase{"(x^(y/y*6))^1.5", "(x^6)^1.5"}, RewriteCase{"(x^0.5)^y", "x^(0.5*y)"},
                      // the number 1 is no common factor: cancelling it would repeat for ever
                      RewriteCase{"1/(1^(y*3))", "1/(1^(y*3))"}));

TEST_F(EngineTest, MinusOverASubtractionSwapsIt)
{
    // A root is owned by the caller's pointer and a nested node by its parent's m_pLeft, so the
    // rewrite is checked in both places.
    for (bool atRoot : {true, false}) {
        ExpressionPtr difference = Tree("x-y");
        ExpressionPtr minus = calc.m_evaluators[0].CreateNode("minus", 0, nullptr);
        // The raw parent link is set before the move, since difference is null afterwards; the
        // node keeps its address when minus is moved on.
        difference->m_pParent = minus.get();
        minus->m_pLeft = std::move(difference);
        ExpressionPtr tree = std::move(minus);
        if (!atRoot) {
            ExpressionPtr sine = calc.m_evaluators[0].CreateNode("sin", 0, nullptr);
            tree->m_pParent = sine.get();
            sine->m_pLeft = std::move(tree);
            tree = std::move(sine);
        }
        EXPECT_EQ(SimplifyTree(std::move(tree))->ToString(0), atRoot ? "y-x" : "sin(y-x)");
    }
}

TEST_F(EngineTest, SimplifiedTreesKeepTheirValue)
{
    const char* texts[] = {
        "(x+1)*(x+1)-x*x", "x*y*x/y",     "(x-y)-(y-x)",           "x^2*y^2/(x*y)", "2*sin(x)-sin(x)+3",
        "-(x-y)*-(y-x)",   "x/(y/(x/y))", "(x^2)^0.5+(x^3)^(1/3)", "-x^2-(-x)^2",   "((ln(-x)*y/0.5)^((y/y)*6))^1.5"};
    for (const char* text : texts) {
        ExpressionPtr tree = Tree(text);
        ASSERT_NE(tree, nullptr) << text;
        ExpressionPtr simple = SimplifyTree(tree->Clone());
        // Negative x exposes lost signs: (x^2)^0.5 at -1.7 is 1.7, not -1.7.
        for (double x : {-1.7, 0.6, 2.3})
            for (double y : {-0.4, 1.1}) {
                calc.m_dX = x;
                calc.m_dY = y;
                const double before = tree->Evaluate(), after = simple->Evaluate();
                // Points where the original has no value give nothing to compare with.
                if (IsMissing(before))
                    continue;
                // The tolerance is absolute up to a magnitude of 1 and relative above it: a value
                // of 50 allows 5e-11.
                EXPECT_NEAR(after, before, 1e-12 * std::max(1.0, std::fabs(before)))
                    << text << " -> " << simple->ToString(0) << " at " << x << ", " << y;
            }
    }
}

} // namespace
