// The quotient pass of the simplifier: signs out, equal sides, unit denominators,
// nested quotients, and common factors cancelled.
#include "zelvar/engine/simplifier.h"

#include "zelvar/engine/simplifier_rounds.h"
#include "zelvar/engine/simplifier_support.h"
#include "zelvar/engine/token_info.h"

using namespace simplify;

namespace {

// Rewrites at most one quotient per call, using the first rule that fits. The sign, equality, unit
// and nesting rules are tried first; when none applies, both sides are broken into factors keyed
// by their text and the first shared key is cancelled. A power shares the key of its base, so x^3
// and x meet and the exponent is lowered. Parent links must be current on entry, which RewriteOnce
// sees to. The list of quotients is abandoned after a rewrite, since its pointers may no longer be
// valid.
bool IsQuotient(const CExpression* n) { return n && n->IsOperatorId(IdDivide); }
bool IsPower(const CExpression* n) { return n && n->IsOperatorId(IdPower); }
bool IsTimes(const CExpression* n) { return n && n->IsOperatorId(IdTimes); }

// The number 1 is no factor to cancel: taking it from 1/(1^e) leaves 1/(1^(e-1)), the
// same shape again, and the quotient pass would never finish.
bool IsUnitFactor(const CExpression* node) { return node->IsNumber() && node->m_dValue == 1; }

// The factors of one side, a power entered under the text of its base.
TextMap FactorsOf(CExpression* side)
{
    // For x*y^2 the map holds x under "x" and the whole power y^2 under "y". A side that is just 1
    // gives an empty map, so nothing can match it.
    TextMap map;
    if (IsUnitFactor(side))
        return map;
    if (IsTimes(side) || IsPower(side)) {
        NodeList chain;
        CollectOperatorChain(side, IdTimes, chain, 1);
        for (CExpression* node : chain) {
            if (IsPower(node)) {
                // A power inside a product is entered below, as an operand of that product. Only a
                // power that is the whole side has to be entered here.
                if (node == side)
                    map.Store(Text(node->m_pLeft.get()), node);
                continue;
            }
            for (CExpression* operand : {node->m_pLeft.get(), node->m_pRight.get()}) {
                if (IsTimes(operand) || IsUnitFactor(operand))
                    continue;
                map.Store(IsPower(operand) ? Text(operand->m_pLeft.get()) : Text(operand), operand);
            }
        }
    } else {
        map.Store(Text(side), side);
    }
    return map;
}

// B^e with e lowered by one.
void LowerExponent(ExpressionPtr& root, CExpression* power)
{
    CExpression* e = power->m_pRight.get();
    // x^3 becomes x^2, x^2 becomes plain x and x^1 becomes 1, so no exponent of 1 or 0 is left
    // behind. A symbolic exponent n turns into n-1.
    if (e->IsNumber()) {
        const double v = Subtract(e->m_dValue, 1);
        if (v == 1)
            ReplaceByLeft(root, power);
        else if (v == 0)
            Replace(root, power, NewNode(*power, "1", power->m_nLevel));
        else
            SetNumber(root, e, v);
    } else {
        WrapLeft(root, e, "-", NewNode(*e, "1", e->m_nLevel));
    }
}

// One occurrence of a plain factor leaves its side; a whole side becomes 1.
void CancelPlain(ExpressionPtr& root, CExpression* factor)
{
    // A factor directly under the quotient is the whole numerator or denominator and must leave a
    // 1 behind. In x/(x*y) the upper x becomes 1, while the lower one goes through RemoveFactor
    // and lets y move up, giving 1/y.
    if (IsQuotient(factor->m_pParent))
        Replace(root, factor, NewNode(*factor, "1", factor->m_nLevel));
    else
        RemoveFactor(root, factor);
}

void CancelCommonFactor(ExpressionPtr& root, CExpression* a, CExpression* b, const std::string& like)
{
    const bool aPower = IsPower(a) && Text(a->m_pLeft.get()) == like;
    const bool bPower = IsPower(b) && Text(b->m_pLeft.get()) == like;
    if (aPower && bPower) {
        CExpression* m = a->m_pRight.get();
        CExpression* n = b->m_pRight.get();
        if (m->IsNumber() && n->IsNumber()) {
            // The difference stays in the numerator: x^5/x^3 gives x^2 over 1, x^3/x^2 gives x
            // over 1, and x^2/x^5 gives x^-3 over 1.
            const double d = Subtract(m->m_dValue, n->m_dValue);
            if (d == 0)
                Replace(root, a, NewNode(*a, "1", a->m_nLevel));
            else if (d == 1)
                ReplaceByLeft(root, a);
            else
                SetNumber(root, m, d);
        } else if (Text(m) == Text(n)) {
            Replace(root, a, NewNode(*a, "1", a->m_nLevel));
        } else {
            WrapLeft(root, m, "-", n->Clone());
        }
        // This comes last because n hangs inside b and has to be read or cloned before b is
        // dropped.
        Replace(root, b, NewNode(*b, "1", b->m_nLevel));
    } else if (aPower) {
        // x^3/(x*y) loses the x below and becomes x^2/y.
        CancelPlain(root, b);
        LowerExponent(root, a);
    } else if (bPower) {
        CancelPlain(root, a);
        LowerExponent(root, b);
    } else {
        CancelPlain(root, a);
        CancelPlain(root, b);
    }
}

bool SimplifyQuotient(ExpressionPtr& root, CExpression* q)
{
    CExpression* a = q->m_pLeft.get();
    CExpression* b = q->m_pRight.get();
    if (a->IsMinus() && b->IsMinus()) {
        ExpressionPtr na = TakeLeft(a);
        ExpressionPtr nb = TakeLeft(b);
        Replace(root, a, std::move(na));
        Replace(root, b, std::move(nb));
        return true;
    }
    if (a->IsMinus() || b->IsMinus()) {
        // the sign moves above the quotient
        CExpression* minus = a->IsMinus() ? a : b;
        ExpressionPtr inner = TakeLeft(minus);
        Replace(root, minus, std::move(inner));
        // Read before the slot is emptied: once root has been moved from, comparing it with q no
        // longer recognises the root.
        CExpression* parent = q == root.get() ? nullptr : q->m_pParent;
        ExpressionPtr& slot = SlotOf(root, q);
        ExpressionPtr quotient = std::move(slot);
        // The reference and the level are taken ahead of the NewFn call because the pointer is
        // moved into one of its arguments. The node itself lives on under the new minus.
        const CExpression& like = *quotient;
        const int level = quotient->m_nLevel;
        ExpressionPtr negated = NewFn(like, "minus", level, std::move(quotient));
        negated->m_pParent = parent;
        slot = std::move(negated);
        return true;
    }
    // Signs have been dealt with by now, so (-x)/x first turns into -(x/x) and meets this rule in
    // a later round.
    if (Text(a) == Text(b)) {
        Replace(root, q, NewNode(*q, "1.0", 0));
        return true;
    }
    if (IsValue(b, 1)) {
        ReplaceByLeft(root, q);
        return true;
    }
    // A denominator whose own right side is a quotient is passed over: in a/(c/(d/e)) the inner
    // c/(d/e) has to become (c*e)/d first.
    if (IsQuotient(b) && !IsQuotient(b->m_pRight.get())) {
        // a/(c/d) is (a*d)/c
        ExpressionPtr bOwned = TakeRight(q);
        ExpressionPtr c = TakeLeft(bOwned.get());
        ExpressionPtr d = TakeRight(bOwned.get());
        ExpressionPtr product = NewOp(*q, "*", 0, TakeLeft(q), std::move(d));
        // TakeLeft and TakeRight cleared the parent links and NewOp links only its operands, so
        // the two new sides of q are linked by hand.
        product->m_pParent = q;
        c->m_pParent = q;
        q->m_pLeft = std::move(product);
        q->m_pRight = std::move(c);
        return true;
    }
    if (IsQuotient(a) && !IsQuotient(a->m_pLeft.get())) {
        // (c/d)/b is c/(d*b)
        ExpressionPtr aOwned = TakeLeft(q);
        ExpressionPtr c = TakeLeft(aOwned.get());
        ExpressionPtr d = TakeRight(aOwned.get());
        ExpressionPtr product = NewOp(*q, "*", 0, std::move(d), TakeRight(q));
        product->m_pParent = q;
        c->m_pParent = q;
        q->m_pLeft = std::move(c);
        q->m_pRight = std::move(product);
        return true;
    }
    TextMap top = FactorsOf(a);
    TextMap bottom = FactorsOf(b);
    // Walking the smaller map needs fewer lookups. It affects only which shared key is found
    // first; CancelCommonFactor still gets the numerator's node before the denominator's, and the
    // sign of the exponent difference depends on that.
    const bool walkTop = top.Size() <= bottom.Size();
    const TextMap& walked = walkTop ? top : bottom;
    const TextMap& other = walkTop ? bottom : top;
    for (const std::string& key : walked.Keys()) {
        if (other.Find(key)) {
            CancelCommonFactor(root, top.Find(key), bottom.Find(key), key);
            return true;
        }
    }
    return false;
}

// The first quotient a rule applies to, rewritten once.
bool SimplifyFirstQuotient(ExpressionPtr& root)
{
    NodeList quotients;
    FindNodes(root.get(), ClassOperator, IdDivide, quotients);
    // The loop must end after a rewrite, which may have released nodes that later entries of the
    // list point to.
    for (CExpression* q : quotients)
        if (SimplifyQuotient(root, q))
            return true;
    return false;
}

} // namespace

// One rewrite at most: the quotients are the last resort of an iteration, which runs the
// other passes again before another.
void SimplifyQuotients(ExpressionPtr& root, int& changed)
{
    // RewriteOnce refreshes parent links only, so levels and folded constants are not brought up
    // to date here.
    if (root && !root->IsNumber())
        RewriteOnce(root, changed, SimplifyFirstQuotient);
}
