/*
 * Runs texts through evaluate_expression and evaluate_point and pins down three outcomes: a value,
 * a syntax failure and an arithmetic fault. The evaluator reads its variables, pi and e from
 * global state that the fixture fills before each test. A syntax failure returns false and sets
 * the global eval_error flag, while a fault arrives as a RuntimeError from evaluate_expression or
 * as the same number from evaluate_point. The flag stays set until a caller resets it, so the
 * loops over tables of texts reset it before each row.
 */
#include "graph/plot/evaluator.h"

#include "graph/state/program_state.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

// Both constants are handed to the evaluator and also serve as expected values, so the row "pi"
// compares one double with itself.
const double pi = 4 * std::atan(1.0);
const double e = std::exp(1.0);

// The values every case below is evaluated with.
class Evaluator : public ::testing::Test {
protected:
    void SetUp() override
    {
        math_constants.pi = pi;
        math_constants.e = e;
        // In order these are x, y, u, v, t, r, a and b. All eight are exact in single precision,
        // so x*y+u is exactly 1.5*-2+0.25 = -2.75.
        plot_variables = {1.5f, -2, 0.25f, 4, 3, 2, 0.5f, 10};
        status_flags.eval_error = PX_main::False;
    }
};

struct ValueRow {
    std::string text;
    double expected;
};

// For texts that must evaluate without a fault. A raised error is recorded against its row and the
// loop goes on, so one bad row does not hide the later ones.
void expect_values(std::initializer_list<ValueRow> rows)
{
    for (const ValueRow& row : rows) {
        status_flags.eval_error = PX_main::False;
        // No row expects -999, so a result left unwritten fails the comparison.
        double result = -999;
        try {
            EXPECT_TRUE(evaluate_expression(row.text, result)) << row.text;
        } catch (const runtime::RuntimeError& error) {
            ADD_FAILURE() << row.text << " raised " << error.number();
            continue;
        }
        // Relative above 1 and absolute below it: an expected 1000 allows 1e-11, an expected 0
        // still allows 1e-14.
        const double tolerance = 1e-14 * std::max(1.0, std::fabs(row.expected));
        EXPECT_NEAR(result, row.expected, tolerance) << row.text;
        EXPECT_EQ(status_flags.eval_error, PX_main::False) << row.text;
    }
}

// Many rows tell rival groupings apart. 2^3^2 is (2^3)^2 = 64, so powers group from the left, and
// -2^2 is -(2^2) = -4. 7 mod 3*2 is 7 mod 6 = 1 and 10-7 mod 4 is 10-3 = 7, which puts mod between
// * and minus. True is -1. "not 1 and 3" is -2 and 3 = 2, and "1 imp 2 eqv 3" is 1 imp -2 = -2, so
// eqv binds before imp.
TEST_F(Evaluator, PrecedenceAndAssociativity)
{
    expect_values({
        {"2^3^2", 64},
        {"8-3-2", 3},
        {"-2^2", -4},
        {"2^-2", 0.25},
        {"2*-3", -6},
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"2*3^2", 18},
        {"-3*2", -6},
        {"--2", 2},
        {"2--2", 4},
        {"2-x", 0.5},
        {"(-2)^3", -8},
        {"2^0.5", std::sqrt(2.0)},
        {"0^0", 1},
        {"12/4/3", 1},
        {"10/4", 2.5},
        {"1+2=3", -1},
        {"1=1 and 2=2", -1},
        {"3>2=-1", -1},
        {"7 mod 3*2", 1},
        {"7\\2*2", 1},
        {"8\\2\\2", 2},
        {"10-7 mod 4", 7},
        {"7 mod 4+1", 4},
        {"5 mod 3 mod 2", 0},
        {"2*3 mod 4", 2},
        {"1+2 and 6", 2},
        {"not 1 and 3", 2},
        {"not 1 = 2", -1},
        {"-not 0", 1},
        {"1 or 2 xor 3", 0},
        {"1 imp 2 eqv 3", -2},
        {"((((1))))", 1},
    });
}

