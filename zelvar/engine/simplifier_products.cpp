// The product pass of the simplifier: signs and numbers out of products, like factors
// into powers.
#include "zelvar/engine/simplifier.h"

#include "zelvar/engine/simplifier_rounds.h"
#include "zelvar/engine/simplifier_support.h"
#include "zelvar/engine/token_info.h"

using namespace simplify;

namespace {

NodeList ProductNodes(CExpression* top)
{
    NodeList nodes;
    CollectOperatorChain(top, IdTimes, nodes, 0);
    return nodes;
}

// The parent links are current on entry.
NodeList ProductTops(ExpressionPtr& root)
{
    NodeList tops;
    CollectChainTops(root.get(), IdTimes, tops);
    return tops;
}

} // namespace

// B^e with e raised by one.
void IncrementExponent(ExpressionPtr& root, CExpression* power)
{
    // x^2 becomes x^3, x^-1 becomes 1, x^0 becomes x, and a symbolic x^n becomes x^(n+1). The
    // power node may be gone afterwards, so callers must not use it again.
    CExpression* e = power->m_pRight.get();
    if (IsNumericOnly(e)) {
        const double v = Add(ValueOf(e), 1);
        if (v == 0)
            Replace(root, power, NewNode(*power, "1", power->m_nLevel));
        else if (v == 1)
            ReplaceByLeft(root, power);
        else
            SetNumber(root, e, v);
    } else {
        WrapLeft(root, e, "+", NewNode(*e, "1", e->m_nLevel));
    }
}

namespace {

// A factor met a second time as a plain factor: the earlier one becomes its square and
// this one leaves the product.
void MakeSquare(ExpressionPtr& root, CExpression* earlier, CExpression* n, bool currentIsLeft)
{
    // This is x*x in one node: CollectLikeFactors stored the left factor just before it looked up
    // the right, so n itself turns into x^2.
    if (earlier->m_pParent == n) {
        ExpressionPtr base = TakeLeft(n);
        Replace(root, n, NewOp(*n, "^", 0, std::move(base), NewNode(*n, "2", 0)));
        return;
    }
    // The factors sit in different nodes: in (x*y)*x, with the inner x met first, that x becomes
    // x^2 and the outer node gives way to its left side, leaving x^2*y.
    WrapLeft(root, earlier, "^", NewNode(*earlier, "2", 0));
    if (currentIsLeft)
        ReplaceByRight(root, n);
    else
        ReplaceByLeft(root, n);
}

// Looks up n's factors in map, which holds by printed text the factors and power bases met so far
// in this product, and combines the first repeat. The parent of the entry found tells whether it
// stood alone or was the base of a power, and that picks the rewrite. After true, nodes in map may
// be destroyed, so the map must be dropped.
bool CollectLikeFactors(ExpressionPtr& root, CExpression* n, TextMap& map)
{
    const bool isPower = n->IsOperatorId(IdPower);
    CExpression* x = n->m_pLeft.get();
    const std::string k = Text(x);
    if (CExpression* e = map.Find(k)) {
        CExpression* g = e->m_pParent;
        const bool gTimes = g && g->IsOperatorId(IdTimes);
        const bool gPower = g && g->IsOperatorId(IdPower) && g->m_pLeft.get() == e;
        if (!isPower && gTimes) {
            MakeSquare(root, e, n, true);
            return true;
        }
        if (isPower && gTimes) {
            RemoveFactor(root, e);
            IncrementExponent(root, n);
            return true;
        }
        // x^2 was met first and now a plain x: n gives way to its right side and the earlier power
        // rises to x^3.
        if (!isPower && gPower) {
            ReplaceByRight(root, n);
            IncrementExponent(root, g);
            return true;
        }
        if (isPower && gPower) {
            CExpression* a = n->m_pRight.get();
            CExpression* b = g->m_pRight.get();
            if (IsNumericOnly(a) && IsNumericOnly(b)) {
                const double s = Add(ValueOf(b), ValueOf(a));
                if (s == 0) {
                    RemoveFactor(root, g);
                    RemoveFactor(root, n);
                } else if (s == 1) {
                    ReplaceByLeft(root, n);
                    RemoveFactor(root, g);
                } else {
                    SetNumber(root, a, s);
                    RemoveFactor(root, g);
                }
            } else {
                // Exponents that are not both numeric are joined as a sum, so x^a*x^b becomes
                // x^(a+b). The exponent of g is taken out first because g is then removed.
                ExpressionPtr other = TakeRight(g);
                WrapLeft(root, a, "+", std::move(other));
                RemoveFactor(root, g);
            }
            return true;
        }
        map.Store(k, x, true);
    } else {
        map.Store(k, x);
    }
    // The right side of a power is its exponent, not a factor, so it is not looked up.
    if (isPower)
        return false;

    CExpression* y = n->m_pRight.get();
    const std::string ky = Text(y);
    if (CExpression* e = map.Find(ky)) {
        CExpression* g = e->m_pParent;
        if (g && g->IsOperatorId(IdTimes)) {
            MakeSquare(root, e, n, false);
            return true;
        }
        if (g && g->IsOperatorId(IdPower) && g->m_pLeft.get() == e) {
            ReplaceByLeft(root, n);
            IncrementExponent(root, g);
            return true;
        }
    }
    map.Store(ky, y);
    return false;
}

// A zero factor zeroes its product, or two numeric factors of the first product that
// has them merge into one.
bool MergeNumericFactors(ExpressionPtr& root)
{
    for (CExpression* top : ProductTops(root)) {
        NodeList numbers;
        for (CExpression* node : ProductNodes(top))
            for (CExpression* child : {node->m_pLeft.get(), node->m_pRight.get()})
                if (child && child->IsNumber())
                    numbers.push_back(child);
        if (numbers.size() == 1 && numbers[0]->m_dValue == 0) {
            // Copied first, because the original goes with the product that is replaced.
            ExpressionPtr zero = numbers[0]->Clone();
            Replace(root, top, std::move(zero));
            return true;
        }
        if (numbers.size() >= 2) {
            CExpression* f1 = numbers[0];
            CExpression* f2 = numbers[1];
            // One pair is merged per call, so 2*3*4 takes two calls to reach 24.
            const double v = Multiply(f1->m_dValue, f2->m_dValue);
            if (v == 0) {
                Replace(root, top, NewNode(*f1, "0", top->m_nLevel));
            } else if (f1->m_pParent == f2->m_pParent) {
                CExpression* node = f1->m_pParent;
                ExpressionPtr kept = f1 == node->m_pLeft.get() ? TakeLeft(node) : TakeRight(node);
                SetNumber(root, kept.get(), v);
                Replace(root, node, std::move(kept));
            } else if (f1->m_pParent == root.get()) {
                // In 2*(3*x) the 2 hangs on the root and becomes 6, while the node of the 3 gives
                // way to x: 6*x. In the other branch the second number takes the product and the
                // first one leaves.
                SetNumber(root, f1, v);
                Replace(root, f2->m_pParent,
                        f2 == f2->m_pParent->m_pLeft.get() ? TakeRight(f2->m_pParent) : TakeLeft(f2->m_pParent));
            } else {
                SetNumber(root, f2, v);
                Replace(root, f1->m_pParent,
                        f1 == f1->m_pParent->m_pLeft.get() ? TakeRight(f1->m_pParent) : TakeLeft(f1->m_pParent));
            }
            return true;
        }
    }
    return false;
}

// The first product with a repeated factor has it gathered into a power.
bool GatherLikeFactors(ExpressionPtr& root)
{
    for (CExpression* top : ProductTops(root)) {
        NodeList gathered;
        CollectOperatorChain(top, IdTimes, gathered, 1);
        // Each product gets a new map, since equal factors of separate products must not combine:
        // x*y+x*z holds no square.
        TextMap map;
        for (CExpression* node : gathered)
            if (node->IsOperator() && CollectLikeFactors(root, node, map))
                return true;
    }
    return false;
}

} // namespace

