// Every derivative rule of the tree, one per node class. A null tree means zero; the
// differentiated tree is never changed, and new nodes come from its own evaluator.
#include "zelvar/engine/expression_evaluator.h"
#include "zelvar/engine/expression_nodes.h"
#include "zelvar/engine/format_number.h"
#include "zelvar/engine/math_function.h"
#include "zelvar/engine/tree_utilities.h"
#include "zelvar/engine/walk_stack.h"

#include <cmath>
#include <vector>

namespace {

// Makes the nodes of one rule with the differentiated node's evaluator, level and owner.
class Builder {
public:
    explicit Builder(const CExpression& from) : m_from(from) {}

    ExpressionPtr Node(std::string_view text) const
    {
        // CreateNode looks the text up exactly. Operators and functions go by their symbol key, so
        // "minus" is the one-argument sign and "-" the subtraction. Text that is no symbol, such
        // as "10" or "10.0", becomes a number with that text as its literal. The differentiated
        // node must have an evaluator, since the pointer is used unchecked.
        return m_from.m_pEvaluator->CreateNode(text, m_from.m_nLevel, m_from.m_pOwner);
    }
    // Takes over both operands, which must not be null because their parent links are set at once.
    // A rule therefore has to sort out zero derivatives before it calls this.
    ExpressionPtr Op(std::string_view symbol, ExpressionPtr left, ExpressionPtr right) const
    {
        ExpressionPtr node = Node(symbol);
        left->m_pParent = node.get();
        right->m_pParent = node.get();
        node->m_pLeft = std::move(left);
        node->m_pRight = std::move(right);
        return node;
    }
    ExpressionPtr Fn(std::string_view symbol, ExpressionPtr argument) const
    {
        ExpressionPtr node = Node(symbol);
        argument->m_pParent = node.get();
        node->m_pLeft = std::move(argument);
        return node;
    }
    // Operands still belong to the tree being differentiated, so a rule clones them into its
    // result. Only du and dv, which the rule owns, may be moved in.
    ExpressionPtr Copy(const ExpressionPtr& node) const { return node->Clone(); }

    // Multiplies by d(u), leaving the factor out when u is the variable itself or d(u)
    // is the plain number 1.
    ExpressionPtr TimesUnit(const CExpression& u, ExpressionPtr du, ExpressionPtr factor,
                            std::string_view variable) const
    {
        // du must not be null here. When the factor alone is returned, du is simply dropped:
        // sin(x) gives cos(x) rather than 1*cos(x), while sin(2*x) gives 2*cos(2*x).
        if (IsUnit(u, *du, variable))
            return factor;
        return Op("*", std::move(du), std::move(factor));
    }
    // The same with the factor on the right (u * v').
    ExpressionPtr UnitTimes(const CExpression& v, ExpressionPtr factor, ExpressionPtr dv,
                            std::string_view variable) const
    {
        if (IsUnit(v, *dv, variable))
            return factor;
        return Op("*", std::move(factor), std::move(dv));
    }

    static bool IsUnit(const CExpression& u, const CExpression& du, std::string_view variable)
    {
        // The key is "1" only for a number whose text is exactly "1". Any longer literal, "1.0"
        // included, carries the symbol of "0" and keeps its factor, which costs a multiplication
        // but leaves the value alone.
        return (u.m_pToken && !u.IsNumber() && u.Display() == variable) || (du.IsNumber() && du.Key() == "1");
    }

private:
    const CExpression& m_from;
};

// Adds two terms of which either may be null for zero. With both null the result is null too, so
// the zero passes on up the tree without a node being made for it.
ExpressionPtr Sum(const Builder& b, ExpressionPtr a, ExpressionPtr c)
{
    if (!a)
        return c;
    if (!c)
        return a;
    return b.Op("+", std::move(a), std::move(c));
}

ExpressionPtr Square(const Builder& b, ExpressionPtr u) { return b.Op("^", std::move(u), b.Node("2")); }

} // namespace

