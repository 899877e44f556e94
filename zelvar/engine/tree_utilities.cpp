#include "zelvar/engine/tree_utilities.h"

#include "zelvar/engine/expression_evaluator.h"
#include "zelvar/engine/format_number.h"
#include "zelvar/engine/token_info.h"

#include <algorithm>

namespace {
bool InFamily(const CExpression* node, int id)
{
    if (!node || !node->IsOperator())
        return false;
    if (id == IdPlus)
        return node->Id() == IdPlus || node->Id() == IdSubtract;
    return node->Id() == id;
}

void FoldTarget(CExpression* target, CExpression* parent, int side)
{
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

int IsNumericOnly(const CExpression* node)
{
    if (!node)
        return 0;
    if (node->IsNumber())
        return 1;
    if (!node->m_pLeft && !node->m_pRight)
        return 0;
    if (node->m_pLeft && !IsNumericOnly(node->m_pLeft.get()))
        return 0;
    if (node->m_pRight && !IsNumericOnly(node->m_pRight.get()))
        return 0;
    return 1;
}

void FoldNumericSubtrees(CExpression* node, CExpression* parent, int side)
{
    if (!node)
        return;
    if (IsNumericOnly(node)) {
        FoldTarget(node, parent, side);
        return;
    }
    FoldNumericSubtrees(node->m_pLeft.get(), node, 1);
    for (CExpression* walk = node; walk->m_pRight; walk = walk->m_pRight.get()) {
        if (IsNumericOnly(walk->m_pRight.get())) {
            FoldTarget(walk->m_pRight.get(), walk, 2);
            break;
        }
    }
}

void CollectChainTops(CExpression* node, int id, NodeList& list)
{
    if (!node)
        return;
    if (InFamily(node, id) && !InFamily(node->m_pParent, id))
        list.push_back(node);
    CollectChainTops(node->m_pLeft.get(), id, list);
    CollectChainTops(node->m_pRight.get(), id, list);
}

void SetParentLinks(CExpression* node, CExpression* parent)
{
    if (!node)
        return;
    node->m_pParent = parent;
    SetParentLinks(node->m_pLeft.get(), node);
    SetParentLinks(node->m_pRight.get(), node);
}

void SetOwner(CExpression* node, CMathFunction* owner)
{
    if (!node)
        return;
    node->m_pOwner = owner;
    SetOwner(node->m_pLeft.get(), owner);
    SetOwner(node->m_pRight.get(), owner);
}

void FindNodes(CExpression* node, int cls, int id, NodeList& list)
{
    if (!node)
        return;
    if (node->Class() == cls && node->Id() == id)
        list.push_back(node);
    FindNodes(node->m_pLeft.get(), cls, id, list);
    FindNodes(node->m_pRight.get(), cls, id, list);
}

void CollectOperatorChain(CExpression* node, int id, NodeList& list, int mixed)
{
    if (!node || !node->IsOperator())
        return;
    const int own = node->Id();
    if (!mixed) {
        if (own != id)
            return;
        list.push_back(node);
        CollectOperatorChain(node->m_pLeft.get(), id, list, mixed);
        CollectOperatorChain(node->m_pRight.get(), id, list, mixed);
        return;
    }
    switch (id) {
    case IdPower:
        for (CExpression* walk = node; walk && walk->IsOperatorId(IdPower); walk = walk->m_pLeft.get())
            list.push_back(walk);
        return;
    case IdTimes:
        if (own == IdPower) {
            list.push_back(node);
        } else if (own == IdTimes) {
            list.push_back(node);
            CollectOperatorChain(node->m_pLeft.get(), id, list, mixed);
            CollectOperatorChain(node->m_pRight.get(), id, list, mixed);
        }
        return;
    case IdPlus:
        if (own == IdTimes) {
            list.push_back(node);
        } else if (own == IdPlus || own == IdSubtract) {
            list.push_back(node);
            CollectOperatorChain(node->m_pLeft.get(), id, list, mixed);
            CollectOperatorChain(node->m_pRight.get(), id, list, mixed);
        }
        return;
    case IdSubtract:
        if (own == IdSubtract)
            list.push_back(node);
        if (own == IdSubtract || own == IdPlus) {
            CollectOperatorChain(node->m_pLeft.get(), id, list, mixed);
            CollectOperatorChain(node->m_pRight.get(), id, list, mixed);
        }
        return;
    default:
        return;
    }
}

void AssignPrintLevels(CExpression* node, int level)
{
    if (!node)
        return;
    node->m_nLevel = level;
    if (!node->IsOperator())
        return;
    for (CExpression* child : {node->m_pLeft.get(), node->m_pRight.get()}) {
        if (!child)
            continue;
        const bool bracketed = child->IsOperator() || child->IsFunction();
        const int childLevel = bracketed ? level + 1 : level;
        if (child->IsFunction())
            AssignFunctionPrintLevels(child, childLevel);
        else
            AssignPrintLevels(child, childLevel);
    }
}

void AssignFunctionPrintLevels(CExpression* node, int level)
{
    if (!node)
        return;
    node->m_nLevel = level;
    CExpression* argument = node->m_pLeft.get();
    if (!argument)
        return;
    int argumentLevel = level;
    if (argument->IsOperator())
        argumentLevel = level + 1;
    else if (argument->IsFunction() && !node->IsMinus())
        argumentLevel = level + 1;
    if (argument->IsFunction())
        AssignFunctionPrintLevels(argument, argumentLevel);
    else
        AssignPrintLevels(argument, argumentLevel);
}

int TreeDepth(const CExpression* root)
{
    if (!root)
        return 0;
    int deepest = 0;
    std::vector<std::pair<const CExpression*, int>> pending{{root, 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        if (node->m_pLeft)
            pending.emplace_back(node->m_pLeft.get(), depth + 1);
        if (node->m_pRight)
            pending.emplace_back(node->m_pRight.get(), depth + 1);
    }
    return deepest;
}
