// The simplifier's fixed-point loop, its preparation step, and the power and sign passes.
#include "zelvar/engine/simplifier.h"

#include "zelvar/engine/expression_evaluator.h"
#include "zelvar/engine/format_number.h"
#include "zelvar/engine/simplifier_rounds.h"
#include "zelvar/engine/simplifier_support.h"
#include "zelvar/engine/token_info.h"
#include "zelvar/engine/undefined_value.h"

#include <cassert>
#include <cmath>
#include <vector>

using namespace simplify;

namespace {

int CountNodes(const CExpression* node)
{
    int count = 0;
    std::vector<const CExpression*> pending{node};
    while (!pending.empty()) {
        const CExpression* n = pending.back();
        pending.pop_back();
        if (!n)
            continue;
        ++count;
        pending.push_back(n->m_pLeft.get());
        pending.push_back(n->m_pRight.get());
    }
    return count;
}

void AssignLevels(CExpression* root)
{
    if (!root || !root->m_pLeft)
        return;
    if (root->m_pRight)
        AssignPrintLevels(root, 0);
    else
        AssignFunctionPrintLevels(root, 0);
}

// The parent links are current on entry.
void RemoveDoubleMinus(ExpressionPtr& root)
{
    for (int round = 0; round < MaxRewritesPerPass; ++round) {
        if (round > 0)
            SetParentLinks(root.get(), nullptr);
        NodeList minus;
        FindNodes(root.get(), ClassFunction, IdMinus, minus);
        CExpression* outer = nullptr;
        for (CExpression* node : minus)
            if (node->m_pLeft && node->m_pLeft->IsMinus()) {
                outer = node;
                break;
            }
        if (!outer)
            return;
        ExpressionPtr inner = TakeLeft(outer);
        Replace(root, outer, TakeLeft(inner.get()));
    }
}

// The numeric-only marks are current on entry.
void FoldConstants(ExpressionPtr& root)
{
    if (root->IsNumber())
        return;
    if (root->m_nMark) {
        const double value = ValueOf(root.get());
        root = NewNode(*root, FormatLiteral(value), 0);
        return;
    }
    FoldMarkedSubtrees(root->m_pLeft.get(), root.get(), 1);
    FoldMarkedSubtrees(root->m_pRight.get(), root.get(), 2);
}

bool IsInteger(const CExpression* node)
{
    if (!IsNumericOnly(node))
        return false;
    const double v = ValueOf(node);
    return !IsMissing(v) && std::floor(v) == v;
}

bool IsEvenInteger(const CExpression* node) { return IsInteger(node) && std::fmod(ValueOf(node), 2.0) == 0; }

bool IsPositive(const CExpression* node)
{
    if (node->Class() == ClassConstant)
        return true;
    if (!IsNumericOnly(node))
        return false;
    const double v = ValueOf(node);
    return !IsMissing(v) && v > 0;
}

// (a^b)^c is a^(b*c) except where a may be negative, b may be even and c is not a whole
// number: there (x^2)^0.5 is |x|, not x, and (x^2)^y exists where x^(2*y) does not. An
// exponent b that is not a number may well be even where it is evaluated (y/y*6).
bool PowerOfPowerKeepsValue(const CExpression* a, const CExpression* b, const CExpression* c)
{
    return IsPositive(a) || IsInteger(c) || (IsNumericOnly(b) && !IsEvenInteger(b));
}

// (a^b)^c at the first power top that has a power on its left: a^(b*c), or a^v when b
// and c are numbers.
bool RewritePowerOfPower(ExpressionPtr& root)
{
    NodeList tops;
    CollectChainTops(root.get(), IdPower, tops);
    CExpression* p = nullptr;
    for (CExpression* top : tops) {
        CExpression* inner = top->m_pLeft.get();
        if (inner && inner->IsOperatorId(IdPower) &&
            PowerOfPowerKeepsValue(inner->m_pLeft.get(), inner->m_pRight.get(), top->m_pRight.get())) {
            p = top;
            break;
        }
    }
    if (!p)
        return false;
    ExpressionPtr inner = TakeLeft(p);
    ExpressionPtr a = TakeLeft(inner.get());
    ExpressionPtr b = TakeRight(inner.get());
    CExpression* c = p->m_pRight.get();
    if (IsNumericOnly(b.get()) && IsNumericOnly(c)) {
        const double v = Multiply(ValueOf(b.get()), ValueOf(c));
        if (v == 0) {
            Replace(root, p, NewNode(*p, "1.0", p->m_nLevel));
        } else if (v == 1) {
            Replace(root, p, std::move(a));
        } else {
            a->m_pParent = p;
            p->m_pLeft = std::move(a);
            SetNumber(root, c, v);
        }
    } else {
        ExpressionPtr cOwned = TakeRight(p);
        const int level = cOwned->m_nLevel;
        ExpressionPtr product = NewOp(*p, "*", level, std::move(b), std::move(cOwned));
        a->m_pParent = p;
        product->m_pParent = p;
        p->m_pLeft = std::move(a);
        p->m_pRight = std::move(product);
    }
    return true;
}

// The first op node (op '-' or '+') that a sign rule applies to: a-(-b) is a+b, -(a-b) is
// b-a, a+(-b) is a-b, (-a)+b is b-a.
bool RewriteSign(ExpressionPtr& root, char op)
{
    const int id = op == '-' ? IdSubtract : IdPlus;
    NodeList nodes;
    FindNodes(root.get(), ClassOperator, id, nodes);
    for (CExpression* n : nodes) {
        CExpression* right = n->m_pRight.get();
        CExpression* left = n->m_pLeft.get();
        if (op == '-' && right->IsMinus()) {
            // a-(-b) is a+b
            ExpressionPtr minus = TakeRight(n);
            ExpressionPtr sum = NewOp(*n, "+", n->m_nLevel, TakeLeft(n), TakeLeft(minus.get()));
            Replace(root, n, std::move(sum));
            return true;
        }
        if (op == '-' && n->m_pParent && n->m_pParent->IsMinus()) {
            // -(a-b) is b-a
            CExpression* minus = n->m_pParent;
            ExpressionPtr difference = TakeLeft(minus);
            std::swap(difference->m_pLeft, difference->m_pRight);
            Replace(root, minus, std::move(difference));
            return true;
        }
        if (op == '+' && right->IsMinus()) {
            // a+(-b) is a-b
            ExpressionPtr minus = TakeRight(n);
            ExpressionPtr difference = NewOp(*n, "-", n->m_nLevel, TakeLeft(n), TakeLeft(minus.get()));
            Replace(root, n, std::move(difference));
            return true;
        }
        if (op == '+' && left->IsMinus()) {
            // (-a)+b is b-a
            ExpressionPtr minus = TakeLeft(n);
            ExpressionPtr difference = NewOp(*n, "-", n->m_nLevel, TakeRight(n), TakeLeft(minus.get()));
            Replace(root, n, std::move(difference));
            return true;
        }
    }
    return false;
}

} // namespace

