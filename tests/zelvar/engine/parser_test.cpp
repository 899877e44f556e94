/*
 * Covers the way from typed text to tree: which error code a bad text gets, how a good one is
 * normalized, and how operators group, the last checked through values because grouping shows up
 * there. Further tests call the node factory and the token table directly, without a parse. Texts
 * are read by evaluator 0 of the fixture's calculator, which keeps its error, root and normalized
 * text until the next parse.
 */
#include "engine_test_support.h"

#include <cmath>

namespace {

struct ErrorCase {
    const char* text;
    int error;
};

class ParseErrorTest : public EngineTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ParseErrorTest, ReportsTheFirstFailingStage)
{
    EXPECT_EQ(ErrorOf(GetParam().text), GetParam().error) << GetParam().text;
    // The working list of nodes must be empty after success and failure alike, so nothing carries
    // over into the next parse. After a failure there is no root either.
    EXPECT_TRUE(calc.m_evaluators[0].m_nodes.empty());
    if (GetParam().error != 0) {
        EXPECT_EQ(calc.m_evaluators[0].m_pRoot, nullptr);
    }
}

// Where a text has several faults, the earliest stage decides. "2..3+" reports the bad number, 7,
// not the dangling operator, 3. ")x(" has as many opening as closing brackets, so it passes the
// bracket count, 2, and fails as syntax, 3. After a capital E a plus sign is refused, though
// "2E-3" is valid.
INSTANTIATE_TEST_SUITE_P(
    Codes, ParseErrorTest,
    ::testing::Values(ErrorCase{"", 6}, ErrorCase{"   ", 6}, ErrorCase{"x$", 1}, ErrorCase{"exp(x)", 1},
                      ErrorCase{"1.2.3", 7}, ErrorCase{".", 7},
                      ErrorCase{"1000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                "000000000000000000000000000000000000000000000000000000000000000000000000000000",
                                7},
                      ErrorCase{"2..3+", 7}, ErrorCase{")x(", 3}, ErrorCase{"2E+3", 3}, ErrorCase{"E3", 3},
                      ErrorCase{"x*", 3}, ErrorCase{"()", 3}, ErrorCase{"sin()", 3}, ErrorCase{"(x", 2},
                      ErrorCase{"x)", 2}, ErrorCase{"*x", 3}, ErrorCase{"x+*y", 3}, ErrorCase{"sin", 3},
                      ErrorCase{"x^", 3}, ErrorCase{"2x", 0}, ErrorCase{"-x", 0}, ErrorCase{"x--y", 0}));

struct NormalCase {
    const char* text;
    const char* normalized;
};

class NormalizedTextTest : public EngineTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(NormalizedTextTest, KeepsTheTypedShape)
{
    ASSERT_EQ(ErrorOf(GetParam().text), 0) << GetParam().text;
    EXPECT_EQ(calc.m_evaluators[0].m_strNormalized, GetParam().normalized);
}

// Blanks go before numbers are read, which is why "2 3" becomes the single number 23. Names are
// lowered and numbers reprinted, but an implied product stays implied: "2x" does not turn into
// "2*x".
INSTANTIATE_TEST_SUITE_P(Texts, NormalizedTextTest,
                         ::testing::Values(NormalCase{"2x", "2x"}, NormalCase{"2(x)", "2(x)"},
                                           NormalCase{"(x)(y)", "(x)(y)"}, NormalCase{"x y", "xy"},
                                           NormalCase{"2pi", "2pi"}, NormalCase{"x sin(y)", "xsin(y)"},
                                           NormalCase{"SIN( X )", "sin(x)"}, NormalCase{"2.50", "2.5"},
                                           NormalCase{"007", "7"}, NormalCase{"-x", "-x"}, NormalCase{"2 3", "23"},
                                           // Numbers as printed with 15 digits, exponent and all.
                                           NormalCase{"123456789012345678", "1.23456789012346E+17"},
                                           NormalCase{"0.000012x", "1.2E-05x"}));

// The evaluation tests have a type of the same name with a z as well; the unnamed namespaces keep
// the two apart.
struct ValueCase {
    const char* text;
    double x;
    double y;
    double expected;
};

