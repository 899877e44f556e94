// Arbitrary text through the whole surface engine: parse, analyse, derive, simplify,
// print and evaluate. Any crash, leak or failed invariant below is a finding.
#include "zelvar/engine/calculator.h"
#include "zelvar/engine/simplifier.h"
#include "zelvar/engine/tree_utilities.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// A printed tree of modest depth must read back; deeper ones may hit the parser's bound.
void CheckReadsBack(CCalculator& calc, const std::string& text, int depth)
{
    CMathFunction* probe = calc.FindFunction("CalcString");
    probe->m_bAllowX = probe->m_bAllowY = probe->m_bAllowZ = 1;
    const int code = probe->Parse(CCalculator::RestoreMinusSigns(text));
    if (code != ParseOk && !(code == ParseSyntax && depth > MaxExpressionDepth / 2))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CCalculator calc;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    calc.m_dX = calc.m_dY = calc.m_dZ = 0;

    calc.EvaluateConstant(text);

    CMathFunction& f = *calc.FindFunction("F1");
    f.m_bAllowX = f.m_bAllowY = 1;
    f.m_bAllowZ = 0;
    if (f.Parse(text) != ParseOk)
        return 0;
    const int dimension = f.AnalyseVariables();
    if (dimension >= 1 && dimension <= 3)
        f.ComputeDerivatives();

    ExpressionPtr simple = SimplifyTree(f.m_pTree->m_pLeft->Clone());
    const std::string printed = simple->ToString(0);
    simple->ToString(1);
    const int depth = TreeDepth(simple.get());
    simple.reset();

    for (double x : {-1.5, 0.0, 2.25}) {
        calc.m_dX = x;
        calc.m_dY = 0.75 - x;
        f.GetDXValue();
        f.GetDYValue();
        f.GetCartDXValue();
        f.GetCartDYValue();
        // A function's program and its tree behind the guard give the same value.
        for (int slot = -1; slot < DerivedSlotCount; ++slot) {
            CMathFunction* g = slot < 0 ? &f : f.DerivedFunction(slot);
            if (!g || !g->m_pTree)
                continue;
            const double program = g->Evaluate();
            EvaluationFaulted = 0;
            if (program != g->m_pTree->Evaluate())
                __builtin_trap();
        }
    }
    // Every slope the engine wrote reads back, however long the formula's chains.
    for (int slot = SlotDX; slot <= SlotCartDY; ++slot)
        if (!f.DerivedText(slot).empty() && f.DerivedError(slot) != ParseOk)
            __builtin_trap();
    CheckReadsBack(calc, printed, depth);
    return 0;
}
