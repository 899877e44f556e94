/*
 * Checks the calculator's registry of named functions, its evaluation of constant texts, its
 * number formatting and its operations on a current function. A registered function is found by
 * name or number and evaluated at the calculator's shared x and y. Failure shows in two ways that
 * the tests keep apart: a parse error code, and the value UndefinedValue.
 */
#include "engine_test_support.h"

#include <cmath>

namespace {

TEST_F(EngineTest, ConstructorRegistersTheSurfaceFunctionAndItsDerivedFunctions)
{
    for (const char* name :
         {"CalcString", "F1", "F1DX", "F1DY", "F1DZ", "F1DR", "F1DT", "F1DP", "F1CartDX", "F1CartDY"})
        EXPECT_NE(calc.FindFunction(name), nullptr) << name;
    // The ten names above are the whole registry, so a function registered in addition fails here.
    // Look-up is case-sensitive, and numbering starts at 0 with F1.
    EXPECT_EQ(calc.m_mapFunctions.size(), 10u);
    EXPECT_EQ(calc.FindFunction("f1"), nullptr);
    EXPECT_EQ(calc.FindNumberedFunction(0), &F1());
    EXPECT_EQ(calc.FindNumberedFunction(1), nullptr);
    EXPECT_EQ(calc.FindFunction("F1DX")->m_pParent, &F1());
    EXPECT_EQ(calc.FindFunction("F1DX")->m_nOrder, 0);
    EXPECT_EQ(F1().DerivedFunction(SlotCartDY), calc.FindFunction("F1CartDY"));
    EXPECT_EQ(calc.m_nDigits, 5);
}

struct ConstantCase {
    const char* text;
    double value;
    int error;
};

class ConstantTest : public EngineTest, public ::testing::WithParamInterface<ConstantCase> {};

TEST_P(ConstantTest, EvaluatesOrReportsWhy)
{
    const ConstantCase& c = GetParam();
    const double v = calc.EvaluateConstant(c.text);
    EXPECT_EQ(calc.GetConstantError(), c.error) << c.text;
    // UndefinedValue is a marker and must match exactly, while real results may differ by a few
    // units in the last place.
    if (c.value == UndefinedValue)
        EXPECT_EQ(v, UndefinedValue) << c.text;
    else
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
}

// An undefined value does not imply an error: 1/0 parses, so its code is 0 and only the value
// tells. Texts that use a variable, such as 2*x or r, get code 8 because they are not constant.
// The last row is 4 + 1 = 5.
INSTANTIATE_TEST_SUITE_P(Texts, ConstantTest,
                         ::testing::Values(ConstantCase{"pi/2", 1.5707963267948966, 0},
                                           ConstantCase{"2*x", UndefinedValue, 8}, ConstantCase{"", UndefinedValue, 6},
                                           ConstantCase{"1/0", UndefinedValue, 0},
                                           ConstantCase{"2*q", UndefinedValue, 1}, ConstantCase{"r", UndefinedValue, 8},
                                           ConstantCase{"2.5E2", 250, 0}, ConstantCase{"(1", UndefinedValue, 2},
                                           ConstantCase{"1..2", UndefinedValue, 7},
                                           ConstantCase{"sqrt(16)+e^0", 5, 0}));

TEST_F(EngineTest, NamesOtherThanFAndOneCharacterAreNoSymbols)
{
    calc.AddFunctionOfType("G1", "1", 0);
    calc.AddFunctionOfType("F12", "1", 0);
    for (CExpressionEvaluator& e : calc.m_evaluators)
        e.m_parser.SortVocabulary();
    EXPECT_NE(calc.FindFunction("G1"), nullptr);
    EXPECT_EQ(ErrorOf("G1+1"), 1);
    EXPECT_EQ(ErrorOf("G1"), 1);
    EXPECT_EQ(ErrorOf("F12"), 0); // the word F1, then the number 2: F1*2
    calc.RemoveFunction("G1");
    EXPECT_EQ(calc.FindFunction("G1"), nullptr);
    calc.RemoveFunction("nothing");
    calc.AddFunction("Pi");
    // The function and the constant differ only in case, so removing the one must not take the
    // other's token along.
    calc.RemoveFunction("Pi"); // the constant pi stays a symbol
    EXPECT_NE(calc.m_evaluators[0].FindTokenExact("pi"), nullptr);
    EXPECT_EQ(ErrorOf("2pi"), 0);
}

TEST_F(EngineTest, AddFunctionOfTypeSetsTheAllowFlags)
{
    // Type 2 admits x but not y, so in x+y the y counts as an unknown symbol. Type 4 admits x, y
    // and z.
    CMathFunction* f = calc.AddFunctionOfType("F3", "x+y", 2);
    EXPECT_EQ(f->m_bAllowX, 1);
    EXPECT_EQ(f->m_bAllowY, 0);
    EXPECT_EQ(f->m_nError, ParseUnknownSymbol);
    f = calc.AddFunctionOfType("F4", "x+y+z", 4);
    EXPECT_EQ(f->m_nError, 0);
    // Removal must also take the name out of the evaluators, or later texts could still refer to
    // the deleted function.
    calc.RemoveFunction("F4");
    EXPECT_EQ(calc.m_evaluators[0].FindTokenExact("F4"), nullptr);
}

TEST_F(EngineTest, TextHelpers)
{
    // The byte 0xB1 stands for a minus sign. The literal is split because a hex escape takes every
    // hex digit that follows, so the 2 would become part of it.
    EXPECT_EQ(CCalculator::RestoreMinusSigns("\xB1x*\xB1"
                                             "2"),
              "-x*-2");
    EXPECT_EQ(FormatNumber(2.0 / 3, 5), "0.66667");
    EXPECT_EQ(FormatNumber(0.1, 15), "0.1");
    EXPECT_EQ(FormatNumber(-1e300, 15), "-1E+300");
    EXPECT_EQ(FormatNumber(3, 15), "3");
    // The value needs 17 digits and only 15 are allowed, so the exponent form is used.
    // FormatNumber writes a sign and at least two exponent digits; FormatLiteral below writes
    // neither plus nor padding, and turns NaN and infinity into -1E300.
    EXPECT_EQ(FormatNumber(1e16, 15), "1E+16");
    EXPECT_EQ(FormatNumber(0.00001234, 4), "1.234E-05");
    EXPECT_EQ(FormatNumber(-2.5, 4), "-2.5");
    EXPECT_EQ(FormatLiteral(1e16), "1E16");
    EXPECT_EQ(FormatLiteral(1.5e-7), "1.5E-7");
    EXPECT_EQ(FormatLiteral(std::nan("")), "-1E300");
    EXPECT_EQ(FormatLiteral(HUGE_VAL), "-1E300");
    EXPECT_EQ(FormatLiteral(0.25), "0.25");
}

TEST_F(EngineTest, CurrentFunctionOperationsWithoutAFunction)
{
    EXPECT_EQ(calc.GetCurrentDerivativeValueX(), UndefinedValue);
    EXPECT_EQ(calc.GetCurrentDerivativeTextX(), "");
    EXPECT_EQ(calc.EvaluateCurrent(1, 2), UndefinedValue);
    // The point is stored even though there was nothing to evaluate.
    EXPECT_EQ(calc.m_dX, 1);
    EXPECT_EQ(calc.m_dY, 2);
}

TEST_F(EngineTest, CurrentFunctionOperationsWithAFunction)
{
    Derive("x*y");
    calc.m_pCurrentFunction = &F1();
    // This call also leaves x at 2 and y at 3, the point at which the slopes below are taken: the
    // x slope of x*y is y, so 3.
    EXPECT_EQ(calc.EvaluateCurrent(2, 3), 6);
    EXPECT_EQ(calc.GetCurrentDerivativeValueX(), 3);
    EXPECT_EQ(calc.GetCurrentDerivativeTextY(), "x");
    EXPECT_EQ(calc.GetCurrentDerivativeValueZ(), 0); // no text for z: the slope is 0
}

} // namespace
