// How the simplifier runs a rewrite rule: a rule is written as one rewrite (find the
// first place it applies and rewrite it there), and these run it over the tree.
#pragma once

#include "zelvar/engine/expression.h"
#include "zelvar/engine/simplifier.h"
#include "zelvar/engine/tree_utilities.h"

namespace simplify {

// Rounds of one rule in one pass; far more than any tree the parser accepts needs, so
// that a rule that keeps finding work still ends.
inline constexpr int MaxRewritesPerPass = 2000;

// One round: the parent links are made current for the rule, which makes at most one
// rewrite and says whether it did; a rewrite sets changed.
template <class Rewrite>
bool RewriteOnce(ExpressionPtr& root, int& changed, Rewrite&& rewrite)
{
    SetParentLinks(root.get(), nullptr);
    if (!rewrite(root))
        return false;
    changed = 1;
    return true;
}

// Rounds until the tree is stable: after each rewrite the tree is prepared again (links,
// levels, numeric marks, folded constants), as the rule's next round reads them. Ends when
// the rule finds nothing more, when the tree is (or has become) a number, or after
// MaxRewritesPerPass rounds.
template <class Rewrite>
void RewriteUntilStable(ExpressionPtr& root, int& changed, Rewrite&& rewrite)
{
    for (int round = 0; round < MaxRewritesPerPass && root && !root->IsNumber(); ++round) {
        if (!RewriteOnce(root, changed, rewrite))
            return;
        PrepareTree(root);
    }
}

} // namespace simplify
