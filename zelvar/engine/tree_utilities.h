// Small walks over expression trees shared by the derivative builder and the simplifier.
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
void AssignPrintLevels(CExpression* node, int level);          // operator form
void AssignFunctionPrintLevels(CExpression* node, int level);  // function form
int TreeDepth(const CExpression* node);
