#include "zelvar/engine/expression_evaluator.h"

#include "zelvar/engine/calculator.h"
#include "zelvar/engine/expression_nodes.h"
#include "zelvar/engine/format_number.h"
#include "zelvar/engine/tree_utilities.h"
#include "zelvar/engine/walk_stack.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Folded(std::string_view text)
{
    std::string out(text);
    for (char& c : out) // ASCII only, whatever the user's locale
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Rows: class of the previous symbol (7 at the start); columns: class of the next (7 at
// the end). 0 accept, 1 syntax error, 2 only "-" (as the internal minus), 3 insert "*".
constexpr int SyntaxTable[8][8] = {
    {0, 1, 0, 0, 0, 0, 2, 1}, {3, 0, 3, 3, 3, 3, 0, 0}, {3, 0, 3, 3, 3, 3, 0, 0}, {3, 0, 3, 3, 3, 3, 0, 0},
    {3, 0, 3, 3, 3, 3, 0, 0}, {0, 1, 0, 0, 0, 0, 2, 1}, {0, 1, 0, 0, 0, 0, 2, 1}, {0, 1, 0, 0, 0, 0, 2, 0},
};

struct StandardSymbol {
    const char* key;
    int cls, id, precedence, category;
};

// The symbols every evaluator starts with, in table order; "minus" is not typed.
constexpr StandardSymbol StandardSymbols[] = {
    {"(", 0, 0, 0, 8}, {")", 1, 0, 0, 8}, {"0", 3, 3, 1, 0}, {"1", 3, 3, 1, 0},  {"2", 3, 3, 1, 0},
    {"3", 3, 3, 1, 0}, {"4", 3, 3, 1, 0}, {"5", 3, 3, 1, 0}, {"6", 3, 3, 1, 0},  {"7", 3, 3, 1, 0},
    {"8", 3, 3, 1, 0}, {"9", 3, 3, 1, 0}, {".", 3, 4, 1, 0}, {"pi", 4, 1, 1, 1}, {"e", 4, 2, 1, 1},
#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value) \
    {key, ClassOperator, Id##Name, precedence, CategoryOperator},
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value) {key, ClassFunction, Id##Name, 7, category},
#include "zelvar/engine/node_kinds.def"
};

bool IsReducible(const CExpression& node) { return node.IsFunction() || node.IsOperator(); }

// A finished tree has every function with its argument and every operator with both
// operands; anything else came from input the syntax table let through oddly.
bool IsComplete(const CExpression* root)
{
    std::vector<const CExpression*> pending{root};
    while (!pending.empty()) {
        const CExpression* node = pending.back();
        pending.pop_back();
        if (node->IsFunction() && (!node->m_pLeft || node->m_pRight))
            return false;
        if (node->IsOperator() && (!node->m_pLeft || !node->m_pRight))
            return false;
        if (!IsReducible(*node) && (node->m_pLeft || node->m_pRight))
            return false;
        if (node->m_pLeft)
            pending.push_back(node->m_pLeft.get());
        if (node->m_pRight)
            pending.push_back(node->m_pRight.get());
    }
    return true;
}

} // namespace

CExpressionEvaluator::CExpressionEvaluator()
{
    m_symbols.reserve(128);
    m_parser.m_bCaseSensitive = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            m_syntax[r][c] = SyntaxTable[r][c];
    for (const StandardSymbol& s : StandardSymbols) {
        if (s.id == IdMinus) // the internal minus: in the table only, under its own display
            AddInternalToken(InternalMinusDisplay, s.key, s.cls, s.id, s.precedence, s.category);
        else
            AddToken(s.key, s.cls, s.id, s.precedence, s.category);
    }
}

CExpressionEvaluator::~CExpressionEvaluator() = default;

int CExpressionEvaluator::AddToken(std::string_view name, int cls, int id, int precedence, int category)
{
    if (AddInternalToken(name, name, cls, id, precedence, category) < 0)
        return -1;
    m_parser.m_vocabulary.emplace_back(name);
    return 1;
}

int CExpressionEvaluator::AddInternalToken(std::string_view display, std::string_view key, int cls, int id,
                                           int precedence, int category)
{
    if (m_symbols.find(key) != m_symbols.end())
        return -1;
    auto symbol = std::make_unique<CTokenInfo>();
    symbol->m_strDisplay.assign(display);
    symbol->m_strKey.assign(key);
    symbol->m_nClass = cls;
    symbol->m_nId = id;
    symbol->m_nPrecedence = precedence;
    symbol->m_nCategory = category;
    m_folded.emplace(Folded(key), symbol.get()); // keeps the first of keys equal but for case
    m_symbols.emplace(std::string(key), std::move(symbol));
    return 1;
}

int CExpressionEvaluator::RemoveToken(std::string_view name)
{
    const CTokenInfo* symbol = FindToken(name);
    if (!symbol)
        return -1;
    const std::string key = symbol->m_strKey;
    auto folded = m_folded.find(Folded(key));
    if (folded != m_folded.end() && folded->second == symbol) {
        m_folded.erase(folded);
        for (const auto& [otherKey, other] : m_symbols) // another key may now stand for the folded text
            if (other.get() != symbol && Folded(otherKey) == Folded(key)) {
                m_folded.emplace(Folded(key), other.get());
                break;
            }
    }
    m_symbols.erase(m_symbols.find(key));
    auto& words = m_parser.m_vocabulary;
    auto word = std::find(words.begin(), words.end(), name);
    int result = 0;
    if (word != words.end()) {
        words.erase(word);
        result = 1;
    }
    m_parser.SortVocabulary();
    return result;
}

const CTokenInfo* CExpressionEvaluator::FindTokenExact(std::string_view text) const
{
    auto it = m_symbols.find(text);
    return it == m_symbols.end() ? nullptr : it->second.get();
}

const CTokenInfo* CExpressionEvaluator::FindToken(std::string_view text) const
{
    if (const CTokenInfo* exact = FindTokenExact(text))
        return exact;
    auto it = m_folded.find(Folded(text));
    return it == m_folded.end() ? nullptr : it->second;
}

const CTokenInfo* CExpressionEvaluator::ZeroSymbol() const { return FindTokenExact("0"); }

ExpressionPtr CExpressionEvaluator::MakeNode(const CTokenInfo* symbol, CMathFunction* owner)
{
    ExpressionPtr node;
    CCalculator* calc = m_pCalculator;
    static double unbound = 0; // only before a calculator adopts the evaluator
    double* x = calc ? &calc->m_dX : &unbound;
    double* y = calc ? &calc->m_dY : &unbound;
    double* z = calc ? &calc->m_dZ : &unbound;
    switch (symbol->m_nCategory) {
    case CategoryNumber: node = std::make_unique<CNumericExpression>(); break;
    case CategoryConstant: node = std::make_unique<CConstantExpression>(symbol->m_nId); break;
    case CategoryOperator:
        switch (symbol->m_nId) {
#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value) \
    case Id##Name:                                               \
        node = std::make_unique<Class>();                        \
        break;
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value)
#include "zelvar/engine/node_kinds.def"
        default: return nullptr;
        }
        break;
    case CategoryTrigonometric:
    case CategoryHyperbolic:
    case CategoryOtherFunction:
        switch (symbol->m_nId) {
#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value)
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value) \
    case Id##Name:                                             \
        node = std::make_unique<Class>();                      \
        break;
#include "zelvar/engine/node_kinds.def"
        default: return nullptr;
        }
        break;
    case CategoryVariable:
        switch (symbol->m_nId) {
        case IdX: node = std::make_unique<CVariableExpression>(x); break;
        case IdY: node = std::make_unique<CVariableExpression>(y); break;
        case IdZ: node = std::make_unique<CVariableExpression>(z); break;
        case IdR: node = std::make_unique<CRadiusVariableExpression>(x, y, z); break;
        case IdTheta: node = std::make_unique<CThetaVariableExpression>(x, y, z); break;
        case IdPhi: node = std::make_unique<CPhiVariableExpression>(x, y, z); break;
        default: return nullptr;
        }
        break;
    case CategoryFunctionRef:
        node = std::make_unique<CFunctionExpression>(calc ? calc->FindFunction(symbol->m_strDisplay) : nullptr);
        break;
    default: return nullptr;
    }
    node->m_pToken = symbol;
    node->m_pEvaluator = this;
    node->m_pOwner = owner;
    return node;
}

