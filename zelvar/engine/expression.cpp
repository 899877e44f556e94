#include "zelvar/engine/expression.h"

#include "zelvar/engine/calculator.h"
#include "zelvar/engine/expression_evaluator.h"
#include "zelvar/engine/format_number.h"
#include "zelvar/engine/token_info.h"
#include "zelvar/engine/walk_stack.h"

#include <vector>

int EvaluationFaulted = 0;
int RecursionDetected = 0;

namespace {
const std::string NoText;

bool HasGrandchildren(const CExpression& node)
{
    for (const CExpression* child : {node.m_pLeft.get(), node.m_pRight.get()})
        if (child && (child->m_pLeft || child->m_pRight))
            return true;
    return false;
}

// A literal that is more than digits and a point ("1E16", "-3") reads back as several
// symbols, so as the argument of a function it needs brackets to stay one operand.
bool IsCompoundLiteral(const CExpression& node)
{
    if (!node.IsNumber() || node.m_pLeft)
        return false;
    for (char c : node.m_strLiteral)
        if ((c < '0' || c > '9') && c != '.')
            return true;
    return false;
}
} // namespace

CExpression::~CExpression()
{
    // Taken apart without recursion, so that even a degenerate chain cannot exhaust the
    // stack; the common shallow case needs no extra storage.
    if (!HasGrandchildren(*this))
        return;
    std::vector<ExpressionPtr> pending;
    if (m_pLeft)
        pending.push_back(std::move(m_pLeft));
    if (m_pRight)
        pending.push_back(std::move(m_pRight));
    while (!pending.empty()) {
        ExpressionPtr node = std::move(pending.back());
        pending.pop_back();
        if (node->m_pLeft)
            pending.push_back(std::move(node->m_pLeft));
        if (node->m_pRight)
            pending.push_back(std::move(node->m_pRight));
    }
}

const std::string& CExpression::Display() const { return m_pToken ? m_pToken->m_strDisplay : NoText; }
const std::string& CExpression::Key() const { return m_pToken ? m_pToken->m_strKey : NoText; }

std::string CExpression::ToString(int mode) const
{
    std::string out;
    AppendText(out, mode);
    return out;
}

void CExpression::AppendText(std::string& out, int mode) const
{
    // Left operands and arguments are printed at once; what follows them (an operator's
    // symbol and right operand, a closing bracket) waits on the stack.
    struct Step {
        const CExpression* node;   // null: write the text below
        const CExpression* parent; // for the bracket rule; null at the top
        const std::string* text;
    };
    static const std::string Close = ")";
    WalkStack<Step> pending;
    const CExpression* node = this;
    const CExpression* parent = nullptr;
    for (;;) {
        while (node) {
            if (parent && parent->NeedsBrackets(*node, mode)) {
                out += '(';
                pending.push({nullptr, nullptr, &Close});
            }
            parent = node;
            if (!node->m_pToken) {
                parent = nullptr; // the guard: its child stands for it
                node = node->m_pLeft.get();
            } else if (node->IsFunction()) {
                out += node->Display();
                node = node->m_pLeft.get();
            } else if (node->IsOperator()) {
                if (node->m_pRight)
                    pending.push({node->m_pRight.get(), node, nullptr});
                pending.push({nullptr, nullptr, &node->Display()});
                node = node->m_pLeft.get();
            } else {
                if (node->IsNumber() && mode == 1) {
                    const int digits = node->m_pEvaluator && node->m_pEvaluator->m_pCalculator
                                           ? node->m_pEvaluator->m_pCalculator->m_nDigits
                                           : 5;
                    out += FormatNumber(node->m_dValue, digits);
                } else {
                    out += node->IsNumber() ? node->m_strLiteral : node->Display();
                }
                node = nullptr;
            }
        }
        if (pending.empty())
            return;
        const Step step = pending.pop();
        if (step.node) {
            node = step.node;
            parent = step.parent;
        } else {
            out += *step.text;
        }
    }
}

bool CExpression::NeedsBrackets(const CExpression& child, int mode) const
{
    // "E" groups to the left, so a literal with its own exponent right of it needs brackets too.
    const bool exponentRight = IsOperatorId(IdExponent) && &child == m_pRight.get() &&
                               child.m_strLiteral.find('E') != std::string::npos;
    return child.m_nLevel > m_nLevel || (mode == 0 && IsCompoundLiteral(child) && (IsFunction() || exponentRight));
}

void CExpression::ChildToString(std::string& out, const CExpression* child, int mode) const
{
    if (!child)
        return;
    const bool bracket = NeedsBrackets(*child, mode);
    if (bracket)
        out += '(';
    child->AppendText(out, mode);
    if (bracket)
        out += ')';
}

void CExpression::SetLiteral(std::string_view text)
{
    m_strLiteral.assign(text);
    m_dValue = LiteralValue(text);
}

int CExpression::Priority() const { return (m_pToken ? m_pToken->m_nPrecedence : 0) + 10 * m_nLevel; }

ExpressionPtr CExpression::ReplaceChild(CExpression* old, ExpressionPtr repl)
{
    ExpressionPtr* slot = nullptr;
    if (m_pLeft.get() == old)
        slot = &m_pLeft;
    else if (m_pRight.get() == old)
        slot = &m_pRight;
    if (!slot)
        return repl; // not a child: nothing changes, the caller keeps what it offered
    if (repl)
        repl->m_pParent = this;
    std::swap(*slot, repl);
    if (repl)
        repl->m_pParent = nullptr;
    return repl;
}

ExpressionPtr CExpression::Clone() const
{
    // The copy of each node is hung where its original hangs in the copy of its parent.
    struct Step {
        const CExpression* from;
        CExpression* parent;
        ExpressionPtr* slot;
    };
    ExpressionPtr root;
    WalkStack<Step> pending;
    pending.push({this, nullptr, &root});
    while (!pending.empty()) {
        const Step step = pending.pop();
        const CExpression& from = *step.from;
        ExpressionPtr copy = from.CopyNode();
        copy->m_pToken = from.m_pToken;
        copy->m_pEvaluator = from.m_pEvaluator;
        copy->m_pOwner = from.m_pOwner;
        copy->m_nLevel = from.m_nLevel;
        copy->m_pParent = step.parent;
        if (from.IsNumber())
            copy->SetLiteral(from.m_strLiteral);
        CExpression* made = copy.get();
        *step.slot = std::move(copy);
        if (from.m_pRight)
            pending.push({from.m_pRight.get(), made, &made->m_pRight});
        if (from.m_pLeft)
            pending.push({from.m_pLeft.get(), made, &made->m_pLeft});
    }
    return root;
}
