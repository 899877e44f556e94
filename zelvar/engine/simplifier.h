// The algebraic simplifier: rewrites a tree into a smaller one of the same value.
#pragma once

#include "zelvar/engine/expression.h"

// Runs the passes until nothing changes (or a generous bound is reached, keeping the
// last tree); the caller owns the result.
ExpressionPtr SimplifyTree(ExpressionPtr root);

void PrepareTree(ExpressionPtr& root);
void SimplifyPowerOfPower(ExpressionPtr& root, int& changed);
void SimplifySigns(ExpressionPtr& root, int& changed, char op);
void PullMinusFromProducts(ExpressionPtr& root, int& changed);
void RaiseSubtractions(ExpressionPtr& root, int& changed);
void MergeSubtractions(ExpressionPtr& root, int& changed);
void CollectLikeTerms(ExpressionPtr& root, int& changed);
void SimplifyQuotients(ExpressionPtr& root, int& changed);

// Iterations of the pass loop after which the last tree is kept as it stands.
inline constexpr int MaxSimplifyIterations = 200;
// Trees larger than this are not simplified further (real slopes have a few dozen nodes).
inline constexpr int MaxSimplifyNodes = 1500;
