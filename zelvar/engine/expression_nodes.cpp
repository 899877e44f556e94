#include "zelvar/engine/expression_nodes.h"

#include "zelvar/engine/math_function.h"
#include "zelvar/engine/node_values.h"
#include "zelvar/engine/undefined_value.h"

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

// Functions of one argument: a missing argument gives a missing value.
#define ZELVAR_UNARY_VALUE(Name, expression)                \
    double Name::Evaluate() const                           \
    {                                                       \
        const double u = m_pLeft->Evaluate();               \
        if (IsMissing(u))                                   \
            return UndefinedValue;                          \
        return expression;                                  \
    }

ZELVAR_UNARY_VALUE(CSinExpression, std::sin(u))
ZELVAR_UNARY_VALUE(CCosExpression, std::cos(u))
ZELVAR_UNARY_VALUE(CTanExpression, std::tan(u))
ZELVAR_UNARY_VALUE(CArcSinExpression, std::asin(u))
ZELVAR_UNARY_VALUE(CArcCosExpression, std::acos(u))
ZELVAR_UNARY_VALUE(CArcTanExpression, std::atan(u))
ZELVAR_UNARY_VALUE(CSinhExpression, std::sinh(u))
ZELVAR_UNARY_VALUE(CCoshExpression, std::cosh(u))
ZELVAR_UNARY_VALUE(CTanhExpression, std::tanh(u))
ZELVAR_UNARY_VALUE(CArcSinhExpression, node_values::ArcSinh(u))
ZELVAR_UNARY_VALUE(CArcCoshExpression, node_values::ArcCosh(u))
ZELVAR_UNARY_VALUE(CArcTanhExpression, node_values::ArcTanh(u))
ZELVAR_UNARY_VALUE(CAbsExpression, std::fabs(u))
ZELVAR_UNARY_VALUE(CLnExpression, std::log(u))
ZELVAR_UNARY_VALUE(CLogExpression, std::log10(u))
ZELVAR_UNARY_VALUE(CMinusExpression, -u)
ZELVAR_UNARY_VALUE(CSqrtExpression, node_values::Sqrt(u))

// Operators: both operands first, left then right; a missing one gives a missing value.
#define ZELVAR_BINARY_VALUE(Name, expression)               \
    double Name::Evaluate() const                           \
    {                                                       \
        const double a = m_pLeft->Evaluate();               \
        const double b = m_pRight->Evaluate();              \
        if (IsMissing(a) || IsMissing(b))                   \
            return UndefinedValue;                          \
        return expression;                                  \
    }

ZELVAR_BINARY_VALUE(CAdditionExpression, a + b)
ZELVAR_BINARY_VALUE(CSubtractionExpression, a - b)
ZELVAR_BINARY_VALUE(CProductExpression, a * b)
ZELVAR_BINARY_VALUE(CQuotientExpression, node_values::Quotient(a, b))
ZELVAR_BINARY_VALUE(CPowerExpression, node_values::Power(a, b))
ZELVAR_BINARY_VALUE(CExponentExpression, node_values::Exponent(a, b))