class GroupingTest : public EngineTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(GroupingTest, GroupsAsWritten)
{
    const ValueCase& c = GetParam();
    EXPECT_NEAR(Value(c.text, c.x, c.y), c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.text;
}

// Operators of one rank group from the left, powers included: 2^3^2 is 8^2 = 64, not 2^9. A sign
// belongs to a literal, so -2^2 is 4, but not to a variable, so -x^2 at 3 is -9. A function
// without brackets takes only the next factor: "sin 2x" is sin(2)*x and "sin x^2" is the square of
// sin x. Capital E is a power of ten, small e the constant, so 1e5 is 5 times e.
INSTANTIATE_TEST_SUITE_P(
    Values, GroupingTest,
    ::testing::Values(ValueCase{"-2^2", 0, 0, 4}, ValueCase{"-x^2", 3, 0, -9}, ValueCase{"-x*y", 2, 3, -6},
                      ValueCase{"2^-x", 3, 0, 0.125}, ValueCase{"x^-2", 2, 0, 0.25},
                      ValueCase{"sin x^2", 2, 0, std::pow(std::sin(2.0), 2)},
                      ValueCase{"sin(x^2)", 2, 0, std::sin(4.0)}, ValueCase{"sin 2x", 3, 0, std::sin(2.0) * 3},
                      ValueCase{"sin cos x", 1, 0, std::sin(std::cos(1.0))}, ValueCase{"2E3", 0, 0, 2000},
                      ValueCase{"2E-3", 0, 0, 0.002}, ValueCase{"1e5", 0, 0, 5 * 2.718281828459045},
                      ValueCase{"8-4-2", 0, 0, 2}, ValueCase{"8/4/2", 0, 0, 1}, ValueCase{"2^3^2", 0, 0, 64},
                      ValueCase{"2x", 4, 0, 8}, ValueCase{"(x)(y)", 2, 5, 10}, ValueCase{"x y", 2, 5, 10},
                      ValueCase{"2pi", 0, 0, 2 * 3.141592653589793}, ValueCase{"SIN( X )", 1, 0, std::sin(1.0)},
                      ValueCase{"2 3", 0, 0, 23}, ValueCase{"-(x+1)", 2, 0, -3}, ValueCase{"x--y", 2, 3, 5},
                      ValueCase{"-x^-y", 2, 3, -1.5}));

TEST_F(EngineTest, NumbersReadTheSameUnderACommaDecimalLocale)
{
    // The test main sets a German locale; "2.5" must stay two and a half.
    EXPECT_DOUBLE_EQ(Value("2.5*x", 2), 5.0);
    EXPECT_EQ(FormatNumber(2.5, 5), "2.5");
    // The comma is no decimal sign even under that locale; it is refused as an unknown character.
    EXPECT_EQ(ErrorOf("2,5"), 1);
}

// The factory takes literals that typed text may not contain, such as "-1E+300" with its signed
// exponent. The second argument becomes the node's level. A bracket has no node, so the result is
// null.
TEST_F(EngineTest, NodeFactoryMakesNumbersFromAnyLiteral)
{
    CExpressionEvaluator& evaluator = calc.m_evaluators[0];
    ExpressionPtr ten = evaluator.CreateNode("10", 2, nullptr);
    ASSERT_NE(ten, nullptr);
    EXPECT_TRUE(ten->IsNumber());
    EXPECT_EQ(ten->m_dValue, 10);
    EXPECT_EQ(ten->m_nLevel, 2);
    EXPECT_EQ(evaluator.CreateNode("-1E+300", 0, nullptr)->m_dValue, -1e300);
    EXPECT_EQ(evaluator.CreateNode("(", 0, nullptr), nullptr);
    EXPECT_EQ(evaluator.CreateNode("7", 0, nullptr)->Key(), "7");
}

// Adding a name that exists gives -1, a new one 1; removing gives 1, then -1 once the name is
// gone.
TEST_F(EngineTest, TokenTableAddsFindsAndRemoves)
{
    CExpressionEvaluator& evaluator = calc.m_evaluators[7];
    EXPECT_EQ(evaluator.AddToken("sin", 5, 7, 7, 3), -1);
    EXPECT_EQ(evaluator.AddToken("q", 2, 29, 1, 6), 1);
    EXPECT_EQ(evaluator.FindToken("Q")->m_strKey, "q");
    EXPECT_EQ(evaluator.FindTokenExact("Q"), nullptr);
    // An exact match has to win over one that ignores case, or "E" and "e" would be confused and
    // 2E3 would no longer be 2000. Only a name without an exact match, like "Q" above, falls back
    // to the other case.
    EXPECT_EQ(evaluator.FindToken("E")->m_nId, IdExponent);
    EXPECT_EQ(evaluator.FindToken("e")->m_nId, IdE);
    EXPECT_EQ(evaluator.RemoveToken("q"), 1);
    EXPECT_EQ(evaluator.RemoveToken("q"), -1);
    EXPECT_EQ(evaluator.RemoveToken("minus"), 0); // a symbol that was never a word
    EXPECT_EQ(evaluator.SyntaxRule(ClassOperator, ClassOperator), 2);
    EXPECT_EQ(evaluator.SyntaxRule(ClassNumber, ClassOpen), 3);
}

} // namespace
