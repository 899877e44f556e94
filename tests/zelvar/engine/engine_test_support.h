// Shared helpers of the engine tests: a calculator with a function of x, y and z, and
// trees parsed straight from one of its evaluators.
#pragma once

#include "zelvar/engine/calculator.h"
#include "zelvar/engine/simplifier.h"
#include "zelvar/engine/tree_utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

class EngineTest : public ::testing::Test {
protected:
    CCalculator calc;

    CMathFunction& F1() { return *calc.FindFunction("F1"); }

    // A tree of the evaluator that knows every variable; null when the text fails.
    ExpressionPtr Tree(std::string_view text)
    {
        CExpressionEvaluator& evaluator = calc.m_evaluators[0];
        evaluator.Parse(text, nullptr);
        return evaluator.TakeRoot();
    }

    int ErrorOf(std::string_view text)
    {
        calc.m_evaluators[0].Parse(text, nullptr);
        return calc.m_evaluators[0].m_nError;
    }

    // The value of a text through a function's guard, as the mesh sees it.
    double Value(std::string_view text, double x = 0, double y = 0, double z = 0)
    {
        CMathFunction& f = F1();
        f.m_bAllowX = f.m_bAllowY = f.m_bAllowZ = 1;
        EXPECT_EQ(f.Parse(text), 0) << text;
        f.AnalyseVariables(); // r depends on whether phi is used
        calc.m_dX = x;
        calc.m_dY = y;
        calc.m_dZ = z;
        return f.Evaluate();
    }

    // Print levels as the simplifier would give them, then the text in the given mode.
    static std::string Printed(CExpression* tree, int mode = 0)
    {
        if (!tree)
            return "<null>";
        SetParentLinks(tree, nullptr);
        if (tree->m_pRight)
            AssignPrintLevels(tree, 0);
        else if (tree->m_pLeft)
            AssignFunctionPrintLevels(tree, 0);
        return tree->ToString(mode);
    }

    std::string Simplified(std::string_view text)
    {
        ExpressionPtr tree = Tree(text);
        if (!tree)
            return "<error>";
        return CCalculator::RestoreMinusSigns(SimplifyTree(std::move(tree))->ToString(0));
    }

    // F1 parsed as the control does (x and y allowed), analysed and derived.
    void Derive(std::string_view text)
    {
        CMathFunction& f = F1();
        f.m_bAllowX = f.m_bAllowY = 1;
        f.m_bAllowZ = 0;
        ASSERT_EQ(f.Parse(text), 0) << text;
        const int d = f.AnalyseVariables();
        ASSERT_GE(d, 1) << text;
        ASSERT_LE(d, 3) << text;
        f.ComputeDerivatives();
    }
};
