/*
 * Checks what parsed trees evaluate to, how they print and whether a copy equals its source.
 * Values go through the function F1, whose guard turns a result that does not exist into
 * UndefinedValue, and they depend on the coordinates last stored in the calculator. Functions that
 * refer to themselves, directly or through another function, must end as undefined instead of
 * recursing.
 */
#include "engine_test_support.h"

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double U = UndefinedValue;

struct ValueCase {
    const char* text;
    double x, y, z;
    double expected;
};

class EvaluationTest : public EngineTest, public ::testing::WithParamInterface<ValueCase> {};

// The undefined marker is compared exactly, since a near miss would be an ordinary number. Other
// results get a tolerance relative to their size but never below 1e-12: an expected 2000 allows
// 2e-9, an expected 0.5 allows 1e-12.
TEST_P(EvaluationTest, ValueOrUndefined)
{
    const ValueCase& c = GetParam();
    const double v = Value(c.text, c.x, c.y, c.z);
    if (c.expected == U)
        EXPECT_EQ(v, U) << c.text;
    else
        EXPECT_NEAR(v, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.text;
}

// An undefined part makes the whole undefined, so abs(sqrt(-1)) does not yield a plausible number.
// A negative base needs a whole exponent: (-8)^3 is -512, (-8)^(1/3) is undefined. Theta covers
// the full turn and has no value at the origin; at x = -1 a y of -0.0 still gives Pi, where plain
// atan2 would give -Pi. For the point (3, 4, 12), r alone is the planar 5, but next to phi it
// becomes the spatial 13.
INSTANTIATE_TEST_SUITE_P(
    Values, EvaluationTest,
    ::testing::Values(
        ValueCase{"0^0", 0, 0, 0, 0}, ValueCase{"0^-1", 0, 0, 0, U}, ValueCase{"(-8)^(1/3)", 0, 0, 0, U},
        ValueCase{"1/0", 0, 0, 0, U}, ValueCase{"sqrt(-1)", 0, 0, 0, U}, ValueCase{"log(0)", 0, 0, 0, U},
        ValueCase{"(-8)^3", 0, 0, 0, -512}, ValueCase{"sqrt(0)", 0, 0, 0, 0}, ValueCase{"ln(-1)", 0, 0, 0, U},
        ValueCase{"arccosh(0.5)", 0, 0, 0, U}, ValueCase{"abs(sqrt(-1))", 0, 0, 0, U},
        ValueCase{"abs(ln(-1))", 0, 0, 0, U}, ValueCase{"theta", 0, 0, 0, U}, ValueCase{"theta", 0, 1, 0, Pi / 2},
        ValueCase{"theta", -1, 1, 0, 3 * Pi / 4}, ValueCase{"theta", -1, 0, 0, Pi}, ValueCase{"theta", -1, -0.0, 0, Pi},
        ValueCase{"theta", -1, -1, 0, -3 * Pi / 4}, ValueCase{"theta", 0, -1, 0, -Pi / 2},
        ValueCase{"theta", 1, -1, 0, -Pi / 4}, ValueCase{"theta", 0, -0.0, 0, U},
        ValueCase{"r*sin(theta)", -3, 2, 0, 2}, ValueCase{"r*cos(theta)", -3, -2, 0, -3},
        ValueCase{"phi", 1, 1, 0, Pi / 2}, ValueCase{"phi", 1, 0, -1, 3 * Pi / 4}, ValueCase{"r", 3, 4, 12, 5},
        ValueCase{"r+phi", 3, 4, 12, 13 + std::atan(5.0 / 12)}, ValueCase{"2E3", 0, 0, 0, 2000},
        ValueCase{"pi", 0, 0, 0, Pi}, ValueCase{"e", 0, 0, 0, 2.718281828459045},
        ValueCase{"arcsinh(x)", 0.5, 0, 0, std::asinh(0.5)}, ValueCase{"arctanh(x)", 0.5, 0, 0, std::atanh(0.5)},
        ValueCase{"arccosh(x)", 2, 0, 0, std::acosh(2.0)}, ValueCase{"arcsin(2)", 0, 0, 0, U},
        ValueCase{"log(x)", 1000, 0, 0, 3}, ValueCase{"tanh(x)+cosh(y)", 1, 2, 0, std::tanh(1.0) + std::cosh(2.0)},
        ValueCase{"10^400", 0, 0, 0, U}, ValueCase{"x/y", 1, 0, 0, U}, ValueCase{"(-2)^x", 0, 0, 0, 1},
        ValueCase{"(-2)^0.5", 0, 0, 0, U}));

// Unlike a syntax error, a self-reference is reported with the tree kept, so that ProbeRecursion
// has something to walk. Evaluate must still answer undefined.
TEST_F(EngineTest, SelfReferenceIsFoundAndEvaluatesUndefined)
{
    CMathFunction& f = F1();
    EXPECT_EQ(f.Parse("F1+1"), ParseSelfReference);
    ASSERT_NE(f.m_pTree, nullptr);
    EXPECT_EQ(f.m_pTree->ProbeRecursion(), 1);
    EXPECT_EQ(f.Evaluate(), U);
    EXPECT_EQ(f.Parse("x+1"), 0); // a new text replaces the old tree and evaluates again
    calc.m_dX = 2;
    EXPECT_EQ(f.Evaluate(), 3);
}

TEST_F(EngineTest, ReferencedFunctionsEvaluateThroughTheirTree)
{
    CMathFunction* g = calc.AddFunctionOfType("F2", "x*10", 3);
    ASSERT_EQ(g->m_nError, 0);
    // Each evaluator has its own vocabulary, so all of them are sorted after F2 is added and
    // before a text that names it is parsed.
    for (CExpressionEvaluator& e : calc.m_evaluators)
        e.m_parser.SortVocabulary();
    EXPECT_DOUBLE_EQ(Value("F2+1", 3), 31);
    // The text "F2+1" contains no x itself; the analysis has to follow the reference into F2's
    // tree to find it.
    EXPECT_EQ(F1().AnalyseVariables(), DimensionX);
    EXPECT_EQ(F1().m_bUsesX, 1);
    // Relies on F1 still holding "F2+1" from the call to Value above; that is what closes the
    // circle.
    EXPECT_EQ(g->Parse("F1*2"), ParseSelfReference); // F2 -> F1 -> F2
}

TEST_F(EngineTest, NeverParsedFunctionIsUndefined) { EXPECT_EQ(calc.FindFunction("F1DX")->Evaluate(), U); }

struct PrintCase {
    const char* text;
    const char* mode0;
    const char* mode1;
};

class PrintingTest : public EngineTest, public ::testing::WithParamInterface<PrintCase> {};

// Mode 0 prints a number with its digits kept, mode 1 shortens it to five, so 0.333333333 becomes
// 0.33333. They also differ in the exponent: 1E16 against 1E+16. Printed assigns links and levels
// afresh on each call, so one tree can serve both modes.
TEST_P(PrintingTest, BracketsComeFromPrintLevels)
{
    const PrintCase& c = GetParam();
    ExpressionPtr tree = Tree(c.text);
    ASSERT_NE(tree, nullptr) << c.text;
    EXPECT_EQ(Printed(tree.get(), 0), c.mode0) << c.text;
    EXPECT_EQ(Printed(tree.get(), 1), c.mode1) << c.text;
}

// "-x" is held as a product with -1, whereas "-sin x" keeps a sign in front of the function. The
// split literals stop the hex escape from swallowing the digit 1 that follows it.
INSTANTIATE_TEST_SUITE_P(Texts, PrintingTest,
                         ::testing::Values(PrintCase{"(x+1)*y", "(x+1)*y", "(x+1)*y"},
                                           PrintCase{"x+y*z", "x+(y*z)", "x+(y*z)"},
                                           PrintCase{"sin(cos x)", "sin(cosx)", "sin(cosx)"},
                                           PrintCase{"sin(x+1)", "sin(x+1)", "sin(x+1)"},
                                           PrintCase{"0.333333333", "0.333333333", "0.33333"},
                                           PrintCase{"x*0.333333333", "x*0.333333333", "x*0.33333"},
                                           PrintCase{"theta+pi", "theta+pi", "theta+pi"},
                                           PrintCase{"-x",
                                                     "(\xB1"
                                                     "1)*x",
                                                     "(\xB1"
                                                     "1)*x"},
                                           PrintCase{"-sin x", "\xB1sinx", "\xB1sinx"},
                                           PrintCase{"x*10000000000000000", "x*1E16", "x*1E+16"}));

// Builds the sign node by hand: its operand hangs on the left and the right stays empty, so it is
// printed by the function path of Printed. Without the brackets the sign would seem to cover only
// x.
TEST_F(EngineTest, MinusOverASumPrintsBracketed)
{
    ExpressionPtr sum = Tree("x+1");
    ExpressionPtr minus = calc.m_evaluators[0].CreateNode("minus", 0, nullptr);
    minus->m_pLeft = std::move(sum);
    EXPECT_EQ(Printed(minus.get()), "\xB1(x+1)");
}

TEST_F(EngineTest, CloneCopiesTheWholeTree)
{
    ExpressionPtr tree = Tree("sin(x)*2.50+r");
    ExpressionPtr copy = tree->Clone();
    EXPECT_EQ(Printed(copy.get()), Printed(tree.get()));
    calc.m_dX = 1.5;
    calc.m_dY = 2;
    EXPECT_EQ(copy->Evaluate(), tree->Evaluate());
}

} // namespace
