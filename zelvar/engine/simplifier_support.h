// Tree surgery shared by the simplifier's passes: replacing nodes, removing terms and
// factors, making new nodes and numbers, and reading numeric subtrees.
#pragma once

#include "zelvar/engine/expression.h"
#include "zelvar/engine/tree_utilities.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace simplify {

// The owning link that holds node: the root itself or a child link of its parent.
ExpressionPtr& SlotOf(ExpressionPtr& root, CExpression* node);
// Puts repl in node's place; node goes with whatever children it still holds.
void Replace(ExpressionPtr& root, CExpression* node, ExpressionPtr repl);
// Unhooks a child of node, leaving that link empty until the caller fills it.
ExpressionPtr TakeLeft(CExpression* node);
ExpressionPtr TakeRight(CExpression* node);
// Node replaced by one of its own children.
void ReplaceByLeft(ExpressionPtr& root, CExpression* node);
void ReplaceByRight(ExpressionPtr& root, CExpression* node);
CExpression* Sibling(const CExpression* node);

ExpressionPtr NewNode(const CExpression& like, std::string_view text, int level);
ExpressionPtr NewOp(const CExpression& like, std::string_view symbol, int level, ExpressionPtr left,
                    ExpressionPtr right);
ExpressionPtr NewFn(const CExpression& like, std::string_view symbol, int level, ExpressionPtr argument);
// Wraps node where it stands: node becomes the left operand of (node symbol right).
void WrapLeft(ExpressionPtr& root, CExpression* node, std::string_view symbol, ExpressionPtr right);
// The same with node as the right operand: (left symbol node).
void WrapRight(ExpressionPtr& root, CExpression* node, std::string_view symbol, ExpressionPtr left);

// Writes v as a number literal into node, or puts a number node in its place.
void SetNumber(ExpressionPtr& root, CExpression* node, double v);
double ValueOf(const CExpression* node);
bool IsValue(const CExpression* node, double v);
// Arithmetic on folded values: a value that does not exist stays so.
double Add(double a, double b);
double Subtract(double a, double b);
double Multiply(double a, double b);

// A term leaves its sum (x - b leaving x gives -b; a lone term gives 0), a factor its
// product (a lone factor gives 1); under a function the argument becomes that neutral value.
void RemoveTerm(ExpressionPtr& root, CExpression* node);
void RemoveFactor(ExpressionPtr& root, CExpression* node);

inline std::string Text(const CExpression* node) { return node->ToString(0); }

// Operands in the order met, looked up by printed text.
class TextMap {
public:
    CExpression* Find(const std::string& key) const
    {
        auto it = m_map.find(key);
        return it == m_map.end() ? nullptr : it->second;
    }
    void Store(const std::string& key, CExpression* node, bool replace = false)
    {
        auto [it, inserted] = m_map.emplace(key, node);
        if (inserted)
            m_order.push_back(key);
        else if (replace)
            it->second = node;
    }
    size_t Size() const { return m_order.size(); }
    const std::vector<std::string>& Keys() const { return m_order; }

private:
    std::unordered_map<std::string, CExpression*> m_map;
    std::vector<std::string> m_order;
};

} // namespace simplify
