/*
 * Walks expression trees with explicit stacks to link, mark, level, measure and fold them. The
 * walks pass results to each other through fields of the nodes: folding reads numeric-only marks
 * in m_nMark, and finding chain tops reads parent links, so those must be current first.
 * DerivativeSizeBound keeps subtree sizes in the same m_nMark, so after it the marks must be made
 * again before FoldMarkedSubtrees runs. A parent's child links own the nodes below it, so folding
 * frees the subtree it replaces and leaves raw pointers into it, such as NodeList entries,
 * dangling.
 */
#include "zelvar/engine/tree_utilities.h"

#include "zelvar/engine/expression_evaluator.h"
#include "zelvar/engine/format_number.h"
#include "zelvar/engine/token_info.h"
#include "zelvar/engine/walk_stack.h"

#include <algorithm>
#include <utility>

namespace {
// Null belongs to no family, so the null parent of a root can be passed in directly.
bool InFamily(const CExpression* node, int id)
{
    if (!node || !node->IsOperator())
        return false;
    // A sum takes in subtractions, but not the reverse: asked for IdSubtract, a plus node does not
    // match.
    if (id == IdPlus)
        return node->Id() == IdPlus || node->Id() == IdSubtract;
    return node->Id() == id;
}

// The number takes over target's level and owner, read before the assignment below frees target
// and all under it. Side 1 is the parent's left link, any other value its right link.
void FoldTarget(CExpression* target, CExpression* parent, int side)
{
    // Without a parent there is no link to put the number in, so a wholly numeric root stays as it
    // is.
    if (!parent || target->IsNumber())
        return;
    const double value = target->Evaluate();
    ExpressionPtr number = target->m_pEvaluator->CreateNode(FormatLiteral(value), target->m_nLevel, target->m_pOwner);
    number->m_pParent = parent;
    if (side == 1)
        parent->m_pLeft = std::move(number);
    else
        parent->m_pRight = std::move(number);
}

} // namespace

// One childless node that is not a number settles the answer: 2*3 gives 1, 2*x gives 0, and null
// gives 0. After that, visit turns down the nodes still waiting without going below them.
int IsNumericOnly(const CExpression* node)
{
    if (!node)
        return 0;
    int numeric = 1;
    PreOrder(node, [&numeric](const CExpression* n) {
        if (!numeric || n->IsNumber())
            return false;
        if (!n->m_pLeft && !n->m_pRight)
            numeric = 0;
        return numeric == 1;
    });
    return numeric;
}

namespace {
// Reads the children's marks, so it must run on them first; a missing child does not count against
// its parent.
void MarkNumericNode(const CExpression* n)
{
    if (n->IsNumber())
        n->m_nMark = 1;
    else if (!n->m_pLeft && !n->m_pRight)
        n->m_nMark = 0;
    else
        n->m_nMark = (!n->m_pLeft || n->m_pLeft->m_nMark) && (!n->m_pRight || n->m_pRight->m_nMark);
}
} // namespace

void MarkNumericOnly(const CExpression* node) { PostOrder(node, MarkNumericNode); }

bool PrepareWalk(CExpression* root, CMathFunction* owner)
{
    if (!root)
        return false;
    enum Form { NoLevel, OperatorForm, FunctionForm };
    struct Place {
        CExpression* node;
        int level;
        Form form;
    };
    WalkStack<Place, 64> pending;
    WalkStack<const CExpression*, 64> order;
    bool doubleMinus = false;
    root->m_pParent = nullptr;
    // A childless root gets NoLevel and so keeps whatever level it had.
    pending.push({root, 0, !root->m_pLeft ? NoLevel : root->m_pRight ? OperatorForm : FunctionForm});
    while (!pending.empty()) {
        const Place place = pending.pop();
        CExpression* node = place.node;
        order.push(node);
        node->m_pOwner = owner;
        CExpression* left = node->m_pLeft.get();
        CExpression* right = node->m_pRight.get();
        if (place.form != NoLevel)
            node->m_nLevel = place.level;
        // The levels the children get, as AssignPrintLevels and AssignFunctionPrintLevels give them.
        Form leftForm = NoLevel, rightForm = NoLevel;
        int leftLevel = place.level, rightLevel = place.level;
        if (place.form == FunctionForm && left) {
            // An internal minus adds no level to a function under it: in -sin(x) both stay at 0,
            // while ln(sin(x)) puts sin at 1.
            if (left->IsOperator() || (left->IsFunction() && !node->IsMinus()))
                leftLevel = place.level + 1;
            leftForm = left->IsFunction() ? FunctionForm : OperatorForm;
        } else if (place.form == OperatorForm && node->IsOperator()) {
            if (left) {
                leftLevel += left->IsOperator() || left->IsFunction();
                leftForm = left->IsFunction() ? FunctionForm : OperatorForm;
            }
            if (right) {
                rightLevel += right->IsOperator() || right->IsFunction();
                rightForm = right->IsFunction() ? FunctionForm : OperatorForm;
            }
        }
        if (node->IsMinus() && left && left->IsMinus())
            doubleMinus = true;
        if (right) {
            right->m_pParent = node;
            pending.push({right, rightLevel, rightForm});
        }
        if (left) {
            left->m_pParent = node;
            pending.push({left, leftLevel, leftForm});
        }
    }
    // Each parent entered order before its children, so going backwards marks the children first.
    for (std::size_t i = order.size(); i-- > 0;)
        MarkNumericNode(order[i]);
    return doubleMinus;
}

