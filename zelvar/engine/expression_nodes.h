// The node classes of an expression tree: leaves, functions of one argument, operators.
#pragma once

#include "zelvar/engine/expression.h"

// Declares a node class whose only extras are its value and derivative rules.
#define ZELVAR_PLAIN_NODE(Name)                                                                                     \
    class Name final : public CExpression {                                                                         \
    public:                                                                                                         \
        double Evaluate() const override;                                                                           \
        ExpressionPtr DerivativeRule(std::string_view variable, ExpressionPtr du, ExpressionPtr dv) const override; \
    protected:                                                                                                      \
        ExpressionPtr CopyNode() const override { return std::make_unique<Name>(); }                                \
    };

ZELVAR_PLAIN_NODE(CNumericExpression)

class CConstantExpression final : public CExpression {
public:
    explicit CConstantExpression(int kind) : m_nKind(kind) {}
    double Evaluate() const override;
    ExpressionPtr DerivativeRule(std::string_view variable, ExpressionPtr du, ExpressionPtr dv) const override;
    int m_nKind; // 1 pi, 2 e
protected:
    ExpressionPtr CopyNode() const override { return std::make_unique<CConstantExpression>(m_nKind); }
};

class CVariableExpression final : public CExpression {
public:
    explicit CVariableExpression(const double* value) : m_pValue(value) {}
    double Evaluate() const override { return *m_pValue; }
    ExpressionPtr DerivativeRule(std::string_view variable, ExpressionPtr du, ExpressionPtr dv) const override;
    const double* m_pValue;
protected:
    ExpressionPtr CopyNode() const override { return std::make_unique<CVariableExpression>(m_pValue); }
};

// r, theta and phi read all three coordinates.
class CCoordinateExpression : public CExpression {
public:
    CCoordinateExpression(const double* x, const double* y, const double* z) : m_pX(x), m_pY(y), m_pZ(z) {}
    ExpressionPtr DerivativeRule(std::string_view variable, ExpressionPtr du, ExpressionPtr dv) const override;
    const double* m_pX;
    const double* m_pY;
    const double* m_pZ;
};

#define ZELVAR_COORDINATE_NODE(Name)                                                                 \
    class Name final : public CCoordinateExpression {                                                \
    public:                                                                                          \
        using CCoordinateExpression::CCoordinateExpression;                                          \
        double Evaluate() const override;                                                            \
    protected:                                                                                       \
        ExpressionPtr CopyNode() const override { return std::make_unique<Name>(m_pX, m_pY, m_pZ); } \
    };

ZELVAR_COORDINATE_NODE(CRadiusVariableExpression)
ZELVAR_COORDINATE_NODE(CThetaVariableExpression)
ZELVAR_COORDINATE_NODE(CPhiVariableExpression)

// A reference to another named function of the calculator ("F1").
class CFunctionExpression final : public CExpression {
public:
    explicit CFunctionExpression(CMathFunction* function) : m_pFunction(function) {}
    double Evaluate() const override;
    ExpressionPtr DerivativeRule(std::string_view variable, ExpressionPtr du, ExpressionPtr dv) const override;
    CMathFunction* m_pFunction; // its tree is read at every evaluation
protected:
    ExpressionPtr CopyNode() const override { return std::make_unique<CFunctionExpression>(m_pFunction); }
};

// The guard above every function tree: turns NaN, infinities, faults and re-entry into
// UndefinedValue. It has no symbol and is never printed or copied.
class CTopLevelExpression final : public CExpression {
public:
    double Evaluate() const override;
    ExpressionPtr Derivative(std::string_view variable) const override;
    ExpressionPtr DerivativeRule(std::string_view variable, ExpressionPtr du, ExpressionPtr dv) const override;
    std::string ToString(int mode) const override;
    // 1 when evaluating the tree reaches this guard again through function references.
    int ProbeRecursion();
    mutable int m_bBusy = 0;
    mutable int m_bDeriving = 0; // a derivative through references must not loop either
protected:
    ExpressionPtr CopyNode() const override { return std::make_unique<CTopLevelExpression>(); }
};

#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value) ZELVAR_PLAIN_NODE(Class)
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value) ZELVAR_PLAIN_NODE(Class)
#include "zelvar/engine/node_kinds.def"

#undef ZELVAR_PLAIN_NODE
#undef ZELVAR_COORDINATE_NODE

// The polar angle from the positive z axis, in [0, pi].
double ComputePhi(double x, double y, double z);