// Signs go first, so that (-x)*x shows two equal factors and ends as -(x^2).
void PullMinusFromProducts(ExpressionPtr& root, int& changed)
{
    if (!root || root->IsNumber())
        return;

    // Signs: every minus factor comes out, and an odd count leaves one minus above.
    SetParentLinks(root.get(), nullptr);
    NodeList tops = ProductTops(root);
    for (CExpression* top : tops) {
        NodeList minus;
        for (CExpression* node : ProductNodes(top))
            for (CExpression* child : {node->m_pLeft.get(), node->m_pRight.get()})
                if (child && child->IsMinus())
                    minus.push_back(child);
        if (minus.empty())
            continue;
        // The operand takes the place of its minus, so the product nodes listed in tops stay
        // valid.
        for (CExpression* m : minus)
            Replace(root, m, TakeLeft(m));
        changed = 1;
        // Three signs, as in (-a)*(-b)*(-c), leave -(a*b*c); two cancel.
        if (minus.size() % 2 == 1) {
            CExpression* parent = top == root.get() ? nullptr : top->m_pParent;
            ExpressionPtr& slot = SlotOf(root, top);
            ExpressionPtr product = std::move(slot);
            // Moving product hands over the pointer and not the node, so this reference stays
            // valid in the NewFn call.
            const CExpression& like = *product;
            const int level = product->m_nLevel;
            ExpressionPtr negated = NewFn(like, "minus", level, std::move(product));
            negated->m_pParent = parent;
            slot = std::move(negated);
        }
        // The next top may now have another parent, and its link is read above.
        SetParentLinks(root.get(), nullptr);
    }

    // Numbers. Merging them alone asks for no further iteration of the passes.
    PrepareTree(root);
    int merged = 0;
    RewriteUntilStable(root, merged, MergeNumericFactors);
    if (!root || root->IsNumber())
        return;

    // Like factors, once.
    RewriteOnce(root, changed, GatherLikeFactors);
    // Gathering builds new nodes, so links, levels and numeric marks are renewed for the pass that
    // follows.
    PrepareTree(root);
}
