#include "zelvar/engine/compiled_expression.h"

#include "zelvar/engine/expression_nodes.h"
#include "zelvar/engine/math_function.h"
#include "zelvar/engine/node_values.h"
#include "zelvar/engine/token_info.h"

#include <algorithm>
#include <cmath>

namespace {

// A subtree of numbers and named constants only has one value, worked out once.
bool IsConstantTree(const CExpression* node)
{
    if (!node || !node->m_pToken)
        return false;
    const int cls = node->Class();
    if (cls == ClassNumber || cls == ClassConstant)
        return !node->m_pLeft && !node->m_pRight;
    if (cls != ClassFunction && cls != ClassOperator)
        return false;
    if (!IsConstantTree(node->m_pLeft.get()))
        return false;
    return cls == ClassFunction || IsConstantTree(node->m_pRight.get());
}

// The stack the program needs: operands wait while their sibling is worked out.
int StackNeed(const CExpression* node)
{
    if (!node || IsConstantTree(node) || (!node->m_pLeft && !node->m_pRight))
        return 1;
    if (!node->m_pRight)
        return StackNeed(node->m_pLeft.get());
    return std::max(StackNeed(node->m_pLeft.get()), 1 + StackNeed(node->m_pRight.get()));
}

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
    m_stack.assign(static_cast<size_t>(StackNeed(root)) + 1, 0.0);
    return true;
}

bool CCompiledExpression::Emit(const CExpression* node)
{
    if (!node || !node->m_pToken)
        return false;
    if (IsConstantTree(node)) {
        m_program.push_back({Number, node->Evaluate(), nullptr});
        return true;
    }
    const int cls = node->Class();
    const int id = node->Id();
    if (cls == ClassName) {
        if (id == IdX || id == IdY || id == IdZ) {
            m_program.push_back({Variable, 0, static_cast<const CVariableExpression*>(node)->m_pValue});
            return true;
        }
        if (id != IdR && id != IdTheta && id != IdPhi)
            return false;  // a reference to another function
        const auto* coordinate = static_cast<const CCoordinateExpression*>(node);
        m_pX = coordinate->m_pX;
        m_pY = coordinate->m_pY;
        m_pZ = coordinate->m_pZ;
        m_program.push_back({id == IdR ? Radius : id == IdTheta ? Theta : Phi, 0, nullptr});
        return true;
    }
    if (cls == ClassFunction) {
        if (!node->m_pLeft || !Emit(node->m_pLeft.get()))
            return false;
        Code code;
        switch (id) {
        case IdSin: code = Sin; break;
        case IdCos: code = Cos; break;
        case IdTan: code = Tan; break;
        case IdArcSin: code = ArcSin; break;
        case IdArcCos: code = ArcCos; break;
        case IdArcTan: code = ArcTan; break;
        case IdSinh: code = Sinh; break;
        case IdCosh: code = Cosh; break;
        case IdTanh: code = Tanh; break;
        case IdArcSinh: code = ArcSinh; break;
        case IdArcCosh: code = ArcCosh; break;
        case IdArcTanh: code = ArcTanh; break;
        case IdAbs: code = Abs; break;
        case IdLn: code = Ln; break;
        case IdLog: code = Log; break;
        case IdMinus: code = Minus; break;
        case IdSqrt: code = Sqrt; break;
        default: return false;
        }
        m_program.push_back({code, 0, nullptr});
        return true;
    }
    if (cls == ClassOperator) {
        if (!node->m_pLeft || !node->m_pRight)
            return false;
        // 1*u is u to the bit, and a missing u stays missing either way; the simplifier
        // leaves many such factors in slopes.
        if (id == IdTimes && IsConstantTree(node->m_pLeft.get()) && node->m_pLeft->Evaluate() == 1)
            return Emit(node->m_pRight.get());
        if (id == IdTimes && IsConstantTree(node->m_pRight.get()) && node->m_pRight->Evaluate() == 1)
            return Emit(node->m_pLeft.get());
        if (!Emit(node->m_pLeft.get()) || !Emit(node->m_pRight.get()))
            return false;
        Code code;
        switch (id) {
        case IdPlus: code = Add; break;
        case IdSubtract: code = Subtract; break;
        case IdTimes: code = Multiply; break;
        case IdDivide: code = Divide; break;
        case IdPower: code = Power; break;
        case IdExponent: code = Exponent; break;
        default: return false;
        }
        m_program.push_back({code, 0, nullptr});
        return true;
    }
    return false;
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