ExpressionPtr CExpression::Derivative(std::string_view variable) const
{
    // The operands' derivatives first, then the node's rule on them, with an explicit
    // stack: a chain of any length differentiates without deep recursion.
    struct Step {
        const CExpression* node;
        bool expanded;
    };
    WalkStack<Step> pending;
    std::vector<ExpressionPtr> done; // derivatives of finished nodes, in the order finished
    done.reserve(32);
    MarkNumericOnly(this); // read by the rules for the operands they were given
    pending.push({this, false});
    while (!pending.empty()) {
        // The reference is not used after the pushes below, which may change the stack's storage.
        // The node pointer is copied out and the flag set before them.
        Step& step = pending.top();
        const CExpression* node = step.node;
        if (!step.expanded && (node->m_pLeft || node->m_pRight)) {
            step.expanded = true;
            // The right operand goes on first so that the left one is finished first. This fixes
            // the order in which the results are taken back from done.
            if (node->m_pRight)
                pending.push({node->m_pRight.get(), false});
            if (node->m_pLeft)
                pending.push({node->m_pLeft.get(), false});
            continue;
        }
        pending.pop();
        ExpressionPtr du, dv;
        // Results come off in reverse, right before left. For x*2 done holds 1 and then null, so
        // dv is null and du is 1. A zero derivative is pushed as a null entry as well, otherwise
        // the entries would no longer match the operands.
        if (node->m_pRight) {
            dv = std::move(done.back());
            done.pop_back();
        }
        if (node->m_pLeft) {
            du = std::move(done.back());
            done.pop_back();
        }
        done.push_back(node->DerivativeRule(variable, std::move(du), std::move(dv)));
    }
    // Each node takes one entry per operand and leaves one, so a single entry remains here, the
    // root's. It may be null.
    return std::move(done.back());
}

ExpressionPtr CNumericExpression::DerivativeRule(std::string_view, ExpressionPtr, ExpressionPtr) const
{
    return nullptr;
}
ExpressionPtr CConstantExpression::DerivativeRule(std::string_view, ExpressionPtr, ExpressionPtr) const
{
    return nullptr;
}

ExpressionPtr CVariableExpression::DerivativeRule(std::string_view variable, ExpressionPtr, ExpressionPtr) const
{
    return Display() == variable ? Builder(*this).Node("1") : nullptr;
}

ExpressionPtr CCoordinateExpression::DerivativeRule(std::string_view variable, ExpressionPtr, ExpressionPtr) const
{
    // The coordinate counts as a variable of its own: it gives 1 for its own name and null for any
    // other, x, y and z included.
    return Display() == variable ? Builder(*this).Node("1") : nullptr;
}

ExpressionPtr CFunctionExpression::DerivativeRule(std::string_view variable, ExpressionPtr, ExpressionPtr) const
{
    // A reference without a function or a tree counts as zero.
    if (!m_pFunction || !m_pFunction->m_pTree)
        return nullptr;
    // This starts a separate walk over the other function's tree, so the call depth grows with the
    // chain of references, not with the size of a tree. The virtual call lets a guard node at that
    // tree's root stop a cycle.
    return m_pFunction->m_pTree->Derivative(variable);
}

ExpressionPtr CTopLevelExpression::Derivative(std::string_view variable) const
{
    if (!m_pLeft || m_bDeriving)
        return nullptr; // a function that reaches itself has no derivative to offer
    // Set for the whole walk below, because a reference inside the tree can lead back to this
    // node. The inner call then returns null, which the rules read as zero, so a function f
    // defined as x + f yields 1.
    m_bDeriving = 1;
    ExpressionPtr result = m_pLeft->Derivative(variable);
    m_bDeriving = 0;
    return result;
}

ExpressionPtr CTopLevelExpression::DerivativeRule(std::string_view, ExpressionPtr du, ExpressionPtr) const
{
    return du;
}

// Shared signature of the rules below. The walk sets du only for a node that has a left child, so
// once a one-argument rule has found du not null it can copy m_pLeft without a further check.
#define ZELVAR_DERIVATIVE(Name)                                                                                       \
    ExpressionPtr Name::DerivativeRule([[maybe_unused]] std::string_view variable, [[maybe_unused]] ExpressionPtr du, \
                                       [[maybe_unused]] ExpressionPtr dv) const

ZELVAR_DERIVATIVE(CSinExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.TimesUnit(*m_pLeft, std::move(du), b.Fn("cos", b.Copy(m_pLeft)), variable);
}

ZELVAR_DERIVATIVE(CCosExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    // The sign goes around the whole product: cos(2*x) gives minus(2*sin(2*x)).
    return b.Fn("minus", b.TimesUnit(*m_pLeft, std::move(du), b.Fn("sin", b.Copy(m_pLeft)), variable));
}

ZELVAR_DERIVATIVE(CTanExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    // In the quotient rules du stays even when it is 1, since it is the numerator: tan(x) gives
    // 1/cos(x)^2.
    return b.Op("/", std::move(du), Square(b, b.Fn("cos", b.Copy(m_pLeft))));
}