ExpressionPtr CExpressionEvaluator::CreateNode(std::string_view text, int level, CMathFunction* owner)
{
    const CTokenInfo* symbol = FindTokenExact(text);
    if (!symbol)
        symbol = ZeroSymbol();
    if (symbol->m_nCategory == CategoryParenthesis)
        return nullptr;
    ExpressionPtr node = MakeNode(symbol, owner);
    if (!node)
        return nullptr;
    if (symbol->m_nCategory == CategoryNumber)
        node->SetLiteral(text);
    node->m_nLevel = level;
    return node;
}

void CExpressionEvaluator::Parse(std::string_view text, CMathFunction* owner, int nestingLimit)
{
    m_strNormalized.clear();
    m_pRoot.reset(); // a tree that nobody took is still ours to delete
    m_nodes.clear();
    m_workTokens.clear();

    m_parser.SetText(text);
    if (m_parser.m_bError)
        m_nError = ParseUnknownSymbol;
    else if (m_parser.m_tokens.empty())
        m_nError = ParseEmpty;
    else if (int code = MergeNumbers())
        m_nError = code;
    else if ((code = CheckSyntax()))
        m_nError = code;
    else if ((code = BuildNodeList(owner, nestingLimit)))
        m_nError = code;
    else
        m_nError = BuildTree(nestingLimit);

    if (m_nError != ParseOk) {
        m_nodes.clear();
        m_pRoot.reset();
    }
}

