#include "zelvar/engine/compiled_expression.h"

#include "zelvar/engine/expression_nodes.h"
#include "zelvar/engine/math_function.h"
#include "zelvar/engine/node_values.h"
#include "zelvar/engine/token_info.h"
#include "zelvar/engine/walk_stack.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Marks every node whose subtree of numbers and named constants has one value, worked
// out once; marked in one walk so that a long chain is not searched at each node.
void MarkConstantTrees(const CExpression* root)
{
    WalkStack<WalkItem<const CExpression>> pending;
    pending.push({root, false});
    while (!pending.empty()) {
        auto& [node, expanded] = pending.top();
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
        const CExpression* n = node;
        pending.pop();
        const int cls = n->m_pToken ? n->Class() : -1;
        const CExpression* left = n->m_pLeft.get();
        const CExpression* right = n->m_pRight.get();
        if (cls == ClassNumber || cls == ClassConstant)
            n->m_nMark = !left && !right;
        else if (cls == ClassFunction)
            n->m_nMark = left && left->m_nMark;
        else if (cls == ClassOperator)
            n->m_nMark = left && left->m_nMark && right && right->m_nMark;
        else
            n->m_nMark = 0;
    }
}

bool IsConstantTree(const CExpression* node) { return node && node->m_nMark; }

} // namespace

void CCompiledExpression::Clear()
{
    m_program.clear();
    m_stack.clear();
}

bool CCompiledExpression::Compile(const CExpression* root, const CMathFunction* owner)
{
    Clear();
    m_pOwner = owner;
    if (!root || !Emit(root)) {
        Clear();
        return false;
    }
    // The deepest the stack grows while the program runs.
    size_t size = 0, deepest = 0;
    for (const Instruction& op : m_program) {
        if (op.code <= Phi)
            ++size;
        else if (op.code >= Add)
            --size;
        deepest = std::max(deepest, size);
    }
    m_stack.assign(deepest + 1, 0.0);
    return true;
}

bool CCompiledExpression::Emit(const CExpression* root)
{
    MarkConstantTrees(root);
    // A node is met once to emit its operands and once more, done, to emit itself.
    WalkStack<WalkItem<const CExpression>> pending;
    pending.push({root, false});
    while (!pending.empty()) {
        const auto [node, done] = pending.pop();
        if (!node || !node->m_pToken)
            return false;
        const int cls = node->Class();
        const int id = node->Id();
        if (done) {
            Code code;
            if (!OperationCode(id, code))
                return false;
            m_program.push_back({code, 0, nullptr});
            continue;
        }
        if (IsConstantTree(node)) {
            m_program.push_back({Number, node->Evaluate(), nullptr});
            continue;
        }
        if (cls == ClassName) {
            if (id == IdX || id == IdY || id == IdZ) {
                m_program.push_back({Variable, 0, static_cast<const CVariableExpression*>(node)->m_pValue});
                continue;
            }
            if (id != IdR && id != IdTheta && id != IdPhi)
                return false;  // a reference to another function
            const auto* coordinate = static_cast<const CCoordinateExpression*>(node);
            m_pX = coordinate->m_pX;
            m_pY = coordinate->m_pY;
            m_pZ = coordinate->m_pZ;
            m_program.push_back({id == IdR ? Radius : id == IdTheta ? Theta : Phi, 0, nullptr});
            continue;
        }
        if (cls == ClassFunction) {
            if (!node->m_pLeft)
                return false;
            pending.push({node, true});
            pending.push({node->m_pLeft.get(), false});
            continue;
        }
        if (cls != ClassOperator || !node->m_pLeft || !node->m_pRight)
            return false;
        // 1*u is u to the bit, and a missing u stays missing either way; the simplifier
        // leaves many such factors in slopes.
        if (id == IdTimes && IsConstantTree(node->m_pLeft.get()) && node->m_pLeft->Evaluate() == 1) {
            pending.push({node->m_pRight.get(), false});
            continue;
        }
        if (id == IdTimes && IsConstantTree(node->m_pRight.get()) && node->m_pRight->Evaluate() == 1) {
            pending.push({node->m_pLeft.get(), false});
            continue;
        }
        pending.push({node, true});
        pending.push({node->m_pRight.get(), false});
        pending.push({node->m_pLeft.get(), false});
    }
    return true;
}

