#include "zelvar/engine/expression.h"

#include "zelvar/engine/calculator.h"
#include "zelvar/engine/expression_evaluator.h"
#include "zelvar/engine/format_number.h"
#include "zelvar/engine/token_info.h"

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
    if (!m_pToken) {
        if (m_pLeft)  // the guard: its child stands for it
            m_pLeft->AppendText(out, mode);
        return;
    }
    if (IsFunction()) {
        out += Display();
        ChildToString(out, m_pLeft.get(), mode);
    } else if (IsOperator()) {
        ChildToString(out, m_pLeft.get(), mode);
        out += Display();
        ChildToString(out, m_pRight.get(), mode);
    } else if (IsNumber()) {
        if (mode == 1) {
            const int digits = m_pEvaluator && m_pEvaluator->m_pCalculator ? m_pEvaluator->m_pCalculator->m_nDigits : 5;
            out += FormatNumber(m_dValue, digits);
        } else {
            out += m_strLiteral;
        }
    } else {
        out += Display();
    }
}

void CExpression::ChildToString(std::string& out, const CExpression* child, int mode) const
{
    if (!child)
        return;
    // "E" groups to the left, so a literal with its own exponent right of it needs brackets too.
    const bool exponentRight = IsOperatorId(IdExponent) && child == m_pRight.get() &&
                               child->m_strLiteral.find('E') != std::string::npos;
    const bool bracket = child->m_nLevel > m_nLevel ||
                         (mode == 0 && IsCompoundLiteral(*child) && (IsFunction() || exponentRight));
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

int CExpression::Priority() const
{
    return (m_pToken ? m_pToken->m_nPrecedence : 0) + 10 * m_nLevel;
}

ExpressionPtr CExpression::ReplaceChild(CExpression* old, ExpressionPtr repl)
{
    ExpressionPtr* slot = nullptr;
    if (m_pLeft.get() == old)
        slot = &m_pLeft;
    else if (m_pRight.get() == old)
        slot = &m_pRight;
    if (!slot)
        return repl;  // not a child: nothing changes, the caller keeps what it offered
    if (repl)
        repl->m_pParent = this;
    std::swap(*slot, repl);
    if (repl)
        repl->m_pParent = nullptr;
    return repl;
}

ExpressionPtr CExpression::Clone() const
{
    ExpressionPtr copy = CopyNode();
    copy->m_pToken = m_pToken;
    copy->m_pEvaluator = m_pEvaluator;
    copy->m_pOwner = m_pOwner;
    copy->m_nLevel = m_nLevel;
    if (IsNumber())
        copy->SetLiteral(m_strLiteral);
    if (m_pLeft) {
        copy->m_pLeft = m_pLeft->Clone();
        copy->m_pLeft->m_pParent = copy.get();
    }
    if (m_pRight) {
        copy->m_pRight = m_pRight->Clone();
        copy->m_pRight->m_pParent = copy.get();
    }
    return copy;
}
