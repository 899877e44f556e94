/*
 * Owns the named functions and the parsers, and evaluates one chosen function at a point.
 * Construction fills the vocabularies, creates CalcString and F1, and then sorts every vocabulary.
 * A caller selects a function through m_pCurrentFunction; the evaluate calls store their
 * coordinates in the calculator before running it, so these persist from one call to the next.
 * Constant expressions go through the separate function CalcString, which keeps its error code for
 * GetConstantError.
 */
#include "zelvar/engine/calculator.h"

namespace {
struct VariableSymbol {
    const char* name;
    int id;
};
// The order here is the column order of Knows, since the constructor uses one index for both.
constexpr VariableSymbol Variables[] = {{"x", IdX}, {"y", IdY},         {"z", IdZ},
                                        {"r", IdR}, {"theta", IdTheta}, {"phi", IdPhi}};

// Which variables each of the eight evaluators knows, in the order x, y, z, r, theta, phi.
constexpr bool Knows[8][6] = {
    {true, true, true, true, true, true},    // x, y, z
    {true, true, false, true, true, false},  // x, y
    {true, false, true, true, true, true},   // x, z
    {false, true, true, true, true, true},   // y, z
    {true, false, false, true, true, false}, // x
    {false, true, false, true, true, false}, // y
    {false, false, true, true, true, true},  // z
    {false, false, false, false, false, false},
};

// F1 to F9 fit, but so does any other two-character name starting with F. Longer names such as
// F1DX do not, so AddFunction gives them no token.
bool IsFunctionName(std::string_view name) { return name.size() == 2 && name[0] == 'F'; }
} // namespace

CCalculator::CCalculator()
{
    for (int e = 0; e < 8; ++e) {
        m_evaluators[e].m_pCalculator = this;
        for (int v = 0; v < 6; ++v)
            if (Knows[e][v])
                m_evaluators[e].AddToken(Variables[v].name, ClassName, Variables[v].id, 1, CategoryVariable);
    }
    // Working space for EvaluateConstant, which returns UndefinedValue if this function is absent.
    AddFunction("CalcString");
    CMathFunction* f1 = AddFunction("F1");
    f1->CreateDerivativeFunctions("F1DX", "F1DY", "F1DZ");
    f1->CreatePolarDerivativeFunctions("F1");
    f1->CreateCartesianDerivativeFunctions("F1");
    for (CExpressionEvaluator& evaluator : m_evaluators)
        evaluator.m_parser.SortVocabulary();
}

CCalculator::~CCalculator()
{
    // Trees point into the evaluators' symbols, so every function goes first.
    m_mapFunctions.clear();
}

CMathFunction* CCalculator::FindFunction(std::string_view name) const
{
    // The map's transparent comparison finds a string_view without building a string; the match
    // depends on case.
    auto it = m_mapFunctions.find(name);
    return it == m_mapFunctions.end() ? nullptr : it->second.get();
}

CMathFunction* CCalculator::AddFunction(std::string_view name)
{
    // A name already taken keeps its function: trees elsewhere may refer to it.
    if (CMathFunction* existing = FindFunction(name))
        return existing;
    auto function = std::make_unique<CMathFunction>();
    function->m_strName.assign(name);
    function->m_pCalculator = this;
    // The loop stops at seven: the eighth parser, which knows no variables, is given no function
    // references either.
    if (IsFunctionName(name))
        for (int e = 0; e < 7; ++e)
            m_evaluators[e].AddToken(name, ClassName, IdFunctionRef, 1, CategoryFunctionRef);
    // The pointer is taken before the map becomes the owner. It stays valid until the function is
    // removed, as map entries do not move.
    CMathFunction* result = function.get();
    m_mapFunctions.emplace(std::string(name), std::move(function));
    return result;
}

// Type 2 allows x, 3 allows x and y, 4 allows all three, and any other value allows none. A name
// already taken is parsed anew under the new flags.
CMathFunction* CCalculator::AddFunctionOfType(std::string_view name, std::string_view text, int type)
{
    CMathFunction* function = AddFunction(name);
    function->m_bAllowX = type == 2 || type == 3 || type == 4;
    function->m_bAllowY = type == 3 || type == 4;
    function->m_bAllowZ = type == 4;
    function->Parse(text);
    return function;
}

