// The sum passes of the simplifier: subtractions raised and merged to the top of their
// chains, then like terms and numbers collected.
#include "zelvar/engine/simplifier.h"

#include "zelvar/engine/simplifier_rounds.h"
#include "zelvar/engine/simplifier_support.h"
#include "zelvar/engine/token_info.h"
#include "zelvar/engine/walk_stack.h"

using namespace simplify;

namespace {

// Reduces sums and differences in three passes, each repeating a one-rewrite rule until it finds
// nothing more. The first two move "-" nodes up and merge them, which matters to the third:
// GatherSum does not look behind a "-", so terms beneath one deep in a sum would stay unpaired.
// The third adds numbers and pairs terms of equal text by adjusting coefficients, within each sum
// first and then across a difference. A rule returns after one rewrite because its gathered
// pointers may then be dead; the next round starts from a freshly prepared tree.
bool IsPlus(const CExpression* n) { return n && n->IsOperatorId(IdPlus); }
bool IsSubtract(const CExpression* n) { return n && n->IsOperatorId(IdSubtract); }
bool IsTimes(const CExpression* n) { return n && n->IsOperatorId(IdTimes); }

// The "+" nodes of a sum and the products hanging from them. A "-" inside ends the
// walk: its right side counts negatively, so nothing behind it may pair with the rest.
void GatherSum(CExpression* node, NodeList& list)
{
    // The right operand is pushed first so that the left one is visited first: (a+b)+c*d lists the
    // outer sum, the inner sum, then c*d. A product is listed but not entered, so (x*y)*z offers
    // just its two direct operands, x*y and z.
    WalkStack<CExpression*> pending;
    pending.push(node);
    while (!pending.empty()) {
        CExpression* n = pending.pop();
        if (IsPlus(n)) {
            list.push_back(n);
            pending.push(n->m_pRight.get());
            pending.push(n->m_pLeft.get());
        } else if (IsTimes(n)) {
            list.push_back(n);
        }
    }
}

NodeList Gathered(CExpression* node)
{
    NodeList list;
    GatherSum(node, list);
    return list;
}

NodeList NumericTerms(const NodeList& gathered)
{
    // Coefficients are left out, as only numbers directly under a "+" can be added to each other.
    // A side that is a lone number yields nothing here, which CollectLikeTermsInDifference makes
    // up for.
    NodeList numbers;
    for (CExpression* node : gathered)
        if (IsPlus(node))
            for (CExpression* child : {node->m_pLeft.get(), node->m_pRight.get()})
                if (child->IsNumber())
                    numbers.push_back(child);
    return numbers;
}

CExpression* OtherOperand(CExpression* product, CExpression* operand)
{
    // The choice is made by pointer, not by text, so for x*x it yields the other x.
    return product->m_pLeft.get() == operand ? product->m_pRight.get() : product->m_pLeft.get();
}

// Product P = c*A with its coefficient c raised by one.
void RaiseCoefficient(ExpressionPtr& root, CExpression* p, CExpression* c)
{
    // In y*x + x there is no number to raise, so y becomes 1.0+y.
    if (!c->IsNumber()) {
        WrapRight(root, c, "+", NewNode(*c, "1.0", c->m_nLevel));
        return;
    }
    // With c = 2 the product becomes 3*A, with c = 0 it shrinks to A, and with c = -1 the whole
    // term leaves its sum.
    const double v = Add(c->m_dValue, 1);
    if (v == 1)
        Replace(root, p, p->m_pLeft.get() == c ? TakeRight(p) : TakeLeft(p));
    else if (v == 0)
        RemoveTerm(root, p);
    else
        SetNumber(root, c, v);
}

// Product P = c*A with its coefficient c lowered by one; a zero leaves the number 0.
void LowerCoefficient(ExpressionPtr& root, CExpression* p, CExpression* c)
{
    if (!c->IsNumber()) {
        WrapLeft(root, c, "-", NewNode(*c, "1.0", c->m_nLevel));
        return;
    }
    // The zero case writes a 0 and leaves the node above alone. In 1*x - x the product is the
    // whole left side, and RemoveTerm would replace the very difference that the caller goes on to
    // use.
    const double v = Subtract(c->m_dValue, 1);
    if (v == 1)
        Replace(root, p, p->m_pLeft.get() == c ? TakeRight(p) : TakeLeft(p));
    else if (v == 0)
        Replace(root, p, NewNode(*p, "0", p->m_nLevel));
    else
        SetNumber(root, c, v);
}

void SetCoefficient(ExpressionPtr& root, CExpression* s, CExpression* term, CExpression* c, double v)
{
    // The term lies on the left of s. If it is the whole left side and vanishes, s becomes the
    // negated right side: 1*x-(x+y) turns into -(x+y), from which the caller then takes the x.
    if (v == 1) {
        Replace(root, term, term->m_pLeft.get() == c ? TakeRight(term) : TakeLeft(term));
    } else if (v == 0) {
        if (s->m_pLeft.get() == term)
            Replace(root, s, NewFn(*s, "minus", s->m_nLevel, TakeRight(s)));
        else
            RemoveTerm(root, term);
    } else {
        SetNumber(root, c, v);
    }
}

void DecrementCoefficient(ExpressionPtr& root, CExpression* s, CExpression* term, CExpression* c)
{
    // In y*x-(x+z) the coefficient y becomes y-1.0, and the caller removes the x on the right.
    if (!c->IsNumber()) {
        WrapLeft(root, c, "-", NewNode(*c, "1.0", term->m_nLevel));
        return;
    }
    SetCoefficient(root, s, term, c, Subtract(c->m_dValue, 1));
}

// Takes a term out of its sum, keeping it; the sum closes up behind it.
ExpressionPtr ExtractTerm(ExpressionPtr& root, CExpression* term)
{
    // The term must hang from a "+", because the remaining operand takes the sum's place with its
    // sign unchanged. Both operands are taken out before the sum is dropped. The caller owns the
    // returned term, whose parent link is null.
    CExpression* parent = term->m_pParent;
    const bool left = parent->m_pLeft.get() == term;
    ExpressionPtr owned = left ? TakeLeft(parent) : TakeRight(parent);
    ExpressionPtr rest = left ? TakeRight(parent) : TakeLeft(parent);
    Replace(root, parent, std::move(rest));
    return owned;
}

bool CollectLikeTermsInSum(ExpressionPtr& root, CExpression* t)
{
    if (!root || root->IsNumber())
        return false;
    NodeList gathered = Gathered(t);
    NodeList numbers = NumericTerms(gathered);
    // Numbers go first, one pair a round. In (2+x)+3 the outer 3 is found first and becomes 5,
    // then the 2 is removed, leaving x+5.
    if (numbers.size() >= 2) {
        CExpression* f1 = numbers[0];
        CExpression* f2 = numbers[1];
        const double s = Add(f1->m_dValue, f2->m_dValue);
        if (f1->m_pParent == f2->m_pParent) {
            CExpression* node = f1->m_pParent;
            ExpressionPtr kept = node->m_pLeft.get() == f1 ? TakeLeft(node) : TakeRight(node);
            // The kept number is already out of the tree at this point. That works because
            // SetNumber edits a number without children in place and does not look for its slot.
            SetNumber(root, kept.get(), s);
            Replace(root, node, std::move(kept));
        } else if (f2->m_pParent == root.get()) {
            SetNumber(root, f2, s);
            RemoveTerm(root, f1);
        } else {
            SetNumber(root, f1, s);
            RemoveTerm(root, f2);
        }
        return true;
    }

    // Maps operand text to a node seen earlier, for sums and products alike. The parents n and g
    // then tell whether each half of a match is a bare term or part of a product.
    TextMap map;
    for (CExpression* n : gathered) {
        for (CExpression* operand : {n->m_pLeft.get(), n->m_pRight.get()}) {
            const std::string key = Text(operand);
            CExpression* e = map.Find(key);
            if (!e) {
                map.Store(key, operand);
                continue;
            }
            CExpression* g = e->m_pParent;
            if (IsPlus(n) && IsPlus(g)) {
                // A + A is 2*A
                CExpression* parent = e->m_pParent;
                // For x+x one x becomes 2*x in its own slot, and removing the other then lets 2*x
                // take the place of the sum.
                ExpressionPtr& slot = SlotOf(root, e);
                ExpressionPtr a = std::move(slot);
                const CExpression& like = *a;
                ExpressionPtr two = NewNode(like, "2", n->m_nLevel);
                ExpressionPtr doubled = NewOp(like, "*", n->m_nLevel, std::move(two), std::move(a));
                doubled->m_pParent = parent;
                slot = std::move(doubled);
                RemoveTerm(root, operand);
                return true;
            }
            if (IsPlus(n) && IsTimes(g)) {
                // c*A + A is (c+1)*A
                CExpression* c = OtherOperand(g, e);
                // In 3*x+(x+y) the bare x goes first, leaving 3*x+y, and the coefficient then
                // rises to 4.
                RemoveTerm(root, operand);
                RaiseCoefficient(root, g, c);
                return true;
            }
            if (IsTimes(n) && IsPlus(g)) {
                // A + A*c is A*(c+1)
                CExpression* c = OtherOperand(n, operand);
                // x+3*x shrinks to 3*x and then becomes 4*x. The "+" above e is dropped by this
                // call, while n and its coefficient stay in the tree and can still be edited.
                RemoveTerm(root, e);
                RaiseCoefficient(root, n, c);
                return true;
            }
            // The test n != g keeps x*x from being read as two like terms, since its equal
            // operands belong to one product.
            if (IsTimes(n) && IsTimes(g) && n != g) {
                CExpression* c1 = OtherOperand(g, e);
                CExpression* c2 = OtherOperand(n, operand);
                if (c1->IsNumber() && c2->IsNumber()) {
                    const double s = Add(c1->m_dValue, c2->m_dValue);
                    if (s == 0) {
                        // For 2*x + -2*x the first removal puts the other product in the place of
                        // the sum, and the second relies on the parent link that this move
                        // updated.
                        RemoveTerm(root, g);
                        RemoveTerm(root, n);
                    } else if (s == 1) {
                        // The coefficients of 3*x + -2*x add up to 1, so n is replaced by the bare
                        // x.
                        Replace(root, n, n->m_pLeft.get() == operand ? TakeLeft(n) : TakeRight(n));
                        RemoveTerm(root, g);
                    } else {
                        SetNumber(root, c2, s);
                        RemoveTerm(root, g);
                    }
                } else {
                    // a*x + b*x becomes (b+a)*x. Taking cn out leaves n with a single operand,
                    // which is acceptable only because n is dropped right after.
                    ExpressionPtr cn = n->m_pLeft.get() == c2 ? TakeLeft(n) : TakeRight(n);
                    WrapRight(root, c1, "+", std::move(cn));
                    RemoveTerm(root, n);
                }
                return true;
            }
            map.Store(key, operand, true);
        }
    }
    return false;
}

bool CollectLikeTermsInDifference(ExpressionPtr& root, CExpression* s)
{
    if (!root || root->IsNumber())
        return false;
    CExpression* l = s->m_pLeft.get();
    CExpression* r = s->m_pRight.get();
    // This also catches equal sides that the gathering below would not enter, such as the same
    // function call on both.
    if (Text(l) == Text(r)) {
        Replace(root, s, NewNode(*s, "0.0", s->m_nLevel));
        return true;
    }
    NodeList gl = Gathered(l);
    NodeList gr = Gathered(r);
    NodeList nl = NumericTerms(gl);
    NodeList nr = NumericTerms(gr);
    // A side that is just a number is a term in itself, though no "+" stands above it for
    // NumericTerms to find.
    if (l->IsNumber())
        nl.insert(nl.begin(), l);
    if (r->IsNumber())
        nr.insert(nr.begin(), r);
    if (!nl.empty() && !nr.empty()) {
        CExpression* f1 = nl[0];
        CExpression* f2 = nr[0];
        // The result is kept on the left: (x+5)-(y+2) becomes (x+3)-y, and 5-(y+2) becomes 3-y. If
        // both sides are plain numbers, the difference itself gives way to f1, as 5-2 does to 3.
        SetNumber(root, f1, Subtract(f1->m_dValue, f2->m_dValue));
        if (f1 == l && f2 == r)
            ReplaceByLeft(root, s);
        else
            RemoveTerm(root, f2);
        return true;
    }

    // A side that is none of these counts as one single term, and the cases below differ by which
    // sides are single.
    auto isChain = [](const CExpression* n) { return IsPlus(n) || IsSubtract(n) || IsTimes(n); };
    auto operandsOf = [](const NodeList& nodes) {
        TextMap map;
        for (CExpression* n : nodes)
            for (CExpression* operand : {n->m_pLeft.get(), n->m_pRight.get()})
                map.Store(Text(operand), operand, true);
        return map;
    };

    // (x+y)-x becomes y and (3*x+y)-x becomes 2*x+y. The single term on the right is used up on
    // the left, after which the left side takes the place of s.
    if (isChain(l) && !isChain(r)) {
        TextMap map = operandsOf(gl);
        CExpression* e = map.Find(Text(r));
        if (!e)
            return false;
        CExpression* g = e->m_pParent;
        if (IsPlus(g))
            RemoveTerm(root, e);
        else
            LowerCoefficient(root, g, OtherOperand(g, e));
        ReplaceByLeft(root, s);
        return true;
    }
    if (!isChain(l) && isChain(r)) {
        TextMap map = operandsOf(gr);
        CExpression* e = map.Find(Text(l));
        if (!e)
            return false;
        CExpression* g = e->m_pParent;
        if (IsTimes(g)) {
            // A - (c*A + rest) is -((c-1)*A + rest)
            CExpression* c = OtherOperand(g, e);
            // A product that is the whole right side gives way to 0.0, because RemoveTerm would
            // there replace s by its left side, and s is still needed for the minus below.
            if (c->IsNumber() && Subtract(c->m_dValue, 1) == 0) {
                if (g == r)
                    Replace(root, g, NewNode(*g, "0.0", g->m_nLevel));
                else
                    RemoveTerm(root, g);
            } else {
                LowerCoefficient(root, g, c);
            }
        } else {
            // x-(x+y) is left with y on the right, which the next step turns into -y.
            RemoveTerm(root, e);
        }
        Replace(root, s, NewFn(*s, "minus", s->m_nLevel, TakeRight(s)));
        return true;
    }
    if (!isChain(l) || !isChain(r))
        return false;

    // Both sides are chains from here on. The first operand on the right with a match on the left
    // is rewritten, and the parents of the two decide how.
    TextMap map = operandsOf(gl);
    for (CExpression* n : gr) {
        for (CExpression* f : {n->m_pLeft.get(), n->m_pRight.get()}) {
            CExpression* e = map.Find(Text(f));
            if (!e)
                continue;
            CExpression* gL = e->m_pParent;
            CExpression* gR = f->m_pParent;
            if (IsPlus(gL) && IsPlus(gR)) {
                // (x+y)-(x+z) becomes y-z.
                RemoveTerm(root, e);
                RemoveTerm(root, f);
            } else if (IsTimes(gL) && IsTimes(gR)) {
                CExpression* c1 = OtherOperand(gL, e);
                CExpression* c2 = OtherOperand(gR, f);
                if (c1->IsNumber() && c2->IsNumber()) {
                    // (5*x+y)-(2*x+z) becomes (3*x+y)-z. The right product is dropped at the end
                    // of this branch; if it was the whole right side, s closes up to its left
                    // side.
                    SetCoefficient(root, s, gL, c1, Subtract(c1->m_dValue, c2->m_dValue));
                } else {
                    // With symbols, a*x-b*x becomes (a-b)*x. The product gR is short of an operand
                    // until it is removed below.
                    ExpressionPtr moved = gR->m_pLeft.get() == c2 ? TakeLeft(gR) : TakeRight(gR);
                    const int level = gL->m_nLevel;
                    WrapLeft(root, c1, "-", std::move(moved));
                    c1->m_pParent->m_nLevel = level;
                }
                RemoveTerm(root, gR);
            } else if (IsTimes(gL) && IsPlus(gR)) {
                // 3*x-(x+y) becomes 2*x-y.
                DecrementCoefficient(root, s, gL, OtherOperand(gL, e));
                RemoveTerm(root, f);
            } else if (IsPlus(gL) && IsTimes(gR)) {
                // A - c*A is (1-c)*A
                CExpression* c = OtherOperand(gR, f);
                // A coefficient of 0 takes nothing from A and one of 1 takes all of it, so neither
                // case needs a new product.
                if (c->IsNumber() && c->m_dValue == 0) {
                    RemoveTerm(root, gR);
                } else if (c->IsNumber() && c->m_dValue == 1) {
                    RemoveTerm(root, e);
                    RemoveTerm(root, gR);
                } else {
                    if (c->IsNumber())
                        SetNumber(root, c, Subtract(1, c->m_dValue));
                    else
                        WrapRight(root, c, "-", NewNode(*c, "1.0", c->m_nLevel));
                    // In (x+y)-3*x the product, by now -2*x, is the whole right side and is taken
                    // straight from s, which stays half empty until ReplaceByLeft puts -2*x+y in
                    // its place. In (x+y)-(3*x+z) ExtractTerm does the work and z stays on the
                    // right.
                    ExpressionPtr product = gR == r ? TakeRight(s) : ExtractTerm(root, gR);
                    Replace(root, e, std::move(product));
                    if (!s->m_pRight)
                        ReplaceByLeft(root, s);
                }
            } else {
                continue;
            }
            return true;
        }
    }
    return false;
}


// (...(a-b)...)+c becomes ((...a...)+c)-b at the first "+" top with a subtraction in the
// chain of one of its operands.
bool RaiseSubtraction(ExpressionPtr& root)
{
    NodeList tops;
    CollectChainTops(root.get(), IdPlus, tops);
    CExpression* t = nullptr;
    CExpression* d = nullptr;
    for (CExpression* top : tops) {
        if (!IsPlus(top))
            continue;
        for (CExpression* side : {top->m_pLeft.get(), top->m_pRight.get()}) {
            NodeList minus;
            CollectOperatorChain(side, IdSubtract, minus, 1);
            if (!minus.empty()) {
                d = minus.front();
                break;
            }
        }
        if (d) {
            t = top;
            break;
        }
    }
    if (!t)
        return false;
    // In (a-b)+c, a first takes the slot of a-b, giving a+c. The detached "-" still holds b; it
    // takes the sum as its left side and moves into the sum's old slot, giving (a+c)-b.
    ExpressionPtr& dSlot = SlotOf(root, d);
    CExpression* dParent = d->m_pParent;
    ExpressionPtr difference = std::move(dSlot);
    dSlot = TakeLeft(difference.get());
    dSlot->m_pParent = dParent;
    // Worked out while t is still in its slot, since emptying root would defeat the comparison.
    CExpression* tParent = t == root.get() ? nullptr : t->m_pParent;
    ExpressionPtr& tSlot = SlotOf(root, t);
    ExpressionPtr sum = std::move(tSlot);
    sum->m_pParent = difference.get();
    difference->m_pLeft = std::move(sum);
    difference->m_pParent = tParent;
    tSlot = std::move(difference);
    return true;
}

// At the first top subtraction with a subtraction in the sum chain of one side:
// L-(...(a-b)...) becomes (L+b)-(...a...), or else (...(a-b)...)-R becomes (...a...)-(b+R).
bool MergeSubtraction(ExpressionPtr& root)
{
    NodeList all;
    FindNodes(root.get(), ClassOperator, IdSubtract, all);
    auto firstSubtraction = [](CExpression* side) -> CExpression* {
        NodeList chain;
        CollectOperatorChain(side, IdPlus, chain, 1);
        for (CExpression* node : chain)
            if (IsSubtract(node))
                return node;
        return nullptr;
    };
    for (CExpression* s : all) {
        // The merge is done at the uppermost "-" of a run, so one directly under another is
        // skipped.
        if (IsSubtract(s->m_pParent))
            continue;
        if (CExpression* p = firstSubtraction(s->m_pRight.get())) {
            // L-(...(a-b)...) becomes (L+b)-(...a...)
            ExpressionPtr b = TakeRight(p);
            // For x-(y-z), z has been taken out beforehand because p is dropped with whatever it
            // still holds. Then y stands in for p and z joins x, giving (x+z)-y.
            ReplaceByLeft(root, p);
            ExpressionPtr sum = NewOp(*s, "+", s->m_nLevel, TakeLeft(s), std::move(b));
            sum->m_pParent = s;
            s->m_pLeft = std::move(sum);
            return true;
        }
        if (CExpression* q = firstSubtraction(s->m_pLeft.get())) {
            // (...(a-b)...)-R becomes (...a...)-(b+R)
            ExpressionPtr b = TakeRight(q);
            // (a-b)-c becomes a-(b+c).
            ReplaceByLeft(root, q);
            ExpressionPtr sum = NewOp(*s, "+", s->m_nLevel, std::move(b), TakeRight(s));
            sum->m_pParent = s;
            s->m_pRight = std::move(sum);
            return true;
        }
    }
    return false;
}

// Like terms or numbers collected once, in the first sum or difference chain that has them.
bool CollectLikeTermsOnce(ExpressionPtr& root)
{
    NodeList tops;
    CollectChainTops(root.get(), IdPlus, tops);
    for (CExpression* top : tops) {
        bool rewritten = false;
        if (IsPlus(top)) {
            rewritten = CollectLikeTermsInSum(root, top);
        } else {
            // Each side of the difference is collected on its own first. Terms are paired across
            // the two sides only when neither sum has anything left to collect.
            if (IsPlus(top->m_pLeft.get()))
                rewritten = CollectLikeTermsInSum(root, top->m_pLeft.get());
            if (!rewritten && IsPlus(top->m_pRight.get()))
                rewritten = CollectLikeTermsInSum(root, top->m_pRight.get());
            if (!rewritten)
                rewritten = CollectLikeTermsInDifference(root, top);
        }
        if (rewritten)
            return true;
    }
    return false;
}

} // namespace

// A rewrite keeps the number of "-" nodes and lifts one of them above the "+" top it was found
// under.
void RaiseSubtractions(ExpressionPtr& root, int& changed) { RewriteUntilStable(root, changed, RaiseSubtraction); }

// A rewrite trades one "-" for a "+", which is what makes the rule run out of work.
void MergeSubtractions(ExpressionPtr& root, int& changed) { RewriteUntilStable(root, changed, MergeSubtraction); }

// (x+x)+x takes two rounds: x+2*x after the first, 3*x after the second.
void CollectLikeTerms(ExpressionPtr& root, int& changed) { RewriteUntilStable(root, changed, CollectLikeTermsOnce); }