void FoldNumericSubtrees(CExpression* node, CExpression* parent, int side)
{
    // Marked once, so that a long chain is not searched again at every one of its nodes.
    MarkNumericOnly(node);
    FoldMarkedSubtrees(node, parent, side);
}

// Takes the topmost marked subtree on a path and folds it whole. In x+2*3 the plus is unmarked,
// its right child is marked, and the tree becomes x+6.
void FoldMarkedSubtrees(CExpression* node, CExpression* parent, int side)
{
    if (!node)
        return;
    // Folding a subtree into a number keeps every mark above it true.
    struct Place {
        CExpression* node;
        CExpression* parent;
        int side;
    };
    WalkStack<Place> pending;
    pending.push({node, parent, side});
    while (!pending.empty()) {
        const Place place = pending.pop();
        CExpression* n = place.node;
        if (n->m_nMark) {
            FoldTarget(n, place.parent, place.side);
            // The fold may have freed n, so nothing below may touch it.
            continue;
        }
        // Follows the right links to the nearest marked child and stops there, since that child's
        // whole subtree has become one number.
        for (CExpression* walk = n; walk->m_pRight; walk = walk->m_pRight.get()) {
            if (walk->m_pRight->m_nMark) {
                FoldTarget(walk->m_pRight.get(), walk, 2);
                break;
            }
        }
        if (n->m_pLeft)
            pending.push({n->m_pLeft.get(), n, 1});
    }
}

// A top is a family member whose parent is outside the family. With IdPlus, a+b-c has one top and
// a*(b+c)+d has two. The parent of the starting node counts too, so a start inside a chain is not
// listed.
void CollectChainTops(CExpression* node, int id, NodeList& list)
{
    PreOrder(node, [&](CExpression* n) {
        if (InFamily(n, id) && !InFamily(n->m_pParent, id))
            list.push_back(n);
        return true;
    });
}

void SetParentLinks(CExpression* node, CExpression* parent)
{
    if (!node)
        return;
    // The walk sets only links of children, so the starting node's own link is set here.
    node->m_pParent = parent;
    PreOrder(node, [](CExpression* n) {
        if (n->m_pLeft)
            n->m_pLeft->m_pParent = n;
        if (n->m_pRight)
            n->m_pRight->m_pParent = n;
        return true;
    });
}

void SetOwner(CExpression* node, CMathFunction* owner)
{
    PreOrder(node, [owner](CExpression* n) {
        n->m_pOwner = owner;
        return true;
    });
}

void FindNodes(CExpression* node, int cls, int id, NodeList& list)
{
    PreOrder(node, [&](CExpression* n) {
        if (n->Class() == cls && n->Id() == id)
            list.push_back(n);
        return true;
    });
}

// Appends to list without clearing it. Unmixed, it gathers connected operators with exactly this
// id and stops at any other.
void CollectOperatorChain(CExpression* node, int id, NodeList& list, int mixed)
{
    if (!node || !node->IsOperator())
        return;
    if (mixed && id == IdPower) {
        // Only left operands are followed, so (a^b)^c gives both powers but a^(b^c) just the outer
        // one.
        for (CExpression* walk = node; walk && walk->IsOperatorId(IdPower); walk = walk->m_pLeft.get())
            list.push_back(walk);
        return;
    }
    PreOrder(node, [&](CExpression* n) {
        if (!n->IsOperator())
            return false;
        const int own = n->Id();
        if (!mixed) {
            if (own != id)
                return false;
            list.push_back(n);
            return true;
        }
        // The nodes listed and the nodes entered differ. For IdTimes, a*b^c*d lists both products
        // and the power, but nothing inside the power; for IdSubtract, sums are passed through
        // unlisted.
        switch (id) {
        case IdTimes:
            if (own == IdPower || own == IdTimes)
                list.push_back(n);
            return own == IdTimes;
        case IdPlus:
            if (own == IdTimes || own == IdPlus || own == IdSubtract)
                list.push_back(n);
            return own == IdPlus || own == IdSubtract;
        case IdSubtract:
            if (own == IdSubtract)
                list.push_back(n);
            return own == IdSubtract || own == IdPlus;
        default: return false;
        }
    });
}

