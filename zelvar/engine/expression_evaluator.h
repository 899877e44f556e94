// The parser: turns a text into an expression tree with its own symbol table, and makes
// every new node that later stages need.
#pragma once

#include "zelvar/engine/expression.h"
#include "zelvar/engine/math_parser.h"
#include "zelvar/engine/token_info.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CCalculator;

// Typed texts that nest deeper than this (brackets, function arguments, signs on signs)
// are refused as a syntax error; real formulas stay far below. Chains of operators of
// one rank do not nest, so a sum of any length is accepted. The texts the engine writes
// itself (the slopes) nest as deeply as the formula's chains are long, and are not bound.
inline constexpr int MaxExpressionDepth = 400;
inline constexpr int NoNestingLimit = -1;

class CExpressionEvaluator {
public:
    CExpressionEvaluator();
    ~CExpressionEvaluator();
    CExpressionEvaluator(const CExpressionEvaluator&) = delete;
    CExpressionEvaluator& operator=(const CExpressionEvaluator&) = delete;

    int AddToken(std::string_view name, int cls, int id, int precedence, int category);
    int AddInternalToken(std::string_view display, std::string_view key, int cls, int id, int precedence, int category);
    int RemoveToken(std::string_view name);
    const CTokenInfo* FindToken(std::string_view text) const;
    const CTokenInfo* FindTokenExact(std::string_view text) const;

    void Parse(std::string_view text, CMathFunction* owner, int nestingLimit = MaxExpressionDepth);
    // Hands over the tree of the last successful parse.
    ExpressionPtr TakeRoot() { return std::move(m_pRoot); }
    ExpressionPtr CreateNode(std::string_view text, int level, CMathFunction* owner);
    // The node of a symbol's family, bound to this evaluator and the owner.
    ExpressionPtr MakeNode(const CTokenInfo* symbol, CMathFunction* owner);
    int SyntaxRule(int previous, int next) const { return m_syntax[previous][next]; }

    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using SymbolMap = std::unordered_map<std::string, std::unique_ptr<CTokenInfo>, TextHash, std::equal_to<>>;

    SymbolMap m_symbols;
    std::vector<ExpressionPtr> m_nodes; // the flat node list of the parse in progress
    int m_syntax[8][8];
    CCalculator* m_pCalculator = nullptr;
    CMathParser m_parser;
    std::string m_strNormalized;
    ExpressionPtr m_pRoot;
    int m_nError = ParseEmpty;
    std::vector<std::string> m_workTokens;

private:
    int MergeNumbers();
    int CheckSyntax();
    int BuildNodeList(CMathFunction* owner, int nestingLimit);
    void RaiseUnaryMinusLevels();
    int BuildTree(int nestingLimit);
    const CTokenInfo* ZeroSymbol() const;

    // Lower-cased key -> first symbol with that key, for lookups that ignore case.
    std::unordered_map<std::string, const CTokenInfo*, TextHash, std::equal_to<>> m_folded;
};
