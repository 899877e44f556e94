// The root of the surface expression engine: the named functions, the eight parsers that
// differ in the variables they know, and the current x, y and z every tree reads.
#pragma once

#include "zelvar/engine/expression_evaluator.h"
#include "zelvar/engine/format_number.h"
#include "zelvar/engine/math_function.h"
#include "zelvar/engine/undefined_value.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CCalculator {
public:
    CCalculator();
    ~CCalculator();
    CCalculator(const CCalculator&) = delete;
    CCalculator& operator=(const CCalculator&) = delete;

    CMathFunction* FindFunction(std::string_view name) const;
    CMathFunction* AddFunction(std::string_view name);
    CMathFunction* AddFunctionOfType(std::string_view name, std::string_view text, int type);
    void RemoveFunction(std::string_view name);
    CMathFunction* FindNumberedFunction(int n) const;

    double EvaluateConstant(std::string_view text);
    int GetConstantError() const;

    double GetCurrentDerivativeValueX();
    double GetCurrentDerivativeValueY();
    double GetCurrentDerivativeValueZ();
    std::string GetCurrentDerivativeTextX() const;
    std::string GetCurrentDerivativeTextY() const;
    std::string GetCurrentDerivativeTextZ() const;
    double EvaluateCurrent();
    double EvaluateCurrent(double x);
    double EvaluateCurrent(double x, double y);
    double EvaluateCurrent(double x, double y, double z);

    static std::string RestoreMinusSigns(std::string_view text);

    // Declared first so that they outlive every tree, whose nodes point into them.
    std::array<CExpressionEvaluator, 8> m_evaluators;
    std::map<std::string, std::unique_ptr<CMathFunction>, std::less<>> m_mapFunctions;
    double m_dX = 0;
    double m_dY = 0;
    double m_dZ = 0;
    CMathFunction* m_pCurrentFunction = nullptr;
    int m_nDigits = 5;

private:
    double CurrentDerivativeValue(int slot);
    std::string CurrentDerivativeText(int slot) const;
};

// The display text of the internal minus: one byte, as all engine texts are 8-bit.
inline constexpr char InternalMinusDisplay[] = "\xB1";
