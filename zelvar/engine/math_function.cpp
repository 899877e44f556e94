/*
 * Turns a function's text into a guarded tree and a compiled form, finds out which coordinates it
 * uses, and writes its slopes as texts that derived functions parse in turn. Parse has to come
 * first, because AnalyseVariables reads its tokens and ComputeDerivatives its tree.
 * ComputeDerivatives also depends on the usage flags set by AnalyseVariables, and fills only slots
 * whose functions were created beforehand. The derived functions are made and removed through the
 * calculator; the slots here are plain pointers to them.
 */
#include "zelvar/engine/math_function.h"

#include "zelvar/engine/calculator.h"
#include "zelvar/engine/simplifier.h"
#include "zelvar/engine/tree_utilities.h"

#include <cmath>

namespace {
// Limit on the estimated size of a slope. ComputeSlotThroughTheta allows half of it, as it takes
// two derivatives of the same tree.
constexpr long long MaxDerivativeSize = 3000000;
// Indexed by slot, so the order must follow the slot constants; the Cartesian slots at the end
// differentiate by x and y again.
constexpr const char* SlotVariable[DerivedSlotCount] = {"x", "y", "z", "r", "theta", "phi", "x", "y"};

// Replaces every node of one variable by a fresh subtree made by build().
template <typename Build>
void ReplaceVariable(ExpressionPtr& root, int id, Build build)
{
    NodeList found;
    FindNodes(root.get(), ClassName, id, found);
    // The nodes are collected before the first replacement, so variables inside the new subtrees
    // are not visited. Parent links must be up to date, because a node below the root is replaced
    // through its parent.
    for (CExpression* node : found) {
        ExpressionPtr replacement = build(*node);
        if (node == root.get()) {
            root = std::move(replacement);
            root->m_pParent = nullptr;
        } else {
            node->m_pParent->ReplaceChild(node, std::move(replacement));
        }
    }
}
} // namespace

CMathFunction::~CMathFunction() = default;

// Picks the evaluator by the set of allowed variables: x and y without z gives index 1, none at
// all gives 7. Without a calculator there is none, and Parse then stops with ParseEmpty.
CExpressionEvaluator* CMathFunction::SelectEvaluator()
{
    if (!m_pCalculator)
        return nullptr;
    const int x = m_bAllowX != 0, y = m_bAllowY != 0, z = m_bAllowZ != 0;
    int index = 7;
    if (x && y && z)
        index = 0;
    else if (x && y)
        index = 1;
    else if (x && z)
        index = 2;
    else if (y && z)
        index = 3;
    else if (x)
        index = 4;
    else if (y)
        index = 5;
    else if (z)
        index = 6;
    return &m_pCalculator->m_evaluators[index];
}

int CMathFunction::Parse(std::string_view text)
{
    // Everything from the previous text is dropped first, so a failed parse leaves no old tree,
    // tokens or compiled form behind.
    m_compiled.Clear();
    m_pTree.reset();
    m_tokens.clear();
    m_nDimension = DimensionNone;
    m_nError = ParseEmpty;
    m_strSource.assign(text);
    m_pEvaluator = SelectEvaluator();
    if (!m_pEvaluator)
        return m_nError;
    // A slope's text is written by the engine and nests as deeply as the formula's
    // chains are long: only typed texts are held to the nesting limit.
    m_pEvaluator->Parse(text, this, m_pParent ? NoNestingLimit : MaxExpressionDepth);
    // The code and the tree are taken over at once, because functions with the same allowed
    // variables share this evaluator and its results.
    int code = m_pEvaluator->m_nError;
    ExpressionPtr root = m_pEvaluator->TakeRoot();
    if (code == ParseOk && root) {
        m_pTree = std::make_unique<CTopLevelExpression>();
        m_pTree->m_pOwner = this;
        m_pTree->m_pEvaluator = m_pEvaluator;
        root->m_pParent = m_pTree.get();
        m_pTree->m_pLeft = std::move(root);
        // The probe evaluates the new tree once, so the guard has to be complete by now. On a
        // self-reference the tree is kept, but the tokens and the compiled form stay empty.
        if (m_pTree->ProbeRecursion())
            code = ParseSelfReference;
    }
    if (code == ParseOk)
        m_strNormalized = m_pEvaluator->m_strNormalized;
    else
        m_strNormalized.clear();
    m_nError = code;
    if (code == ParseOk) {
        m_tokens = m_pEvaluator->m_workTokens;
        // Compiled from below the guard, which is why Evaluate applies the guard's checks itself
        // on the compiled path.
        m_compiled.Compile(m_pTree->m_pLeft.get(), this);
    }
    return code;
}

