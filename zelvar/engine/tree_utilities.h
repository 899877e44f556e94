// Small walks over expression trees shared by the derivative builder and the simplifier.
// None of them recurses: a tree may be a chain of any length.
#pragma once

#include "zelvar/engine/expression.h"

#include <vector>

using NodeList = std::vector<CExpression*>;

int IsNumericOnly(const CExpression* node);
void FoldNumericSubtrees(CExpression* node, CExpression* parent, int side);
void CollectChainTops(CExpression* node, int id, NodeList& list);
void SetParentLinks(CExpression* node, CExpression* parent);
void SetOwner(CExpression* node, CMathFunction* owner);
void FindNodes(CExpression* node, int cls, int id, NodeList& list);
void CollectOperatorChain(CExpression* node, int id, NodeList& list, int mixed);
void AssignPrintLevels(CExpression* node, int level);         // operator form
void AssignFunctionPrintLevels(CExpression* node, int level); // function form
int TreeDepth(const CExpression* node);
// How deeply a parsed tree nests: brackets and function arguments count, a chain of
// operators of one rank does not, however long it is.
int NestingDepth(const CExpression* node);
// Sets m_nMark of every node to 1 when its subtree is numeric-only, else 0.
void MarkNumericOnly(const CExpression* node);
// FoldNumericSubtrees over marks that MarkNumericOnly (or PrepareWalk) left current.
void FoldMarkedSubtrees(CExpression* node, CExpression* parent, int side);
// In one walk: the parent links from the root down, the owner of every node, the print
// levels from level 0 (operator form when the root has two operands, function form
// when it has one), and the numeric-only marks. True when an internal minus has a
// minus as its argument.
bool PrepareWalk(CExpression* root, CMathFunction* owner);
// An upper bound of the nodes a derivative of the tree may have: products, quotients,
// powers and most functions copy their operands into it, sums and signs do not.
long long DerivativeSizeBound(const CExpression* node);
// Whether every child's parent link points at the node that holds it (for assertions).
bool ParentLinksHold(const CExpression* root);
