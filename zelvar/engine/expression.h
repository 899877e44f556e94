// The expression tree node: value, symbolic derivative, text, copying and child links.
#pragma once

#include "zelvar/engine/token_info.h"

#include <memory>
#include <string>
#include <string_view>

class CExpressionEvaluator;
class CMathFunction;
class CExpression;

using ExpressionPtr = std::unique_ptr<CExpression>;

// Shared by every tree of the process: evaluations never overlap (one UI thread).
extern int EvaluationFaulted; // a fault was caught inside an evaluation
extern int RecursionDetected; // a guard node was entered while already busy

class CExpression {
public:
    CExpression() = default;
    CExpression(const CExpression&) = delete;
    CExpression& operator=(const CExpression&) = delete;
    virtual ~CExpression();

    // Value at the calculator's current x, y, z; UndefinedValue when it does not exist.
    virtual double Evaluate() const = 0;
    // Partial derivative by the named variable as a new tree; null means zero.
    virtual ExpressionPtr Derivative(std::string_view variable) const;
    // This node's own rule, given the derivatives of its operands (null means zero).
    virtual ExpressionPtr DerivativeRule(std::string_view variable, ExpressionPtr du, ExpressionPtr dv) const = 0;
    // Mode 0 prints literals as written (derivative texts), mode 1 numbers rounded.
    virtual std::string ToString(int mode) const;
    void AppendText(std::string& out, int mode) const;
    void ChildToString(std::string& out, const CExpression* child, int mode) const;
    // Whether child, printed under this node, stands in brackets.
    bool NeedsBrackets(const CExpression& child, int mode) const;

    void SetLiteral(std::string_view text);
    int Priority() const;
    // Puts repl where old hangs and hands old back (drop it to delete it).
    ExpressionPtr ReplaceChild(CExpression* old, ExpressionPtr repl);
    ExpressionPtr Clone() const;

    // What the symbol says about this node.
    int Class() const { return m_pToken ? m_pToken->m_nClass : -1; }
    int Id() const { return m_pToken ? m_pToken->m_nId : -100; }
    bool IsNumber() const { return Class() == ClassNumber; }
    bool IsOperator() const { return Class() == ClassOperator; }
    bool IsFunction() const { return Class() == ClassFunction; } // one argument, including the internal minus
    bool IsMinus() const { return IsFunction() && Id() == IdMinus; }
    bool IsOperatorId(int id) const { return IsOperator() && Id() == id; }
    const std::string& Display() const;
    const std::string& Key() const;

    std::string m_strLiteral;
    double m_dValue = 0;
    const CTokenInfo* m_pToken = nullptr;
    int m_bConsumed = 0;
    int m_bExpanded = 0;
    ExpressionPtr m_pLeft;
    ExpressionPtr m_pRight;
    CExpression* m_pParent = nullptr;
    CExpressionEvaluator* m_pEvaluator = nullptr;
    CMathFunction* m_pOwner = nullptr;
    int m_nLevel = 0;
    mutable int m_nMark = 0; // scratch of one walk over the tree, set before it is read

protected:
    // The node alone, of the same class and bindings, without children.
    virtual ExpressionPtr CopyNode() const = 0;
};