void PrepareTree(ExpressionPtr& root)
{
    if (!root || root->IsNumber())
        return;
    // Links, owner, print levels and numeric marks in one walk, as this runs after every
    // rewrite; taking a double minus apart leaves the marks of what remains as they are.
    if (PrepareWalk(root.get(), root->m_pOwner))
        RemoveDoubleMinus(root);
    FoldConstants(root);
    assert(ParentLinksHold(root.get()));
}

ExpressionPtr SimplifyTree(ExpressionPtr root)
{
    if (!root)
        return root;
    for (int iteration = 0; iteration < MaxSimplifyIterations; ++iteration) {
        PrepareTree(root);
        // Each pass rescans the tree after every rewrite and compares printed subtrees, so
        // a huge tree (a derivative of a deeply nested text) would stall the repaint; such
        // a tree is kept as it stands, correct if less simple.
        if (CountNodes(root.get()) > MaxSimplifyNodes)
            break;
        int changed = 0;
        SimplifyPowerOfPower(root, changed);
        SimplifySigns(root, changed, '-');
        SimplifySigns(root, changed, '+');
        PullMinusFromProducts(root, changed);
        SimplifySigns(root, changed, '-');
        SimplifySigns(root, changed, '+');
        RaiseSubtractions(root, changed);
        MergeSubtractions(root, changed);
        if (!changed) {
            CollectLikeTerms(root, changed);
            if (!changed)
                SimplifyQuotients(root, changed);
        }
        if (!changed)
            break;
    }
    // The loop may stop at its bound with a rewrite just made: the tree is correct, and
    // its links and print levels are made current for the printing that follows.
    SetParentLinks(root.get(), nullptr);
    AssignLevels(root.get());
    assert(ParentLinksHold(root.get()) && !root->m_pParent);
    return root;
}

void SimplifyPowerOfPower(ExpressionPtr& root, int& changed) { RewriteUntilStable(root, changed, RewritePowerOfPower); }

void SimplifySigns(ExpressionPtr& root, int& changed, char op)
{
    RewriteUntilStable(root, changed, [op](ExpressionPtr& tree) { return RewriteSign(tree, op); });
    PrepareTree(root);
}