// Operands are rounded to whole numbers first, halves going to the even neighbour: 2.5\1 is 2 but
// 3.5\1 is 4, and 7 Mod 2.5 is 7 mod 2 = 1. The quotient drops its fraction, so -7\2 is -3, and
// the remainder takes the sign of the left operand. The lowest 32-bit integer mod -1 has its own
// row because the plain C++ remainder is undefined there.
TEST_F(Evaluator, IntegerDivisionModAndRounding)
{
    expect_values({
        {"7\\2", 3},
        {"-7\\2", -3},
        {"7\\-2", -3},
        {"7 mod -2", 1},
        {"-7 mod 2", -1},
        {"2.5\\1", 2},
        {"3.5\\1", 4},
        {"-2.5\\1", -2},
        {"0.5\\1", 0},
        {"1.5\\1", 2},
        {"7 MOD 2", 1},
        {"7 Mod 2.5", 1},
        {"-2147483648 mod -1", 0},
        {"2147483647\\1", 2147483647},
        {"-2147483648\\1", -2147483648.0},
    });
}

// The word operators work on the bits of rounded integers: not 1.5 is not 2 = -3, and x AND 1 is 2
// and 1 = 0. 3 eqv 5 inverts 3 xor 5 = 6 to -7. Because true is -1, all bits set, (1<2) and 5
// passes 5 through.
TEST_F(Evaluator, ComparisonsAndBitwiseOperators)
{
    expect_values({
        {"1<2", -1},   {"2<1", 0},     {"1>2", 0},         {"2<=2", -1},    {"3>=2", -1},    {"1<>1", 0},
        {"1<>2", -1},  {"1=1", -1},    {"not 0", -1},      {"not 0.5", -1}, {"not 1.5", -3}, {"1 and 3", 1},
        {"1 or 2", 3}, {"3 xor 5", 6}, {"3 eqv 5", -7},    {"5 imp 0", -6}, {"0 imp 0", -1}, {"x AND 1", 0},
        {"1 Or 2", 3}, {"NOT 0", -1},  {"(1<2) and 5", 5},
    });
}

// A second decimal point ends the value, yet the rest of that number is consumed without a
// failure: 1.2.3 reads as 1.2, and a lone point as 0. 9007199254740993 is 2^53+1, halfway between
// two doubles, and goes to the even one below.
TEST_F(Evaluator, VariablesConstantsAndNumbers)
{
    expect_values({
        {"x", 1.5},
        {"y", -2},
        {"u", 0.25},
        {"v", 4},
        {"t", 3},
        {"r", 2},
        {"a", 0.5},
        {"b", 10},
        {"pi", pi},
        {"pI", pi},
        {"e", e},
        {"x*y+u", -2.75},
        {"1.2.3", 1.2},
        {".", 0},
        {"5.", 5},
        {".5", 0.5},
        {"007", 7},
        {"1..5", 1},
        {"2.5", 2.5},
        {"0.1", 0.1},
        {"  3  ", 3},
        {"\t1\r\n+\n2", 3},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"3.14159265358979323846264338327950288", pi},
        {"0.000000000000000000000000012", 1.2e-26},
        {".333333333333333333333333333333", 1.0 / 3},
        {"9007199254740993", 9007199254740992.0},
    });
}

TEST_F(Evaluator, NumbersReadTheSameUnderACommaDecimalLocale)
{
    // The test main sets a German locale; without one this proves nothing.
    if (std::string(std::localeconv()->decimal_point) != ",")
        GTEST_SKIP() << "no comma-decimal locale installed";
    expect_values({{"2.5", 2.5}, {".333333333333333333333333333333", 1.0 / 3}, {"x*0.5", 0.75}});
    double result = 0;
    // The comma must not turn into a decimal point either, even though the C locale in force says
    // it is one.
    EXPECT_FALSE(evaluate_expression("2,5", result));
}

