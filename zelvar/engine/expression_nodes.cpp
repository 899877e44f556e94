#include "zelvar/engine/expression_nodes.h"

#include "zelvar/engine/math_function.h"
#include "zelvar/engine/node_values.h"
#include "zelvar/engine/undefined_value.h"
#include "zelvar/engine/walk_stack.h"

#include <utility>

#include <cmath>

namespace {
constexpr double Pi = 3.141592653589793;
constexpr double EulerE = 2.718281828459045;
} // namespace

double ComputePhi(double x, double y, double z)
{
    if (z == 0)
        return 1.5707963267948966;
    const double rho = std::sqrt(x * x + y * y);
    if (z > 0)
        return std::atan(rho / z);
    return Pi - std::atan(rho / (-z));
}

double CNumericExpression::Evaluate() const { return m_dValue; }

double CConstantExpression::Evaluate() const { return m_nKind == 1 ? Pi : EulerE; }

double CRadiusVariableExpression::Evaluate() const
{
    return node_values::Radius(*m_pX, *m_pY, *m_pZ, m_pOwner && m_pOwner->m_bSpherical);
}

double CThetaVariableExpression::Evaluate() const { return node_values::Theta(*m_pX, *m_pY); }

double CPhiVariableExpression::Evaluate() const { return ComputePhi(*m_pX, *m_pY, *m_pZ); }

double CFunctionExpression::Evaluate() const
{
    if (!m_pFunction || !m_pFunction->m_pTree)
        return UndefinedValue;
    return m_pFunction->m_pTree->Evaluate();
}

double CTopLevelExpression::Evaluate() const
{
    double result;
    if (m_bBusy || RecursionDetected) {
        RecursionDetected = 1;
        return UndefinedValue;
    }
    m_bBusy = 1;
    if (EvaluationFaulted || !m_pLeft) {
        result = UndefinedValue;
    } else {
        try {
            result = m_pLeft->Evaluate();
        } catch (...) {
            EvaluationFaulted = 1;
            result = UndefinedValue;
        }
    }
    if (!std::isfinite(result))
        result = UndefinedValue;
    m_bBusy = 0;
    return result;
}

std::string CTopLevelExpression::ToString(int mode) const
{
    return m_pLeft ? m_pLeft->ToString(mode) : std::string();
}

int CTopLevelExpression::ProbeRecursion()
{
    m_bBusy = 0;
    RecursionDetected = 0;
    Evaluate();
    return RecursionDetected;
}

namespace {

// The value rule of a function (u) or operator (a, b) node; an operand that is missing
// makes the value missing.
double ApplyRule(int id, double a, double b)
{
    switch (id) {
    case IdSin: return IsMissing(a) ? UndefinedValue : std::sin(a);
    case IdCos: return IsMissing(a) ? UndefinedValue : std::cos(a);
    case IdTan: return IsMissing(a) ? UndefinedValue : std::tan(a);
    case IdArcSin: return IsMissing(a) ? UndefinedValue : std::asin(a);
    case IdArcCos: return IsMissing(a) ? UndefinedValue : std::acos(a);
    case IdArcTan: return IsMissing(a) ? UndefinedValue : std::atan(a);
    case IdSinh: return IsMissing(a) ? UndefinedValue : std::sinh(a);
    case IdCosh: return IsMissing(a) ? UndefinedValue : std::cosh(a);
    case IdTanh: return IsMissing(a) ? UndefinedValue : std::tanh(a);
    case IdArcSinh: return IsMissing(a) ? UndefinedValue : node_values::ArcSinh(a);
    case IdArcCosh: return IsMissing(a) ? UndefinedValue : node_values::ArcCosh(a);
    case IdArcTanh: return IsMissing(a) ? UndefinedValue : node_values::ArcTanh(a);
    case IdAbs: return IsMissing(a) ? UndefinedValue : std::fabs(a);
    case IdLn: return IsMissing(a) ? UndefinedValue : std::log(a);
    case IdLog: return IsMissing(a) ? UndefinedValue : std::log10(a);
    case IdMinus: return IsMissing(a) ? UndefinedValue : -a;
    case IdSqrt: return IsMissing(a) ? UndefinedValue : node_values::Sqrt(a);
    default: break;
    }
    if (IsMissing(a) || IsMissing(b))
        return UndefinedValue;
    switch (id) {
    case IdPlus: return a + b;
    case IdSubtract: return a - b;
    case IdTimes: return a * b;
    case IdDivide: return node_values::Quotient(a, b);
    case IdPower: return node_values::Power(a, b);
    case IdExponent: return node_values::Exponent(a, b);
    default: return UndefinedValue;
    }
}

bool HasRule(const CExpression& node) { return node.IsFunction() || node.IsOperator(); }

// Operands first, left then right, with an explicit stack: a chain of any length
// evaluates without deep recursion. Leaves and references answer for themselves.
double EvaluateTree(const CExpression& root)
{
    WalkStack<WalkItem<const CExpression>> pending;
    WalkStack<double> values;
    pending.push({&root, false});
    while (!pending.empty()) {
        auto& [node, expanded] = pending.top();
        if (!HasRule(*node)) {
            const CExpression* leaf = node;
            pending.pop();
            values.push(leaf->Evaluate());
            continue;
        }
        if (!expanded) {
            expanded = true;
            const CExpression* left = node->m_pLeft.get();
            const CExpression* right = node->m_pRight.get();
            if (right)
                pending.push({right, false});
            if (left)
                pending.push({left, false});
            continue;
        }
        const CExpression* done = node;
        pending.pop();
        const double b = done->m_pRight ? values.pop() : UndefinedValue;
        const double a = done->m_pLeft ? values.pop() : UndefinedValue;
        values.push(ApplyRule(done->Id(), a, b));
    }
    return values.pop();
}

} // namespace

#define ZELVAR_TREE_VALUE(Name) \
    double Name::Evaluate() const { return EvaluateTree(*this); }

ZELVAR_TREE_VALUE(CSinExpression)
ZELVAR_TREE_VALUE(CCosExpression)
ZELVAR_TREE_VALUE(CTanExpression)
ZELVAR_TREE_VALUE(CArcSinExpression)
ZELVAR_TREE_VALUE(CArcCosExpression)
ZELVAR_TREE_VALUE(CArcTanExpression)
ZELVAR_TREE_VALUE(CSinhExpression)
ZELVAR_TREE_VALUE(CCoshExpression)
ZELVAR_TREE_VALUE(CTanhExpression)
ZELVAR_TREE_VALUE(CArcSinhExpression)
ZELVAR_TREE_VALUE(CArcCoshExpression)
ZELVAR_TREE_VALUE(CArcTanhExpression)
ZELVAR_TREE_VALUE(CAbsExpression)
ZELVAR_TREE_VALUE(CLnExpression)
ZELVAR_TREE_VALUE(CLogExpression)
ZELVAR_TREE_VALUE(CMinusExpression)
ZELVAR_TREE_VALUE(CSqrtExpression)
ZELVAR_TREE_VALUE(CAdditionExpression)
ZELVAR_TREE_VALUE(CSubtractionExpression)
ZELVAR_TREE_VALUE(CProductExpression)
ZELVAR_TREE_VALUE(CQuotientExpression)
ZELVAR_TREE_VALUE(CPowerExpression)
ZELVAR_TREE_VALUE(CExponentExpression)