bool CCompiledExpression::OperationCode(int id, Code& code)
{
    switch (id) {
    case IdSin: code = Sin; return true;
    case IdCos: code = Cos; return true;
    case IdTan: code = Tan; return true;
    case IdArcSin: code = ArcSin; return true;
    case IdArcCos: code = ArcCos; return true;
    case IdArcTan: code = ArcTan; return true;
    case IdSinh: code = Sinh; return true;
    case IdCosh: code = Cosh; return true;
    case IdTanh: code = Tanh; return true;
    case IdArcSinh: code = ArcSinh; return true;
    case IdArcCosh: code = ArcCosh; return true;
    case IdArcTanh: code = ArcTanh; return true;
    case IdAbs: code = Abs; return true;
    case IdLn: code = Ln; return true;
    case IdLog: code = Log; return true;
    case IdMinus: code = Minus; return true;
    case IdSqrt: code = Sqrt; return true;
    case IdPlus: code = Add; return true;
    case IdSubtract: code = Subtract; return true;
    case IdTimes: code = Multiply; return true;
    case IdDivide: code = Divide; return true;
    case IdPower: code = Power; return true;
    case IdExponent: code = Exponent; return true;
    default: return false;
    }
}

double CCompiledExpression::Run()
{
    double* stack = m_stack.data();
    size_t size = 0;
#define ZELVAR_UNARY(expression)                                            \
    {                                                                       \
        const double u = stack[size - 1];                                   \
        stack[size - 1] = IsMissing(u) ? UndefinedValue : (expression);     \
        break;                                                              \
    }
#define ZELVAR_BINARY(expression)                                           \
    {                                                                       \
        const double b = stack[--size];                                     \
        const double a = stack[size - 1];                                   \
        stack[size - 1] = IsMissing(a) || IsMissing(b) ? UndefinedValue : (expression); \
        break;                                                              \
    }
    for (const Instruction& op : m_program) {
        switch (op.code) {
        case Number: stack[size++] = op.value; break;
        case Variable: stack[size++] = *op.variable; break;
        case Radius: stack[size++] = node_values::Radius(*m_pX, *m_pY, *m_pZ, m_pOwner && m_pOwner->m_bSpherical); break;
        case Theta: stack[size++] = node_values::Theta(*m_pX, *m_pY); break;
        case Phi: stack[size++] = ComputePhi(*m_pX, *m_pY, *m_pZ); break;
        case Sin: ZELVAR_UNARY(std::sin(u))
        case Cos: ZELVAR_UNARY(std::cos(u))
        case Tan: ZELVAR_UNARY(std::tan(u))
        case ArcSin: ZELVAR_UNARY(std::asin(u))
        case ArcCos: ZELVAR_UNARY(std::acos(u))
        case ArcTan: ZELVAR_UNARY(std::atan(u))
        case Sinh: ZELVAR_UNARY(std::sinh(u))
        case Cosh: ZELVAR_UNARY(std::cosh(u))
        case Tanh: ZELVAR_UNARY(std::tanh(u))
        case ArcSinh: ZELVAR_UNARY(node_values::ArcSinh(u))
        case ArcCosh: ZELVAR_UNARY(node_values::ArcCosh(u))
        case ArcTanh: ZELVAR_UNARY(node_values::ArcTanh(u))
        case Abs: ZELVAR_UNARY(std::fabs(u))
        case Ln: ZELVAR_UNARY(std::log(u))
        case Log: ZELVAR_UNARY(std::log10(u))
        case Minus: ZELVAR_UNARY(-u)
        case Sqrt: ZELVAR_UNARY(node_values::Sqrt(u))
        case Add: ZELVAR_BINARY(a + b)
        case Subtract: ZELVAR_BINARY(a - b)
        case Multiply: ZELVAR_BINARY(a * b)
        case Divide: ZELVAR_BINARY(node_values::Quotient(a, b))
        case Power: ZELVAR_BINARY(node_values::Power(a, b))
        case Exponent: ZELVAR_BINARY(node_values::Exponent(a, b))
        }
    }
#undef ZELVAR_UNARY
#undef ZELVAR_BINARY
    return stack[0];
}
