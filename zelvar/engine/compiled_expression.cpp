/*
 * Turns an expression tree into a flat program for a stack machine, so that repeated evaluation
 * need not walk the tree. Compile marks the constant subtrees, emits operands before their
 * operators and sizes the stack; Run then only follows the list. A tree with a reference to
 * another function or an incomplete node is refused and leaves the program empty. The program
 * keeps pointers to the variables, so new coordinates take effect at the next Run without
 * compiling again.
 */
#include "zelvar/engine/compiled_expression.h"

#include "zelvar/engine/expression_nodes.h"
#include "zelvar/engine/math_function.h"
#include "zelvar/engine/node_values.h"
#include "zelvar/engine/token_info.h"
#include "zelvar/engine/walk_stack.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace {

// Marks every node whose subtree of numbers and named constants has one value, worked
// out once; marked in one walk so that a long chain is not searched at each node.
void MarkConstantTrees(const CExpression* root)
{
    // Children are visited before their parent, so a node needs only the marks directly below it.
    // In (2+3)*x the sum is marked and the product is not.
    PostOrder(root, [](const CExpression* n) {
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
    });
}

bool IsConstantTree(const CExpression* node) { return node && node->m_nMark; }

} // namespace

void CCompiledExpression::Clear()
{
    m_program.clear();
    m_stack.clear();
}

// After a false result Run must not be called, as program and stack are empty. The owner is kept
// as a pointer and read during runs, so it has to outlive their use.
bool CCompiledExpression::Compile(const CExpression* root, const CMathFunction* owner)
{
    Clear();
    m_pOwner = owner;
    if (!root || !Emit(root)) {
        Clear();
        return false;
    }
    // The deepest the stack grows while the program runs; a program made from one tree
    // leaves exactly its one value.
    long size = 0, deepest = 0;
    // For x+y*z the program is x, y, z, times, plus: the size goes 1, 2, 3, 2, 1, so the deepest
    // is 3 and the stack gets 4 slots. Run relies on this and checks no bounds.
    for (const Instruction& op : m_program) {
        size += StackEffect(op.code);
        assert(size >= 1);
        deepest = std::max(deepest, size);
    }
    assert(size == 1);
    m_stack.assign(static_cast<size_t>(deepest) + 1, 0.0);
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
            // The operands' instructions are already in the program, so the operation is appended
            // after them.
            Code code;
            if (!OperationCode(id, code))
                return false;
            m_program.push_back({code, 0, nullptr});
            continue;
        }
        // Tested before the node's class, so a whole constant subtree becomes one number, worked
        // out now and not on every run.
        if (IsConstantTree(node)) {
            m_program.push_back({Number, node->Evaluate(), nullptr});
            continue;
        }
        if (cls == ClassName) {
            if (id == IdX || id == IdY || id == IdZ) {
                // The address is stored, not the value, so each run reads the current coordinate.
                m_program.push_back({Variable, 0, static_cast<const CVariableExpression*>(node)->m_pValue});
                continue;
            }
            if (id != IdR && id != IdTheta && id != IdPhi)
                return false; // a reference to another function
            // One set of pointers serves all radius and angle instructions, so these nodes must
            // agree on where x, y and z are kept.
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
            // Only the other factor is queued, so 1*x ends as the single instruction for x.
            pending.push({node->m_pRight.get(), false});
            continue;
        }
        if (id == IdTimes && IsConstantTree(node->m_pRight.get()) && node->m_pRight->Evaluate() == 1) {
            pending.push({node->m_pLeft.get(), false});
            continue;
        }
        // The last item pushed is handled first, so the left operand is emitted, then the right,
        // then the operator. The right operand is therefore on top when the operator runs.
        pending.push({node, true});
        pending.push({node->m_pRight.get(), false});
        pending.push({node->m_pLeft.get(), false});
    }
    return true;
}

bool CCompiledExpression::OperationCode(int id, Code& code)
{
    // Each row of node_kinds.def becomes one case through the macros defined just before the
    // include. StackEffect and Run expand the same rows, so a new row reaches all three.
    switch (id) {
// The formatter would run a one-line case of these rows on into the next
// #define; the rows keep their layout.
// clang-format off
#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value) \
    case Id##Name: code = Name; return true;
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value) \
    case Id##Name: code = Name; return true;
#include "zelvar/engine/node_kinds.def"
        // clang-format on
    default: return false;
    }
}

int CCompiledExpression::StackEffect(Code code)
{
    // An operand pushes one value. An operator takes two and leaves one, hence -1; a function
    // replaces its argument, hence 0.
    switch (code) {
    case Number:
    case Variable:
    case Radius:
    case Theta:
    case Phi:
        return 1;
// clang-format off
#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value) \
    case Name: return -1;
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value) \
    case Name: return 0;
#include "zelvar/engine/node_kinds.def"
        // clang-format on
    }
    return 0;
}

// Needs a successful Compile first. The work stack belongs to the object, so one object cannot
// serve two runs at the same time.
double CCompiledExpression::Run()
{
    double* stack = m_stack.data();
    size_t size = 0;
// The row's expression is expanded where its argument is called u. A missing argument skips the
// expression and the result is missing too.
#define ZELVAR_UNARY(expression)                                        \
    {                                                                   \
        const double u = stack[size - 1];                               \
        stack[size - 1] = IsMissing(u) ? UndefinedValue : (expression); \
        break;                                                          \
    }
// The right operand lies on top, so b is popped first and a is the left one. For x-y with x = 5
// and y = 3, a is 5, b is 3, and 2 replaces both.
#define ZELVAR_BINARY(expression)                                                       \
    {                                                                                   \
        const double b = stack[--size];                                                 \
        const double a = stack[size - 1];                                               \
        stack[size - 1] = IsMissing(a) || IsMissing(b) ? UndefinedValue : (expression); \
        break;                                                                          \
    }
    for (const Instruction& op : m_program) {
        switch (op.code) {
        case Number: stack[size++] = op.value; break;
        case Variable: stack[size++] = *op.variable; break;
        // The owner's m_bSpherical is read here and not at compile time, so a change of the flag
        // shows at the next run.
        case Radius:
            stack[size++] = node_values::Radius(*m_pX, *m_pY, *m_pZ, m_pOwner && m_pOwner->m_bSpherical);
            break;
        case Theta: stack[size++] = node_values::Theta(*m_pX, *m_pY); break;
        case Phi:
            stack[size++] = ComputePhi(*m_pX, *m_pY, *m_pZ);
            break;
// clang-format off
#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value) \
    case Name: ZELVAR_BINARY(value)
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value) \
    case Name: ZELVAR_UNARY(value)
#include "zelvar/engine/node_kinds.def"
            // clang-format on
        }
    }
#undef ZELVAR_UNARY
#undef ZELVAR_BINARY
    assert(size == 1);
    return stack[0];
}