ZELVAR_DERIVATIVE(CArcSinExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.Op("/", std::move(du), b.Fn("sqrt", b.Op("-", b.Node("1"), Square(b, b.Copy(m_pLeft)))));
}

ZELVAR_DERIVATIVE(CArcCosExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.Op("/", b.Fn("minus", std::move(du)), b.Fn("sqrt", b.Op("-", b.Node("1"), Square(b, b.Copy(m_pLeft)))));
}

ZELVAR_DERIVATIVE(CArcTanExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.Op("/", std::move(du), b.Op("+", b.Node("1"), Square(b, b.Copy(m_pLeft))));
}

ZELVAR_DERIVATIVE(CSinhExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.TimesUnit(*m_pLeft, std::move(du), b.Fn("cosh", b.Copy(m_pLeft)), variable);
}

ZELVAR_DERIVATIVE(CCoshExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.TimesUnit(*m_pLeft, std::move(du), b.Fn("sinh", b.Copy(m_pLeft)), variable);
}

ZELVAR_DERIVATIVE(CTanhExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.Op("/", std::move(du), Square(b, b.Fn("cosh", b.Copy(m_pLeft))));
}

ZELVAR_DERIVATIVE(CArcSinhExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.Op("/", std::move(du), b.Fn("sqrt", b.Op("+", Square(b, b.Copy(m_pLeft)), b.Node("1"))));
}

ZELVAR_DERIVATIVE(CArcCoshExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.Op("/", std::move(du), b.Fn("sqrt", b.Op("-", Square(b, b.Copy(m_pLeft)), b.Node("1"))));
}

ZELVAR_DERIVATIVE(CArcTanhExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.Op("/", std::move(du), b.Op("-", b.Node("1"), Square(b, b.Copy(m_pLeft))));
}

ZELVAR_DERIVATIVE(CSqrtExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.Op("/", std::move(du), b.Op("*", b.Node("2"), b.Fn("sqrt", b.Copy(m_pLeft))));
}

ZELVAR_DERIVATIVE(CAbsExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    // u/abs(u) stands for the sign of u: -3/3 is -1 and 3/3 is 1. At u = 0 the denominator is
    // zero.
    return b.TimesUnit(*m_pLeft, std::move(du), b.Op("/", b.Copy(m_pLeft), b.Fn("abs", b.Copy(m_pLeft))), variable);
}

ZELVAR_DERIVATIVE(CLnExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    return b.Op("/", std::move(du), b.Copy(m_pLeft));
}

ZELVAR_DERIVATIVE(CLogExpression)
{
    if (!du)
        return nullptr;
    Builder b(*this);
    // The logarithm is to base 10, hence the factor ln(10) below the line.
    return b.Op("/", std::move(du), b.Op("*", b.Copy(m_pLeft), b.Fn("ln", b.Node("10"))));
}

ZELVAR_DERIVATIVE(CMinusExpression)
{
    if (!du)
        return nullptr;
    return Builder(*this).Fn("minus", std::move(du));
}

ZELVAR_DERIVATIVE(CAdditionExpression)
{
    Builder b(*this);
    return Sum(b, std::move(du), std::move(dv));
}

ZELVAR_DERIVATIVE(CSubtractionExpression)
{
    Builder b(*this);
    // The order of the operands matters, so Sum cannot serve here. With only the right derivative
    // left, the sign must be kept: 3 - x gives minus(1), while x - 3 gives 1.
    if (du && dv)
        return b.Op("-", std::move(du), std::move(dv));
    if (du)
        return du;
    if (dv)
        return b.Fn("minus", std::move(dv));
    return nullptr;
}

ZELVAR_DERIVATIVE(CProductExpression)
{
    Builder b(*this);
    // Each term needs a copy of the other operand, so both operands must be present. For 2*x the
    // first term is null and the second is the bare 2; x*x gives x + x.
    ExpressionPtr a = du ? b.TimesUnit(*m_pLeft, std::move(du), b.Copy(m_pRight), variable) : nullptr;
    ExpressionPtr c = dv ? b.UnitTimes(*m_pRight, b.Copy(m_pLeft), std::move(dv), variable) : nullptr;
    return Sum(b, std::move(a), std::move(c));
}