int CExpressionEvaluator::MergeNumbers()
{
    const auto& words = m_parser.m_tokens;
    bool previousWasNumber = false;
    int points = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const CTokenInfo* symbol = FindToken(words[i]);
        if (!symbol)
            return ParseUnknownSymbol;
        const bool number = symbol->m_nClass == ClassNumber;
        if (number && previousWasNumber)
            m_workTokens.back() += symbol->m_strKey;
        else
            m_workTokens.push_back(symbol->m_strKey);
        previousWasNumber = number;
        if (!number) {
            points = 0;
            continue;
        }
        if (symbol->m_nId == IdPoint && ++points > 1)
            return ParseBadNumber;
        const CTokenInfo* next = i + 1 < words.size() ? FindToken(words[i + 1]) : nullptr;
        if (next && next->m_nClass == ClassNumber)
            continue;
        double value;
        if (!ReadNumber(m_workTokens.back(), value))
            return ParseBadNumber;
        points = 0;
    }
    return ParseOk;
}

int CExpressionEvaluator::CheckSyntax()
{
    int previous = ClassEnd;
    int result = ParseOk;
    // Once a "*" must go in, the list is written afresh rather than inserted into, so
    // that a text of many implied products is still checked in one pass.
    std::vector<std::string> checked;
    bool rewritten = false;
    for (size_t i = 0; i < m_workTokens.size(); ++i) {
        std::string& text = m_workTokens[i];
        const CTokenInfo* symbol = FindToken(text);
        if (!symbol)
            symbol = ZeroSymbol();
        const int cls = symbol->m_nClass;
        if (cls == ClassNumber) {
            double value = 0;
            ReadNumber(text, value);
            // The normalised text shows the number with 15 digits; the node keeps a literal
            // of the same value that the parser reads back ("1E16", not "1E+16").
            std::string shown = FormatNumber(value, 15);
            if (!shown.empty() && shown.back() == '.')
                shown.pop_back();
            m_strNormalized += shown;
            text = FormatLiteral(value);
        } else {
            m_strNormalized += symbol->m_strDisplay;
        }
        switch (SyntaxRule(previous, cls)) {
        case 1: result = ParseSyntax; break;
        case 2:
            if (symbol->m_nId == IdSubtract)
                text = "minus";
            else
                result = ParseSyntax;
            break;
        case 3:
            if (!rewritten) {
                checked.reserve(m_workTokens.size() * 2);
                for (size_t j = 0; j < i; ++j)
                    checked.push_back(std::move(m_workTokens[j]));
                rewritten = true;
            }
            checked.emplace_back("*");
            break;
        default: break;
        }
        if (rewritten)
            checked.push_back(std::move(text));
        previous = cls;
    }
    if (rewritten)
        m_workTokens.swap(checked);
    if (SyntaxRule(previous, ClassEnd) == 1)
        result = ParseSyntax;
    return result;
}