// Function names are accepted in any mix of case, unlike the variables: SIN(x) works, while X
// alone is a syntax failure. Expected values come from closed forms, such as arctanh(0.5) =
// log(1.5/0.5)/2 = log(3)/2. The negative rows fix the branch of each inverse: arccot(-1) is
// 3*pi/4, not -pi/4, whereas arccosec(-2) is -pi/6.
TEST_F(Evaluator, FunctionsAndTheirCase)
{
    const double s2 = std::sqrt(2.0);
    expect_values({
        {"abs(-2)", 2},
        {"atn(1)", pi / 4},
        {"cos(0)", 1},
        {"exp(1)", e},
        {"fix(-2.5)", -2},
        {"int(-2.5)", -3},
        {"log(e)", 1},
        {"sgn(-3)", -1},
        {"sgn(0)", 0},
        {"sgn(x)", 1},
        {"sin(pi/2)", 1},
        {"sqr(16)", 4},
        {"tan(0)", 0},
        {"log10(1000)", std::log(1000.0) / std::log(10.0)},
        {"log2(8)", std::log(8.0) / std::log(2.0)},
        {"sec(0)", 1},
        {"cosec(pi/2)", 1},
        {"cotan(pi/4)", 1 / std::tan(pi / 4)},
        {"arcsin(0.5)", std::asin(0.5)},
        {"arccos(0.5)", std::acos(0.5)},
        {"arccos(0)", pi / 2},
        {"arcsec(2)", pi / 3},
        {"arcsec(-2)", 2 * pi / 3},
        {"arcsec(1)", 0},
        {"arcsec(-1)", pi},
        {"arccosec(2)", pi / 6},
        {"arccosec(-2)", -pi / 6},
        {"arccosec(1)", pi / 2},
        {"arccot(1)", pi / 4},
        {"arccot(-1)", 3 * pi / 4},
        {"arccot(0)", pi / 2},
        {"sinh(1)", (e - 1 / e) / 2},
        {"cosh(1)", (e + 1 / e) / 2},
        {"tanh(0)", 0},
        {"cosh(0)", 1},
        {"tanh(1)", (e - 1 / e) / (e + 1 / e)},
        {"sech(0)", 1},
        {"cosech(1)", 2 / (e - 1 / e)},
        {"cotanh(1)", (e + 1 / e) / (e - 1 / e)},
        {"arcsinh(1)", std::log(1 + s2)},
        {"arccosh(2)", std::log(2 + std::sqrt(3.0))},
        {"arctanh(0.5)", std::log(3.0) / 2},
        {"arcsech(0.5)", std::log((std::sqrt(0.75) + 1) / 0.5)},
        {"arccosech(1)", std::log(1 + s2)},
        {"arccosech(-1)", std::log(s2 - 1)},
        {"arccotanh(2)", std::log(3.0) / 2},
        {"SIN(x)", std::sin(1.5)},
        {"Sin(x)", std::sin(1.5)},
        {"ArcCot(1)", pi / 4},
        {"ARCCOSECH(1)", std::log(1 + s2)},
        {"LOG10(100)", std::log(100.0) / std::log(10.0)},
        {"sin ( x )", std::sin(1.5)},
        {"sin(cos(sqr(abs(-16))))", std::sin(std::cos(4.0))},
    });
}

TEST_F(Evaluator, RndGivesNumbersFromZeroUpToOne)
{
    double first = 0, again = 0, repeat = 0, next = 0;
    ASSERT_TRUE(evaluate_expression("rnd(-1)", first));
    // Must directly follow rnd(-1): after rnd(1) the last number would be a different one.
    ASSERT_TRUE(evaluate_expression("rnd(0)", repeat));
    ASSERT_TRUE(evaluate_expression("rnd(1)", next));
    ASSERT_TRUE(evaluate_expression("rnd(-1)", again));
    EXPECT_EQ(first, again);  // the same negative argument restarts the same way
    EXPECT_EQ(repeat, first); // 0 repeats the last number
    EXPECT_NE(next, first);
    for (int i = 0; i < 1000; ++i) {
        // Starting outside the accepted range makes an unwritten result fail. x is 1.5, and a
        // positive argument draws a new number on each pass.
        double r = -1;
        ASSERT_TRUE(evaluate_expression("rnd(x)", r));
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1);
    }
}