// The dimension is the largest demand of any token, not a count of variables: 1 for a constant
// formula, 2 for x, 3 for y, r or theta, 4 for z or phi. So "x+y" gives 3, and "z" alone gives 4.
int CMathFunction::AnalyseVariables()
{
    m_nDimension = DimensionNone;
    m_bUsesX = m_bUsesY = m_bUsesZ = m_bUsesR = m_bUsesTheta = m_bUsesPhi = 0;
    m_bPolar = m_bSpherical = 0;
    if (!m_pTree || m_nError != ParseOk || m_tokens.empty() || !m_pCalculator)
        return DimensionNone;
    if (m_nAnalysing) { // a cycle of references that slipped past the self-reference probe
        m_nError = ParseUnknownSymbol;
        return DimensionNone;
    }
    ++m_nAnalysing;
    // Tokens are looked up in the evaluator for x, y and z together, whatever this function
    // allows; its own evaluator is put back at the end.
    m_pEvaluator = &m_pCalculator->m_evaluators[0];
    int d = 0;
    auto atLeast = [&d](int v) {
        if (d < v)
            d = v;
    };
    for (const std::string& text : m_tokens) {
        const CTokenInfo* symbol = m_pEvaluator->FindToken(text);
        if (symbol && symbol->m_nClass == ClassName) {
            // After a bad reference the remaining tokens change nothing, so d stays 0.
            if (m_nError != ParseOk)
                continue;
            const std::string& name = symbol->m_strDisplay;
            if (name == "x") {
                m_bUsesX = 1;
                atLeast(2);
            } else if (name == "y") {
                m_bUsesY = 1;
                atLeast(3);
            } else if (name == "z") {
                m_bUsesZ = 1;
                atLeast(4);
            } else if (name == "r") {
                m_bUsesR = 1;
                m_bPolar = 1;
                atLeast(3);
            } else if (name == "theta") {
                m_bUsesTheta = 1;
                m_bPolar = 1;
                atLeast(3);
            } else if (name == "phi") {
                m_bUsesPhi = 1;
                m_bSpherical = 1;
                atLeast(4);
            } else if (!name.empty() && (name[0] == 'F' || name[0] == 'V')) {
                CMathFunction* other = m_pCalculator->FindFunction(name);
                // The referenced function is analysed afresh and its needs are taken over: with F2
                // = "x*y", the formula "F2+1" gets dimension 3 and uses both x and y.
                int result = other ? other->AnalyseVariables() : 0;
                atLeast(result);
                if (result == 0 || !other || other->m_nError != ParseOk) {
                    d = 0;
                    m_nError = ParseUnknownSymbol;
                }
                if (other) {
                    m_bUsesX |= other->m_bUsesX;
                    m_bUsesY |= other->m_bUsesY;
                    m_bUsesZ |= other->m_bUsesZ;
                    m_bUsesR |= other->m_bUsesR;
                    m_bUsesTheta |= other->m_bUsesTheta;
                    m_bUsesPhi |= other->m_bUsesPhi;
                    m_bPolar |= other->m_bPolar;
                    m_bSpherical |= other->m_bSpherical;
                }
            }
        } else if (m_nError == ParseOk && d == 0) {
            // Numbers and operators only lift an empty result to 1, so "2*x" goes from 1 to 2.
            d = 1;
        }
    }
    --m_nAnalysing;
    m_pEvaluator = SelectEvaluator();
    m_nDimension = d;
    return d;
}

// Copying the permissions makes the derived function choose the same evaluator. The slot starts as
// ParseEmpty, so until StoreSlot runs SlotValue yields UndefinedValue.
void CMathFunction::PrepareSlot(int slot)
{
    CMathFunction* derived = m_pDerived[slot];
    derived->m_bAllowX = m_bAllowX;
    derived->m_bAllowY = m_bAllowY;
    derived->m_bAllowZ = m_bAllowZ;
    m_nDerivedError[slot] = ParseEmpty;
}

void CMathFunction::ComputeSlot(int slot, const CExpression& tree, std::string_view variable)
{
    // A product of thousands of factors has a slope of millions of nodes: such a slot is
    // left empty (code 6), as a slot whose variable is not used, rather than stall the
    // control or exhaust its memory.
    if (DerivativeSizeBound(&tree) > MaxDerivativeSize)
        return;
    StoreSlot(slot, tree.Derivative(variable));
}

