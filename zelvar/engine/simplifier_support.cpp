/*
 * Supplies the tree surgery and the arithmetic that the simplifier passes are built from. A node
 * is swapped by way of its slot, the owning pointer that SlotOf finds through the parent link: the
 * slot is emptied and the new subtree is linked to the parent and moved in. Children worth keeping
 * are taken out before their old parent is replaced. Parent links therefore have to be current
 * when a rewrite starts. The arithmetic passes a missing value on instead of calculating with it.
 */
#include "zelvar/engine/simplifier_support.h"

#include "zelvar/engine/expression_evaluator.h"
#include "zelvar/engine/format_number.h"
#include "zelvar/engine/token_info.h"
#include "zelvar/engine/walk_stack.h"
#include "zelvar/engine/undefined_value.h"

#include <cassert>
#include <cmath>

namespace simplify {

namespace {
// Follows the owning links down from root with its own stack instead of recursion, so it does not
// depend on parent links.
ExpressionPtr* SearchSlot(ExpressionPtr& root, CExpression* node)
{
    WalkStack<ExpressionPtr*> pending;
    pending.push(&root);
    while (!pending.empty()) {
        ExpressionPtr* link = pending.pop();
        if (!*link)
            continue;
        if (link->get() == node)
            return link;
        pending.push(&(*link)->m_pRight);
        pending.push(&(*link)->m_pLeft);
    }
    return nullptr;
}
} // namespace

// The result is the owning pointer itself, so a caller can move the subtree out and another in.
// Unless it is root, it lives inside the parent node and is of no use once that parent is gone.
ExpressionPtr& SlotOf(ExpressionPtr& root, CExpression* node)
{
    if (root.get() == node)
        return root;
    if (CExpression* parent = node->m_pParent) {
        if (parent->m_pLeft.get() == node)
            return parent->m_pLeft;
        if (parent->m_pRight.get() == node)
            return parent->m_pRight;
    }
    // A stale parent link is a slip in a pass: Debug builds stop here; elsewhere finding
    // the link beats corrupting the tree.
    assert(!"stale parent link");
    SetParentLinks(root.get(), nullptr);
    if (ExpressionPtr* found = SearchSlot(root, node))
        return *found;
    return root;
}

void Replace(ExpressionPtr& root, CExpression* node, ExpressionPtr repl)
{
    CExpression* parent = node == root.get() ? nullptr : node->m_pParent;
    ExpressionPtr& slot = SlotOf(root, node);
    // Keeps the replaced subtree alive until the function returns. Whatever is still attached to
    // it goes with it, so parts to be kept must be taken out beforehand.
    ExpressionPtr old = std::move(slot);
    if (repl)
        repl->m_pParent = parent;
    slot = std::move(repl);
}

// Leaves node without its left side, so the caller has to refill it or drop it.
ExpressionPtr TakeLeft(CExpression* node)
{
    ExpressionPtr child = std::move(node->m_pLeft);
    if (child)
        child->m_pParent = nullptr;
    return child;
}

ExpressionPtr TakeRight(CExpression* node)
{
    ExpressionPtr child = std::move(node->m_pRight);
    if (child)
        child->m_pParent = nullptr;
    return child;
}

// The right operand is lost along with node.
void ReplaceByLeft(ExpressionPtr& root, CExpression* node) { Replace(root, node, TakeLeft(node)); }

void ReplaceByRight(ExpressionPtr& root, CExpression* node) { Replace(root, node, TakeRight(node)); }

CExpression* Sibling(const CExpression* node)
{
    const CExpression* parent = node->m_pParent;
    if (!parent)
        return nullptr;
    // Under a parent with a single operand this is null as well.
    return parent->m_pLeft.get() == node ? parent->m_pRight.get() : parent->m_pLeft.get();
}

ExpressionPtr NewNode(const CExpression& like, std::string_view text, int level)
{
    // The evaluator and the owner come from like, which must still be alive here.
    return like.m_pEvaluator->CreateNode(text, level, like.m_pOwner);
}

ExpressionPtr NewOp(const CExpression& like, std::string_view symbol, int level, ExpressionPtr left,
                    ExpressionPtr right)
{
    // The new node's own parent link is left for the caller or Replace to set.
    ExpressionPtr node = NewNode(like, symbol, level);
    left->m_pParent = node.get();
    right->m_pParent = node.get();
    node->m_pLeft = std::move(left);
    node->m_pRight = std::move(right);
    return node;
}

ExpressionPtr NewFn(const CExpression& like, std::string_view symbol, int level, ExpressionPtr argument)
{
    ExpressionPtr node = NewNode(like, symbol, level);
    argument->m_pParent = node.get();
    node->m_pLeft = std::move(argument);
    return node;
}

namespace {

// Puts node under a new operator of that symbol, node on the side asked for
// and other on the far side, in node's place in the tree.
void Wrap(ExpressionPtr& root, CExpression* node, std::string_view symbol, ExpressionPtr other, bool node_left)
{
    // Read before node is moved out of its slot. Moving the pointer does not move the node, so
    // like stays valid while the wrapper is created at the same level.
    CExpression* parent = node == root.get() ? nullptr : node->m_pParent;
    ExpressionPtr& slot = SlotOf(root, node);
    ExpressionPtr inner = std::move(slot);
    const CExpression& like = *inner;
    ExpressionPtr wrapped = NewNode(like, symbol, like.m_nLevel);
    inner->m_pParent = wrapped.get();
    other->m_pParent = wrapped.get();
    wrapped->m_pLeft = node_left ? std::move(inner) : std::move(other);
    wrapped->m_pRight = node_left ? std::move(other) : std::move(inner);
    wrapped->m_pParent = parent;
    slot = std::move(wrapped);
}

} // namespace

// With "-" and 1, n becomes n-1.
void WrapLeft(ExpressionPtr& root, CExpression* node, std::string_view symbol, ExpressionPtr right)
{
    Wrap(root, node, symbol, std::move(right), true);
}

// With "+" and 1.0, c becomes 1.0+c.
void WrapRight(ExpressionPtr& root, CExpression* node, std::string_view symbol, ExpressionPtr left)
{
    Wrap(root, node, symbol, std::move(left), false);
}

void SetNumber(ExpressionPtr& root, CExpression* node, double v)
{
    const std::string literal = FormatLiteral(v);
    // A number without children is edited in place, and pointers to it stay good. Anything else is
    // replaced by a new node, after which the caller's pointer must not be used.
    if (node->IsNumber() && !node->m_pLeft) {
        node->SetLiteral(literal);
        const CTokenInfo* symbol = node->m_pEvaluator->FindTokenExact(literal);
        // A literal that has no number token of its own takes the token found for "0".
        node->m_pToken = symbol && symbol->m_nClass == ClassNumber ? symbol : node->m_pEvaluator->FindTokenExact("0");
        return;
    }
    Replace(root, node, NewNode(*node, literal, node->m_nLevel));
}

double ValueOf(const CExpression* node)
{
    const double v = node->Evaluate();
    // Infinity and NaN both come back as the one marker for a value that is not defined.
    return std::isfinite(v) ? v : UndefinedValue;
}

// The comparison is exact. IsNumericOnly is asked first, so an expression that fails it is not
// evaluated.
bool IsValue(const CExpression* node, double v) { return IsNumericOnly(node) && ValueOf(node) == v; }

double Add(double a, double b) { return IsMissing(a) || IsMissing(b) ? UndefinedValue : a + b; }

double Subtract(double a, double b) { return IsMissing(a) || IsMissing(b) ? UndefinedValue : a - b; }

double Multiply(double a, double b) { return IsMissing(a) || IsMissing(b) ? UndefinedValue : a * b; }

void RemoveTerm(ExpressionPtr& root, CExpression* node)
{
    if (node == root.get()) {
        // The new node is built from *node before the assignment lets go of the old tree.
        root = NewNode(*node, "0.0", 0);
        return;
    }
    CExpression* parent = node->m_pParent;
    if (parent->IsOperatorId(IdPlus)) {
        // The sum goes together with the term and its other operand moves up: x+y without x is y.
        // Pointers to the sum are dead afterwards.
        ExpressionPtr other = parent->m_pLeft.get() == node ? TakeRight(parent) : TakeLeft(parent);
        Replace(root, parent, std::move(other));
    } else if (parent->IsOperatorId(IdSubtract)) {
        if (parent->m_pLeft.get() == node) {
            // x-y without x is -y, so the right side keeps its sign; without y it is simply x.
            ExpressionPtr negated = NewFn(*parent, "minus", parent->m_nLevel, TakeRight(parent));
            Replace(root, parent, std::move(negated));
        } else {
            ReplaceByLeft(root, parent);
        }
    } else {
        // Under another parent, such as a product or a function, the place must stay filled, so
        // the term becomes 0.0.
        Replace(root, node, NewNode(*node, "0.0", node->m_nLevel));
    }
}

void RemoveFactor(ExpressionPtr& root, CExpression* node)
{
    if (node == root.get()) {
        root = NewNode(*node, "1", 0);
        return;
    }
    CExpression* parent = node->m_pParent;
    if (parent->IsOperatorId(IdTimes)) {
        // x*y without x is y. Under a parent other than "*" the factor becomes 1 instead, so that
        // no operand goes missing.
        ExpressionPtr other = parent->m_pLeft.get() == node ? TakeRight(parent) : TakeLeft(parent);
        Replace(root, parent, std::move(other));
    } else {
        Replace(root, node, NewNode(*node, "1", node->m_nLevel));
    }
}

} // namespace simplify