TEST_F(Evaluator, SyntaxFailuresReturnFalseAndSetEvalError)
{
    struct Row {
        // A std::string rather than a character pointer, so that a row can hold a zero byte. Cut
        // off at that byte, the text would be a plain 1 and would parse.
        std::string text;
        // What result holds after the failure. It is written even then, often with the value of
        // the part read so far: 2x leaves 2, and sin(1,2) leaves sin(1).
        double value;
    };
    const Row rows[] = {
        {"X", 0},
        {"PI", 0},
        {"E", 0},
        {"Pi", 0},
        {"sin x", 0},
        {"2x", 2},
        {"+1", 0},
        {"1 >> 2", 1},
        {"", 0},
        {"   ", 0},
        {"(1", 1},
        {"1)", 1},
        {"foo(1)", 0},
        {"1 +", 1},
        {"*2", 0},
        {"sin()", 0},
        {"sin(1,2)", std::sin(1.0)},
        {"1 2", 1},
        {"x y", 1.5},
        {"_", 0},
        {"_(1)", 0},
        {"1 =< 2", 0},
        {"1 < = 2", 0},
        {"1e5", 1},
        {"2 mod", 0},
        {"not", -1},
        {"()", 0},
        {"abs(1", 1},
        {"abs 1)", 0},
        {"pi()", pi},
        {"e(1)", e},
        {"x(1)", 1.5},
        {"sin(x))", std::sin(1.5)},
        {"1 _", 1},
        {"x1", 0},
        {"sin_(1)", 0},
        {"1;", 1},
        {"1,5", 1},
        {std::string("1\0", 2), 1},
        {"\x01", 0},
        {"\xc3\xa9", 0},
        {"1 \x7f", 1},
        {"2 ** 3", 0},
        {"2 ^ ^ 3", 1},
        // A text that does not parse is a syntax failure whatever its values:
        // no arithmetic fault is reported for it.
        {"log x", 0},
        {"1/", 0},
        {"1/0)", 0},
        {"sqr(-1", 0},
        {"1\\0 +", 0},
        {"x/0 x", 0},
    };
    for (const Row& row : rows) {
        status_flags.eval_error = PX_main::False;
        double result = -999;
        try {
            EXPECT_FALSE(evaluate_expression(row.text, result)) << row.text;
            EXPECT_EQ(status_flags.eval_error, PX_main::True) << row.text;
            EXPECT_NEAR(result, row.value, 1e-15) << row.text;
        } catch (const runtime::RuntimeError& error) {
            ADD_FAILURE() << row.text << " raised " << error.number();
        }
    }
}

// The rows use 11 for division by zero, 6 for overflow and 5 for an argument outside a function's
// domain. Rounding comes first, so 5\0.4 divides by 0, and 2147483647.5 becomes 2147483648, too
// large for 32 bits. arctanh(1) gives 11 and arctanh(-1) gives 5, in line with log((1+x)/(1-x))/2.
// An overflowing literal is a fault even when multiplied by 0, and in the last row the leftmost
// fault decides.
TEST_F(Evaluator, ArithmeticFaultsRaiseAndLeaveEvalErrorAlone)
{
    struct Row {
        std::string text;
        int error;
    };
    const Row rows[] = {
        {"1/0", 11},
        {"0/0", 11},
        {"x/(y+2)", 11},
        {"1\\0", 11},
        {"1 mod 0", 11},
        {"5\\0.4", 11},
        {"5 mod 0.5", 11},
        {"log(0)", 5},
        {"log(-1)", 5},
        {"sqr(-1)", 5},
        {"log10(0)", 5},
        {"log2(-2)", 5},
        {"(-8)^(1/3)", 5},
        {"(-2)^0.5", 5},
        {"0^-1", 5},
        {"arcsin(1)", 11},
        {"arcsin(-1)", 11},
        {"arccos(-1)", 11},
        {"arccos(1)", 11},
        {"arcsin(2)", 5},
        {"arccos(-3)", 5},
        {"arcsec(0.5)", 5},
        {"arcsec(0)", 5},
        {"arccosec(0)", 5},
        {"arccosec(-0.5)", 5},
        {"arccosh(0.5)", 5},
        {"arccosh(-2)", 5},
        {"arctanh(1)", 11},
        {"arctanh(-1)", 5},
        {"arctanh(2)", 5},
        {"arccotanh(1)", 11},
        {"arccotanh(0.5)", 5},
        {"arcsech(0)", 11},
        {"arcsech(-0.5)", 5},
        {"arcsech(2)", 5},
        {"arccosech(0)", 11},
        {"cosec(0)", 11},
        {"cotan(0)", 11},
        {"cosech(0)", 11},
        {"cotanh(0)", 11},
        {"exp(1000)", 6},
        {"sinh(800)", 6},
        {"cosh(-800)", 6},
        {"tanh(800)", 6},
        {"sech(800)", 6},
        {"2^1024", 6},
        {"10^400", 6},
        {"1" + std::string(400, '0'), 6},
        {"1" + std::string(400, '0') + "*0", 6},
        {"not 3000000000", 6},
        {"3000000000 and 1", 6},
        {"1 or -2147483649", 6},
        {"2147483648\\1", 6},
        {"-2147483648\\-1", 6},
        {"2147483647.5 mod 2", 6},
        {"arcsinh(10^200*10^200)", 6},
        {"sin(1/0) + 1", 11},
        {"(1/0 < 1) + log(0)", 11},
    };
    for (const Row& row : rows) {
        status_flags.eval_error = PX_main::False;
        double result = -999;
        try {
            evaluate_expression(row.text, result);
            // Reached only when the call returns normally, whatever it returned.
            ADD_FAILURE() << row.text << " raised nothing";
        } catch (const runtime::RuntimeError& error) {
            EXPECT_EQ(error.number(), row.error) << row.text;
        }
        EXPECT_EQ(status_flags.eval_error, PX_main::False) << row.text;
        // Unlike a syntax failure, a fault leaves the caller's variable untouched.
        EXPECT_EQ(result, -999) << row.text;

        // The same outcome without raising.
        result = -999;
        EXPECT_EQ(evaluate_point(row.text, result), row.error) << row.text;
        EXPECT_EQ(result, -999) << row.text;
    }
}