void CMathFunction::ComputeSlotThroughTheta(int slot, const CExpression& tree, std::string_view variable)
{
    // theta is the full-turn angle of (x, y), which arctan(y/x) is only right of
    // the y axis: put in for theta it gives theta's own slope, but the wrong value
    // wherever theta stays in a slope (the cos(theta) in that of sin(theta)). The
    // chain rule keeps theta itself: f_x = f_x at fixed theta + f_theta * theta_x,
    // with theta_x = -y/(x^2+y^2) and theta_y = x/(x^2+y^2).
    if (DerivativeSizeBound(&tree) > MaxDerivativeSize / 2)
        return;
    ExpressionPtr along = tree.Derivative(variable);
    ExpressionPtr by_theta = tree.Derivative("theta");
    // No derivative by theta counts as zero, so the chain rule's second term falls away.
    if (!by_theta) {
        StoreSlot(slot, std::move(along));
        return;
    }
    CExpressionEvaluator& ev = *tree.m_pEvaluator;
    auto make = [&](const char* text) { return ev.CreateNode(text, tree.m_nLevel, tree.m_pOwner); };
    auto binary = [&](const char* op, ExpressionPtr left, ExpressionPtr right) {
        ExpressionPtr node = make(op);
        node->m_pLeft = std::move(left);
        node->m_pRight = std::move(right);
        return node;
    };
    auto square = [&](const char* name) { return binary("^", make(name), make("2.0")); };
    // The sign of theta_x is carried by the operator that joins the two terms. For f = theta at
    // (1, 2), the x slope is 0 - 1*(2/5) = -0.4 and the y slope is 0 + 1*(1/5) = 0.2.
    const bool by_x = variable == "x";
    ExpressionPtr turn = binary("*", std::move(by_theta),
                                binary("/", make(by_x ? "y" : "x"), binary("+", square("x"), square("y"))));
    if (!along)
        along = make("0");
    StoreSlot(slot, binary(by_x ? "-" : "+", std::move(along), std::move(turn)));
}

// A null derivative is stored as "0". Otherwise the slope is simplified, printed and parsed again
// by the derived function, which thus gets a tree and a compiled form of its own; the parse result
// becomes the slot's code.
void CMathFunction::StoreSlot(int slot, ExpressionPtr derivative)
{
    std::string text = "0";
    if (derivative) {
        derivative = SimplifyTree(std::move(derivative));
        text = derivative->ToString(0);
    }
    m_strDerived[slot] = CCalculator::RestoreMinusSigns(text);
    m_nDerivedError[slot] = m_pDerived[slot]->Parse(m_strDerived[slot]);
}

void CMathFunction::ComputeDerivatives()
{
    for (std::string& text : m_strDerived)
        text.clear();
    if (!m_pTree || !m_pTree->m_pLeft)
        return;
    // The work is done on a copy, since the r nodes are replaced further down while the parsed
    // tree must stay as it is for evaluation.
    ExpressionPtr s = SimplifyTree(m_pTree->m_pLeft->Clone());

    const int allows[3] = {m_bAllowX != 0 && m_bUsesX == 1, m_bAllowY != 0 && m_bUsesY == 1,
                           m_bAllowZ == 1 && m_bUsesZ == 1};
    for (int slot = SlotDX; slot <= SlotDZ; ++slot) {
        if (!m_pDerived[slot])
            continue;
        // Prepared even when the variable is not used: such a slot then reads as undefined, not as
        // 0.
        PrepareSlot(slot);
        if (allows[slot])
            ComputeSlot(slot, *s, SlotVariable[slot]);
    }
    const int uses[3] = {m_bUsesR, m_bUsesTheta, m_bUsesPhi};
    for (int slot = SlotDR; slot <= SlotDP; ++slot) {
        if (!m_pDerived[slot] || uses[slot - SlotDR] != 1)
            continue;
        PrepareSlot(slot);
        ComputeSlot(slot, *s, SlotVariable[slot]);
    }

    // ReplaceVariable climbs through parent links, so they are set before it runs and again once
    // simplifying has rebuilt the tree.
    SetParentLinks(s.get(), nullptr);
    if (m_bUsesR == 1) {
        // Each r becomes sqrt(x^2+y^2), for instance 5 at (3, 4). This has to follow the polar
        // slots, because afterwards the copy has no r node left to differentiate by.
        ReplaceVariable(s, IdR, [](const CExpression& node) {
            CExpressionEvaluator& ev = *node.m_pEvaluator;
            auto make = [&](const char* text) { return ev.CreateNode(text, node.m_nLevel, node.m_pOwner); };
            auto power = [&](const char* variable) {
                ExpressionPtr p = make("^");
                p->m_pLeft = make(variable);
                p->m_pRight = make("2.0");
                return p;
            };
            ExpressionPtr sum = make("+");
            sum->m_pLeft = power("x");
            sum->m_pRight = power("y");
            ExpressionPtr root = make("sqrt");
            root->m_pLeft = std::move(sum);
            return root;
        });
        s = SimplifyTree(std::move(s));
        SetParentLinks(s.get(), nullptr);
    }
    // Only formulas with a polar or spherical variable fill the Cartesian slots. Theta is still in
    // the tree here and needs the chain rule.
    if (m_bUsesR == 1 || m_bUsesTheta == 1 || m_bUsesPhi == 1) {
        for (int slot : {SlotCartDX, SlotCartDY}) {
            if (!m_pDerived[slot])
                continue;
            PrepareSlot(slot);
            if (m_bUsesTheta == 1)
                ComputeSlotThroughTheta(slot, *s, SlotVariable[slot]);
            else
                ComputeSlot(slot, *s, SlotVariable[slot]);
        }
    }
}