ZELVAR_DERIVATIVE(CQuotientExpression)
{
    Builder b(*this);
    if (du && dv) {
        ExpressionPtr a = b.TimesUnit(*m_pLeft, std::move(du), b.Copy(m_pRight), variable);
        ExpressionPtr c = b.UnitTimes(*m_pRight, b.Copy(m_pLeft), std::move(dv), variable);
        return b.Op("/", b.Op("-", std::move(a), std::move(c)), Square(b, b.Copy(m_pRight)));
    }
    // A constant denominator needs no square: x/2 gives 1/2. The next case is the constant
    // numerator, where 2/x gives minus(2)/x^2.
    if (du)
        return b.Op("/", std::move(du), b.Copy(m_pRight));
    if (dv) {
        ExpressionPtr c = b.UnitTimes(*m_pRight, b.Copy(m_pLeft), std::move(dv), variable);
        return b.Op("/", b.Fn("minus", std::move(c)), Square(b, b.Copy(m_pRight)));
    }
    return nullptr;
}

ZELVAR_DERIVATIVE(CPowerExpression)
{
    Builder b(*this);
    ExpressionPtr a;
    if (du) {
        ExpressionPtr e = b.Op("-", b.Copy(m_pRight), b.Node("1"));
        ExpressionPtr p;
        // 1.5 is only a filler that is neither 0 nor 1, so an exponent that is not purely numeric
        // takes the general branch and is never evaluated here.
        const double value = IsNumericOnly(e.get()) ? e->Evaluate() : 1.5;
        // Simplifies u^(v-1) for plain exponents. For x^2 the new exponent is 1, so p is x and the
        // result 2*x; x^3 stays 3*x^(3-1). The exponent tree is moved only in the last branch,
        // after the tests that read it.
        if (IsNumericOnly(e.get()) && value == 0)
            p = b.Node("1");
        else if (IsNumericOnly(e.get()) && value == 1)
            p = b.Copy(m_pLeft);
        else
            p = b.Op("^", b.Copy(m_pLeft), std::move(e));
        ExpressionPtr m = b.TimesUnit(*m_pLeft, std::move(du), b.Copy(m_pRight), variable);
        a = b.Op("*", std::move(m), std::move(p));
    }
    ExpressionPtr c;
    // The term for a varying exponent, v' * ln(u) * u^v, where the clone of this whole node
    // supplies u^v. A constant exponent has a null dv and skips it, so x^2 brings in no logarithm.
    if (dv) {
        ExpressionPtr l = b.UnitTimes(*m_pRight, b.Fn("ln", b.Copy(m_pLeft)), std::move(dv), variable);
        c = b.Op("*", std::move(l), Clone());
    }
    return Sum(b, std::move(a), std::move(c));
}

ZELVAR_DERIVATIVE(CExponentExpression)
{
    if (!m_pLeft || !m_pRight)
        return nullptr;
    // These marks are valid only after the walk in Derivative has set them, so this rule must not
    // be called on a node whose tree has not been marked.
    const bool leftConstant = m_pLeft->m_nMark == 1; // marked numeric-only by Derivative
    const bool rightConstant = m_pRight->m_nMark == 1;
    if (leftConstant && rightConstant)
        return nullptr;
    Builder b(*this);
    if (rightConstant) {
        if (!du)
            return nullptr;
        const double exponent = m_pRight->Evaluate();
        // A missing exponent is passed on as the undefined value instead of being fed to pow.
        // Otherwise the power becomes one literal: x E 3 gives 1 times 1000.
        const double scale = IsMissing(exponent) ? UndefinedValue : std::pow(10.0, exponent);
        return b.Op("*", std::move(du), b.Node(FormatLiteral(scale)));
    }
    // u * 10^v in general, through the product and power rules; the copies of u and v
    // have the derivatives already found for u and v, and 10.0 has none.
    ExpressionPtr temporary = b.Op("*", b.Copy(m_pLeft), b.Op("^", b.Node("10.0"), b.Copy(m_pRight)));
    // The power rule is called directly with null for the constant base, leaving only its
    // logarithm term. For x E x this gives ln(10.0)*10.0^x, and the product rule then makes 10.0^x
    // + x*(ln(10.0)*10.0^x). Neither rule reads the marks, so the temporary tree needs none; it is
    // freed on return, as the result holds copies.
    ExpressionPtr dPower = temporary->m_pRight->DerivativeRule(variable, nullptr, std::move(dv));
    return temporary->DerivativeRule(variable, std::move(du), std::move(dPower));
}