// The order of the calls is the test: the flag raised by the first one has to survive both a
// success and a fault, so it is not reset in between.
TEST_F(Evaluator, EvalErrorIsSetButNeverCleared)
{
    double result = 0;
    EXPECT_FALSE(evaluate_expression("sin", result));
    EXPECT_EQ(status_flags.eval_error, PX_main::True);
    EXPECT_TRUE(evaluate_expression("1+1", result)); // a new call starts afresh
    EXPECT_EQ(result, 2);
    EXPECT_EQ(status_flags.eval_error, PX_main::True);
    EXPECT_THROW(evaluate_expression("1/0", result), runtime::RuntimeError);
    EXPECT_TRUE(evaluate_expression("x", result)); // nothing of the fault is left
    EXPECT_EQ(result, 1.5);
    EXPECT_EQ(evaluate_point("((2", result), PX_eval::eval_syntax_failure);
    EXPECT_EQ(evaluate_point("2", result), PX_eval::eval_ok);
    EXPECT_EQ(result, 2);
}

TEST_F(Evaluator, VariableThatIsNotFiniteIsAnOverflow)
{
    plot_variables.y = INFINITY;
    double result = 0;
    // Reading y is itself the fault, so multiplying by 0 does not rescue the expression.
    EXPECT_EQ(evaluate_point("y*0", result), 6);
    plot_variables.y = NAN;
    EXPECT_EQ(evaluate_point("y", result), 6);
    EXPECT_EQ(evaluate_point("x", result), PX_eval::eval_ok); // the others still read
}

TEST_F(Evaluator, DeepNestingIsASyntaxFailureNotACrash)
{
    auto nested = [](int n) { return std::string(n, '(') + "1" + std::string(n, ')'); };
    double result = 0;
    // The deepest nesting accepted here: 999 pairs pass and 1000 fail.
    EXPECT_TRUE(evaluate_expression(nested(999), result));
    EXPECT_EQ(result, 1);
    // An even number of minus signs, so the value comes back as 1.
    EXPECT_TRUE(evaluate_expression(std::string(998, '-') + "1", result));
    EXPECT_EQ(result, 1);
    // Brackets, signs, not and function calls each get a text far past the limit, as each can nest
    // by itself. The call has to return false instead of exhausting the stack.
    for (const std::string& text : {nested(1000), nested(200000), std::string(200000, '-') + "1",
                                    [] {
                                        std::string s;
                                        for (int i = 0; i < 100000; ++i)
                                            s += "not ";
                                        return s + "0";
                                    }(),
                                    [] {
                                        std::string s;
                                        for (int i = 0; i < 100000; ++i)
                                            s += "sin(";
                                        return s;
                                    }(),
                                    std::string(300000, '(')}) {
        status_flags.eval_error = PX_main::False;
        EXPECT_FALSE(evaluate_expression(text, result)) << text.substr(0, 20);
        EXPECT_EQ(status_flags.eval_error, PX_main::True);
    }
    // Long texts that are not deep are fine.
    std::string sum = "0";
    // Length alone is not limited: 100000 terms of 1.5 add up to 150000, with each partial sum
    // exact in a double.
    for (int i = 0; i < 100000; ++i)
        sum += "+x";
    EXPECT_TRUE(evaluate_expression(sum, result));
    EXPECT_DOUBLE_EQ(result, 150000);
}

} // namespace