void CCalculator::RemoveFunction(std::string_view name)
{
    auto it = m_mapFunctions.find(name);
    if (it == m_mapFunctions.end())
        return;
    // Only a function's own reference symbol goes: a lookup that ignores case would
    // otherwise let removing a function named "Pi" or "Sin" take the constant or the
    // function of that name out of every parser.
    for (CExpressionEvaluator& evaluator : m_evaluators) {
        const CTokenInfo* symbol = evaluator.FindTokenExact(name);
        if (symbol && symbol->m_nCategory == CategoryFunctionRef)
            evaluator.RemoveToken(name);
    }
    // The raw pointers held by other functions and by the calculator are cleared first; after the
    // erase they would dangle.
    CMathFunction* gone = it->second.get();
    for (auto& [key, other] : m_mapFunctions)
        for (CMathFunction*& derived : other->m_pDerived)
            if (derived == gone)
                derived = nullptr;
    if (m_pCurrentFunction == gone)
        m_pCurrentFunction = nullptr;
    m_mapFunctions.erase(it);
}

CMathFunction* CCalculator::FindNumberedFunction(int n) const
{
    // n counts from 0, so 0 finds F1 and 8 finds F9.
    std::string name = "F";
    name += static_cast<char>('1' + n);
    return FindFunction(name);
}

// Parses the text twice. The first pass allows every variable, so "x+1" gets through the parser
// and is then refused by its dimension with ParseUsesVariable. The second pass allows none and
// yields the result, so "2*3" gives 6.
double CCalculator::EvaluateConstant(std::string_view text)
{
    CMathFunction* calc = FindFunction("CalcString");
    if (!calc)
        return UndefinedValue;
    calc->m_bAllowX = calc->m_bAllowY = calc->m_bAllowZ = 1;
    if (calc->Parse(text) != ParseOk)
        return UndefinedValue;
    calc->AnalyseVariables();
    const double value = calc->Evaluate();
    const int d = calc->m_nDimension;
    // An error that is already recorded is kept rather than overwritten.
    if (d > 1 && calc->m_nError == ParseOk) {
        calc->m_nError = ParseUsesVariable;
        return UndefinedValue;
    }
    if (d == 0) {
        calc->m_nError = ParseEmpty;
        return UndefinedValue;
    }
    if (value == UndefinedValue)
        return value;
    calc->m_bAllowX = calc->m_bAllowY = calc->m_bAllowZ = 0;
    calc->Parse(text);
    return calc->Evaluate();
}

int CCalculator::GetConstantError() const
{
    const CMathFunction* calc = FindFunction("CalcString");
    return calc ? calc->m_nError : ParseEmpty;
}

double CCalculator::CurrentDerivativeValue(int slot)
{
    if (!m_pCurrentFunction)
        return UndefinedValue;
    // An empty derivative text counts as a slope of 0, not as a missing value.
    if (m_pCurrentFunction->m_strDerived[slot].empty())
        return 0;
    switch (slot) {
    case SlotDX: return m_pCurrentFunction->GetDXValue();
    case SlotDY: return m_pCurrentFunction->GetDYValue();
    default: return m_pCurrentFunction->GetDZValue();
    }
}

std::string CCalculator::CurrentDerivativeText(int slot) const
{
    if (!m_pCurrentFunction)
        return std::string();
    return RestoreMinusSigns(m_pCurrentFunction->m_strDerived[slot]);
}

double CCalculator::GetCurrentDerivativeValueX() { return CurrentDerivativeValue(SlotDX); }
double CCalculator::GetCurrentDerivativeValueY() { return CurrentDerivativeValue(SlotDY); }
double CCalculator::GetCurrentDerivativeValueZ() { return CurrentDerivativeValue(SlotDZ); }
std::string CCalculator::GetCurrentDerivativeTextX() const { return CurrentDerivativeText(SlotDX); }
std::string CCalculator::GetCurrentDerivativeTextY() const { return CurrentDerivativeText(SlotDY); }
std::string CCalculator::GetCurrentDerivativeTextZ() const { return CurrentDerivativeText(SlotDZ); }

double CCalculator::EvaluateCurrent() { return m_pCurrentFunction ? m_pCurrentFunction->Evaluate() : UndefinedValue; }

// Only x changes; y and z keep what an earlier call left there.
double CCalculator::EvaluateCurrent(double x)
{
    m_dX = x;
    return EvaluateCurrent();
}

double CCalculator::EvaluateCurrent(double x, double y)
{
    m_dX = x;
    m_dY = y;
    return EvaluateCurrent();
}

double CCalculator::EvaluateCurrent(double x, double y, double z)
{
    m_dX = x;
    m_dY = y;
    m_dZ = z;
    return EvaluateCurrent();
}

// The internal minus is one byte and so is its replacement, so the text keeps its length.
std::string CCalculator::RestoreMinusSigns(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == InternalMinusDisplay[0])
            c = '-';
    return out;
}