double CMathFunction::Evaluate()
{
    if (!m_pTree)
        return UndefinedValue;
    // Cleared for each call; otherwise one earlier fault would keep every guard returning
    // UndefinedValue.
    EvaluationFaulted = 0;
    if (!m_compiled.IsEmpty()) {
        // The guard's rules without its busy flag, which only references can trip.
        if (RecursionDetected)
            return UndefinedValue;
        const double value = m_compiled.Run();
        return std::isfinite(value) ? value : UndefinedValue;
    }
    const double value = m_pTree->Evaluate();
    // A fault below a reference is caught by the inner guard, and the formula around it might
    // still produce a number; checking the flag here rejects that number.
    return EvaluationFaulted ? UndefinedValue : value;
}

double CMathFunction::SlotValue(int slot)
{
    if (!m_pDerived[slot] || m_nDerivedError[slot] != ParseOk)
        return UndefinedValue;
    return m_pDerived[slot]->Evaluate();
}

// Needs a calculator, which the callers check. The parent link also frees the derived function
// from the nesting limit in Parse.
CMathFunction* CMathFunction::CreateDerived(std::string_view name)
{
    CMathFunction* derived = m_pCalculator->AddFunction(name);
    derived->m_pParent = this;
    derived->m_nOrder = m_nOrder + 1;
    return derived;
}

void CMathFunction::CreateDerivativeFunctions(std::string_view nameDX, std::string_view nameDY, std::string_view nameDZ)
{
    // Only the pointers are cleared. Taking earlier functions out of the calculator is the work of
    // RemoveDerivativeFunctions, which needs these pointers to find them.
    m_pDerived[SlotDX] = m_pDerived[SlotDY] = m_pDerived[SlotDZ] = nullptr;
    if (!m_pCalculator)
        return;
    if (m_bAllowX == 1)
        m_pDerived[SlotDX] = CreateDerived(nameDX);
    if (m_bAllowY == 1)
        m_pDerived[SlotDY] = CreateDerived(nameDY);
    if (m_bAllowZ == 1)
        m_pDerived[SlotDZ] = CreateDerived(nameDZ);
}

void CMathFunction::CreatePolarDerivativeFunctions(std::string_view base)
{
    m_pDerived[SlotDR] = m_pDerived[SlotDT] = m_pDerived[SlotDP] = nullptr;
    if (!m_pCalculator)
        return;
    const std::string name(base);
    // Any allowed coordinate brings the r and theta slots, but phi needs z. The base "F1" gives
    // the names "F1DR", "F1DT" and "F1DP".
    if (m_bAllowX == 1 || m_bAllowY == 1 || m_bAllowZ == 1) {
        m_pDerived[SlotDR] = CreateDerived(name + "DR");
        m_pDerived[SlotDT] = CreateDerived(name + "DT");
    }
    if (m_bAllowZ == 1)
        m_pDerived[SlotDP] = CreateDerived(name + "DP");
}

// Made whatever variables are allowed; whether they are filled is decided in ComputeDerivatives.
void CMathFunction::CreateCartesianDerivativeFunctions(std::string_view base)
{
    m_pDerived[SlotCartDY] = m_pDerived[SlotCartDX] = nullptr;
    if (!m_pCalculator)
        return;
    const std::string name(base);
    m_pDerived[SlotCartDX] = CreateDerived(name + "CartDX");
    m_pDerived[SlotCartDY] = CreateDerived(name + "CartDY");
}

void CMathFunction::RemoveDerivativeFunctions()
{
    for (CMathFunction*& derived : m_pDerived) {
        if (derived && m_pCalculator) {
            // The name is copied and the slot emptied before the removal, so neither depends on
            // the function while it is being taken out.
            const std::string name = derived->m_strName;
            derived = nullptr;
            m_pCalculator->RemoveFunction(name);
        }
        derived = nullptr;
    }
}