int CExpressionEvaluator::BuildNodeList(CMathFunction* owner, int nestingLimit)
{
    int level = 0;
    bool error = false;
    const CTokenInfo* zero = ZeroSymbol();
    // One token into the node list: its symbol, or null when brackets nest past the limit.
    auto add = [&](const std::string& text) -> const CTokenInfo* {
        const CTokenInfo* symbol = FindTokenExact(text);
        if (!symbol)
            symbol = zero;
        if (symbol->m_nClass == ClassOpen)
            return ++level <= nestingLimit || nestingLimit == NoNestingLimit ? symbol : nullptr;
        if (symbol->m_nClass == ClassClose) {
            if (--level < 0)
                error = true;
            return symbol;
        }
        ExpressionPtr node = MakeNode(symbol, owner);
        if (!node)
            return symbol;
        if (symbol->m_nCategory == CategoryNumber)
            node->SetLiteral(text);
        node->m_nLevel = level;
        m_nodes.push_back(std::move(node));
        return symbol;
    };
    // The tokens with the expansions of the minus put in, written once the first one is.
    std::vector<std::string> texts;
    bool rewritten = false;
    for (size_t i = 0; i < m_workTokens.size(); ++i) {
        const CTokenInfo* symbol = add(m_workTokens[i]);
        if (!symbol)
            return ParseSyntax;
        const bool minus = symbol->m_nId == IdMinus && symbol->m_nClass == ClassFunction;
        const CTokenInfo* next = minus && i + 1 < m_workTokens.size() ? FindTokenExact(m_workTokens[i + 1]) : nullptr;
        if (minus && i + 1 < m_workTokens.size() && !next)
            next = zero;
        const bool expand = next && next->m_nClass != ClassNumber && next->m_nClass != ClassFunction;
        if (expand && !rewritten) {
            texts.reserve(m_workTokens.size() * 2);
            for (size_t j = 0; j < i; ++j)
                texts.push_back(std::move(m_workTokens[j]));
            rewritten = true;
        }
        if (rewritten)
            texts.push_back(std::move(m_workTokens[i]));
        if (expand) {
            // -u reads as -(1*u), so that -x^2 is -(x^2) and -x*y is (-1*x)*y.
            m_nodes.back()->m_bExpanded = 1;
            add("1");
            add("*");
            texts.emplace_back("1");
            texts.emplace_back("*");
        }
    }
    if (rewritten)
        m_workTokens.swap(texts);
    if (error || level != 0)
        return ParseParentheses;
    RaiseUnaryMinusLevels();
    return ParseOk;
}

void CExpressionEvaluator::RaiseUnaryMinusLevels()
{
    for (size_t m = 0; m < m_nodes.size(); ++m) {
        if (!m_nodes[m]->m_bExpanded)
            continue;
        const int base = m_nodes[m]->m_nLevel;
        size_t k = m;
        for (; k < m_nodes.size() && k <= m + 3; ++k)
            ++m_nodes[k]->m_nLevel;
        for (; k < m_nodes.size(); ++k) {
            CExpression& node = *m_nodes[k];
            const int cls = node.Class();
            const bool operand = cls == ClassName || cls == ClassNumber || cls == ClassConstant ||
                                 cls == ClassFunction || node.IsOperatorId(IdPower);
            if (node.m_nLevel > base || (node.m_nLevel == base && operand))
                ++node.m_nLevel;
            else
                break;
        }
    }
}

