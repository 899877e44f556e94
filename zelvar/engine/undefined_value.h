// The engine's mark for a value that does not exist, and the kinds of function it finds.
#pragma once

#include <cmath>

// Every evaluation returns this instead of failing; callers compare for equality.
inline constexpr double UndefinedValue = -1e300;

// What AnalyseVariables finds a function to depend on.
enum FunctionDimension : int {
    DimensionNone = 0,     // no tree, a parse error, or an invalid referenced function
    DimensionConstant = 1, // no variable
    DimensionX = 2,        // x is the highest variable used
    DimensionY = 3,        // y, r or theta used, neither z nor phi
    DimensionZ = 4,        // z or phi used
};

// A value that an operand cannot be computed with: the mark itself or NaN.
inline bool IsMissing(double v) { return v == UndefinedValue || std::isnan(v); }
