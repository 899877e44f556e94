// One named function of the calculator: its text, tree, variable analysis and derived
// functions holding its partial derivatives.
#pragma once

#include "zelvar/engine/compiled_expression.h"
#include "zelvar/engine/expression_nodes.h"
#include "zelvar/engine/token_info.h"
#include "zelvar/engine/undefined_value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCalculator;
class CExpressionEvaluator;

// The eight derived slots, in the order of their codes and texts.
enum DerivedSlot : int { SlotDX = 0, SlotDY, SlotDZ, SlotDR, SlotDT, SlotDP, SlotCartDX, SlotCartDY, DerivedSlotCount };

class CMathFunction {
public:
    CMathFunction() = default;
    virtual ~CMathFunction();
    CMathFunction(const CMathFunction&) = delete;
    CMathFunction& operator=(const CMathFunction&) = delete;

    int Parse(std::string_view text);
    int AnalyseVariables();
    void ComputeDerivatives();
    virtual double Evaluate();

    double GetDXValue() { return SlotValue(SlotDX); }
    double GetDYValue() { return SlotValue(SlotDY); }
    double GetDZValue() { return SlotValue(SlotDZ); }
    double GetCartDXValue() { return SlotValue(SlotCartDX); }
    double GetCartDYValue() { return SlotValue(SlotCartDY); }

    CExpressionEvaluator* SelectEvaluator();
    void CreateDerivativeFunctions(std::string_view nameDX, std::string_view nameDY, std::string_view nameDZ);
    void CreatePolarDerivativeFunctions(std::string_view base);
    void CreateCartesianDerivativeFunctions(std::string_view base);
    void RemoveDerivativeFunctions();

    // A derived slot's function (not owned), code and parsed text.
    CMathFunction* DerivedFunction(int slot) const { return m_pDerived[slot]; }
    int DerivedError(int slot) const { return m_nDerivedError[slot]; }
    const std::string& DerivedText(int slot) const { return m_strDerived[slot]; }

    std::string m_strName;
    std::string m_strNormalized;
    std::unique_ptr<CTopLevelExpression> m_pTree; // replaced only by Parse
    CMathFunction* m_pParent = nullptr;
    CExpressionEvaluator* m_pEvaluator = nullptr;
    std::vector<std::string> m_tokens;
    CCalculator* m_pCalculator = nullptr;
    int m_nDimension = DimensionNone;
    int m_nError = ParseOk;
    int m_bAllowX = 1, m_bAllowY = 1, m_bAllowZ = 1;
    int m_bUsesX = 0, m_bUsesY = 0, m_bUsesZ = 0, m_bUsesR = 0, m_bUsesTheta = 0, m_bUsesPhi = 0;
    int m_bPolar = 0;
    int m_bSpherical = 0;
    int m_nOrder = -1;
    std::string m_strSource;
    CMathFunction* m_pDerived[DerivedSlotCount] = {};
    int m_nDerivedError[DerivedSlotCount] = {6, 6, 6, 6, 6, 6, 6, 6};
    std::string m_strDerived[DerivedSlotCount];

private:
    double SlotValue(int slot);
    void ComputeSlot(int slot, const CExpression& tree, std::string_view variable);
    // The Cartesian slope of a tree that holds theta, by the chain rule.
    void ComputeSlotThroughTheta(int slot, const CExpression& tree, std::string_view variable);
    void StoreSlot(int slot, ExpressionPtr derivative);
    void PrepareSlot(int slot);
    CMathFunction* CreateDerived(std::string_view name);
    int m_nAnalysing = 0;           // guards the walk through referenced functions
    CCompiledExpression m_compiled; // the tree as a program, when it has no references
};
