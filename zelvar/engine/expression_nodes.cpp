/*
 * Gives the nodes of an expression tree their values. Function and operator nodes run one
 * explicit-stack walk that takes its value rules from node_kinds.def, while leaves answer directly
 * and a function reference enters the other tree through that tree's guard. The guards share two
 * flags, RecursionDetected and EvaluationFaulted: once either is set, they return UndefinedValue
 * until it is cleared, the first by ProbeRecursion and the second by CMathFunction::Evaluate.
 */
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
    // Handled apart because z divides below; the origin gets pi/2 as well.
    if (z == 0)
        return 1.5707963267948966;
    const double rho = std::sqrt(x * x + y * y);
    if (z > 0)
        return std::atan(rho / z);
    // Below the plane the angle is mirrored: (1, 0, -1) gives rho = 1, atan(1) = pi/4 and so
    // 3*pi/4.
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
    // The tree's root is a guard, so a reference that leads back to a function still being
    // evaluated stops there instead of recursing without end.
    return m_pFunction->m_pTree->Evaluate();
}

double CTopLevelExpression::Evaluate() const
{
    double result;
    // The flag is set globally, so the other guards met in the same evaluation give up too.
    if (m_bBusy || RecursionDetected) {
        RecursionDetected = 1;
        return UndefinedValue;
    }
    m_bBusy = 1;
    if (EvaluationFaulted || !m_pLeft) {
        result = UndefinedValue;
    } else {
        // Catching here also makes sure that m_bBusy is reset below; left set, it would make the
        // next evaluation look like recursion.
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

std::string CTopLevelExpression::ToString(int mode) const { return m_pLeft ? m_pLeft->ToString(mode) : std::string(); }

// Finds a cycle by evaluating once: with F1 = F2 and F2 = F1, the second entry into F1's guard
// finds it busy. The flag stays set on return.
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
    // The kinds list is expanded twice. This pass yields cases for functions only, which test just
    // their one operand; b is UndefinedValue for them and must not be checked before this switch.
    switch (id) {
#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value)
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value) \
    case Id##Name: {                                           \
        const double u = a;                                    \
        return IsMissing(u) ? UndefinedValue : (value);        \
    }
#include "zelvar/engine/node_kinds.def"
    default: break;
    }
    if (IsMissing(a) || IsMissing(b))
        return UndefinedValue;
    switch (id) {
#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value) \
    case Id##Name:                                               \
        return (value);
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value)
#include "zelvar/engine/node_kinds.def"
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
            // Copied out first, since node refers to the stack item that pop removes.
            const CExpression* leaf = node;
            pending.pop();
            values.push(leaf->Evaluate());
            continue;
        }
        if (!expanded) {
            expanded = true;
            const CExpression* left = node->m_pLeft.get();
            const CExpression* right = node->m_pRight.get();
            // Right goes in first so that left lies on top and is evaluated first.
            if (right)
                pending.push({right, false});
            if (left)
                pending.push({left, false});
            continue;
        }
        const CExpression* done = node;
        pending.pop();
        // Values come off in reverse: for 7-2 the stack holds 7, 2, so b is 2 and a is 7.
        const double b = done->m_pRight ? values.pop() : UndefinedValue;
        const double a = done->m_pLeft ? values.pop() : UndefinedValue;
        values.push(ApplyRule(done->Id(), a, b));
    }
    return values.pop();
}

} // namespace

#define ZELVAR_TREE_VALUE(Name) \
    double Name::Evaluate() const { return EvaluateTree(*this); }

#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value) ZELVAR_TREE_VALUE(Class)
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value) ZELVAR_TREE_VALUE(Class)
#include "zelvar/engine/node_kinds.def"
#undef ZELVAR_TREE_VALUE