int CExpressionEvaluator::BuildTree(int nestingLimit)
{
    // The list is reduced priority by priority, highest first. Each priority's nodes are
    // visited once, in list order, over links between the nodes still in the list, so a
    // long or deeply bracketed text costs no more than sorting its nodes.
    const size_t count = m_nodes.size();
    if (count == 0)
        return ParseSyntax;
    constexpr size_t None = static_cast<size_t>(-1);
    struct Link {
        size_t prev, next;
        CExpression* node; // stays valid while the node moves from the list into the tree
        bool inList;
    };
    struct Reducible {
        int first;     // priority
        size_t second; // position
    };
    WalkStack<Link, 64> links; // used as a small array: one entry per position
    WalkStack<Reducible, 32> reducible;
    for (size_t i = 0; i < count; ++i) {
        links.push({i == 0 ? None : i - 1, i + 1 < count ? i + 1 : None, m_nodes[i].get(), true});
        if (IsReducible(*links[i].node))
            reducible.push({links[i].node->Priority(), i});
    }
    std::sort(reducible.begin(), reducible.end(), [](const Reducible& a, const Reducible& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    auto unlink = [&](size_t i) {
        Link& link = links[i];
        link.inList = false;
        if (link.prev != None)
            links[link.prev].next = link.next;
        if (link.next != None)
            links[link.next].prev = link.prev;
    };
    // Node j, which the list owns, becomes a child of node i.
    auto adopt = [&](size_t i, size_t j, ExpressionPtr& side) {
        links[j].node->m_pParent = links[i].node;
        side = std::move(m_nodes[j]);
    };
    size_t live = count;
    WalkStack<size_t, 32> consumed;
    for (size_t group = 0; live > 1;) {
        if (group == reducible.size())
            return ParseSyntax; // nothing left to reduce: the text cannot form one tree
        const int bound = reducible[group].first;
        size_t end = group;
        while (end < reducible.size() && reducible[end].first == bound)
            ++end;
        // Functions and operators never share a priority, so a pass is of one kind.
        // A function takes the next node as its argument; that node leaves the list only
        // when the pass ends, so a chain like sin cos x reduces in one pass.
        consumed.clear();
        for (size_t g = group; g < end; ++g) {
            const size_t i = reducible[g].second;
            CExpression& n = *links[i].node;
            if (!links[i].inList || !n.IsFunction() || n.m_pLeft || links[i].next == None)
                continue;
            const size_t j = links[i].next;
            links[j].node->m_bConsumed = 1;
            adopt(i, j, n.m_pLeft);
            consumed.push(j);
        }
        for (size_t j : consumed)
            unlink(j);
        live -= consumed.size();
        // An operator takes the node before it and the node after it, which may be an
        // operator of the same priority reduced just before: equal priorities group left.
        for (size_t g = group; g < end; ++g) {
            const size_t i = reducible[g].second;
            CExpression& n = *links[i].node;
            if (!links[i].inList || !n.IsOperator() || n.m_pLeft || links[i].prev == None || links[i].next == None)
                continue;
            const size_t l = links[i].prev, r = links[i].next;
            adopt(i, l, n.m_pLeft);
            adopt(i, r, n.m_pRight);
            unlink(l);
            unlink(r);
            live -= 2;
        }
        group = end;
    }
    size_t first = 0;
    while (!links[first].inList)
        ++first;
    m_pRoot = std::move(m_nodes[first]);
    m_nodes.clear();
    if (!IsComplete(m_pRoot.get()))
        return ParseSyntax;
    if (nestingLimit != NoNestingLimit && NestingDepth(m_pRoot.get()) > nestingLimit)
        return ParseSyntax;
    return ParseOk;
}