namespace {
struct PrintPlace {
    CExpression* node;
    int level;
    bool functionForm;
};

// Operator form raises each operator or function operand by one level: a*(b+c) from 0 gives 0 to
// the product and a, 1 to the sum, b and c. Function form follows the left child only.
void AssignLevelsFrom(CExpression* root, int level, bool functionForm)
{
    if (!root)
        return;
    WalkStack<PrintPlace> pending;
    pending.push({root, level, functionForm});
    while (!pending.empty()) {
        const PrintPlace place = pending.pop();
        CExpression* node = place.node;
        node->m_nLevel = place.level;
        if (place.functionForm) {
            CExpression* argument = node->m_pLeft.get();
            if (!argument)
                continue;
            int argumentLevel = place.level;
            if (argument->IsOperator())
                argumentLevel = place.level + 1;
            else if (argument->IsFunction() && !node->IsMinus())
                argumentLevel = place.level + 1;
            pending.push({argument, argumentLevel, argument->IsFunction()});
            continue;
        }
        // In operator form, a node that is no operator takes its level and ends the branch.
        if (!node->IsOperator())
            continue;
        for (CExpression* child : {node->m_pLeft.get(), node->m_pRight.get()}) {
            if (!child)
                continue;
            const bool bracketed = child->IsOperator() || child->IsFunction();
            pending.push({child, bracketed ? place.level + 1 : place.level, child->IsFunction()});
        }
    }
}
} // namespace

void AssignPrintLevels(CExpression* node, int level) { AssignLevelsFrom(node, level, false); }

void AssignFunctionPrintLevels(CExpression* node, int level) { AssignLevelsFrom(node, level, true); }

int TreeDepth(const CExpression* root)
{
    if (!root)
        return 0;
    int deepest = 0;
    WalkStack<WalkItem<const CExpression>> pending;
    pending.push({root, 1});
    while (!pending.empty()) {
        auto [node, depth] = pending.pop();
        deepest = std::max(deepest, depth);
        if (node->m_pLeft)
            pending.push({node->m_pLeft.get(), depth + 1});
        if (node->m_pRight)
            pending.push({node->m_pRight.get(), depth + 1});
    }
    return deepest;
}

// Relies on the levels as they stand. AssignPrintLevels and PrepareWalk raise even the inner sum
// of a+b+c, so after them a plain chain would count as nested.
int NestingDepth(const CExpression* root)
{
    if (!root)
        return 0;
    int deepest = 0;
    WalkStack<WalkItem<const CExpression>> pending;
    pending.push({root, std::max(root->m_nLevel, 0)});
    while (!pending.empty()) {
        auto [node, nesting] = pending.pop();
        deepest = std::max(deepest, nesting);
        // A function's argument is one step in, whether or not it is bracketed; an
        // operand is only as deep as the brackets around it.
        const int inFunction = node->IsFunction() ? 1 : 0;
        // Taking the larger step counts a bracketed argument once: in sin(a+b) with the sum one
        // level up, the sum is at 1, not 2. A drop in level never lowers the count.
        for (const CExpression* child : {node->m_pLeft.get(), node->m_pRight.get()})
            if (child)
                pending.push({child, nesting + std::max(inFunction, child->m_nLevel - node->m_nLevel)});
    }
    return deepest;
}

// A node that copies adds three times its subtree's size, any other adds 1: x*x gives 1+1+3*3 =
// 11, x+x gives 3.
long long DerivativeSizeBound(const CExpression* root)
{
    long long bound = 0;
    // m_nMark holds each subtree's size while the walk goes up.
    PostOrder(root, [&bound](const CExpression* n) {
        long long size = 1;
        for (const CExpression* child : {n->m_pLeft.get(), n->m_pRight.get()})
            if (child)
                size += child->m_nMark;
        // The cap keeps the size within the int mark.
        n->m_nMark = static_cast<int>(std::min<long long>(size, 1 << 30));
        const bool scales = n->IsOperatorId(IdExponent) && n->m_pRight && n->m_pRight->IsNumber();
        const bool copies = !(n->IsMinus() || n->IsOperatorId(IdPlus) || n->IsOperatorId(IdSubtract) || scales);
        bound += copies && (n->m_pLeft || n->m_pRight) ? 3 * size : 1;
    });
    return bound;
}

// The root's own parent link is not checked, and an empty tree holds.
bool ParentLinksHold(const CExpression* root)
{
    bool hold = true;
    PreOrder(root, [&hold](const CExpression* n) {
        for (const CExpression* child : {n->m_pLeft.get(), n->m_pRight.get()})
            if (child && child->m_pParent != n)
                hold = false;
        return hold;
    });
    return hold;
}
