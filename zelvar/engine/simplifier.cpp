#include "zelvar/engine/simplifier.h"

// First cut: the passes are filled in step by step; until then a tree comes back as given.
ExpressionPtr SimplifyTree(ExpressionPtr root) { PrepareTree(root); return root; }
void PrepareTree(ExpressionPtr&) {}
