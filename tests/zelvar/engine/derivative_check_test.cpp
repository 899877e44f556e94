// Slopes of generated functions against central differences of the functions themselves.
#include "engine_test_support.h"

#include <cmath>
#include <random>

namespace {

// Builds random function texts from a seeded engine, so one build repeats the same sequence on
// every run. The standard does not fix how its distributions map random numbers, so another
// standard library may produce other texts from the same seed.
class Generator {
public:
    explicit Generator(unsigned seed, bool polar = false) : m_random(seed), m_polar(polar) {}

    // The depth bounds the nesting: 0 gives a leaf, 1 a single operation on leaves. Compound
    // operands are put in parentheses so that the text parses to the intended tree whatever the
    // precedence of the operators. Cases 8 and 9 share the default, so a named function comes up
    // two times in ten.
    std::string Function(int depth)
    {
        if (depth == 0)
            return Leaf();
        switch (Pick(10)) {
        case 0:
        case 1: return "(" + Function(depth - 1) + ")" + Pick({"+", "-"}) + "(" + Function(depth - 1) + ")";
        case 2:
        case 3: return "(" + Function(depth - 1) + ")*(" + Function(depth - 1) + ")";
        case 4: return "(" + Function(depth - 1) + ")/(" + Function(depth - 1) + ")";
        case 5: return "(" + Function(depth - 1) + ")^" + Pick({"2", "3", "0.5", "(-1)", "1.5"});
        case 6: return Pick({"2", "e", "0.5"}) + "^(" + Function(depth - 1) + ")";
        case 7: return "(" + Function(depth - 1) + ")^(" + Function(depth - 1) + ")";
        default:
            return Pick({"sin", "cos", "tan", "arctan", "sinh", "cosh", "tanh", "sqrt", "ln", "log", "abs", "arcsinh",
                         "arcsin", "arccos", "arccosh", "arctanh"}) +
                   "(" + Function(depth - 1) + ")";
        }
    }

private:
    std::string Leaf()
    {
        switch (Pick(6)) {
        case 0:
        case 1: return "x";
        case 2:
        case 3: return "y";
        case 4: return Pick({"2", "0.5", "3", "1.25"});
        default:
            if (m_polar)
                return Pick({"r", "theta", "2r", "-theta"});
            // Forms such as "2x" and "x y" bring implied products into the generated texts.
            return Pick({"pi", "2x", "x y", "-x", "-y"});
        }
    }
    // Both ends of the distribution are included, hence n - 1. The argument must be at least 1, so
    // the option lists must not be empty.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    std::string Pick(std::initializer_list<const char*> options)
    {
        return *(options.begin() + Pick(static_cast<int>(options.size())));
    }
    std::mt19937 m_random;
    bool m_polar;
};

class DerivativeCheckTest : public EngineTest {
protected:
    // Moves the calculator's shared point and leaves it there. Whoever evaluates afterwards at
    // another point must set x and y again.
    double At(double x, double y)
    {
        calc.m_dX = x;
        calc.m_dY = y;
        return F1().Evaluate();
    }

    // Central differences refined once (Richardson); false where the function is not
    // smooth enough around the point for the estimate to be trusted.
    bool Estimate(double x, double y, bool alongX, double& slope)
    {
        // The step grows with the coordinate but never falls below 1e-3 in the first round, so it
        // stays meaningful near zero.
        const double scale = std::max(1.0, std::fabs(alongX ? x : y));
        double d[2];
        for (int k = 0; k < 2; ++k) {
            const double h = 1e-3 * scale / (1 << k);
            const double dx = alongX ? h : 0, dy = alongX ? 0 : h;
            const double plus = At(x + dx, y + dy), minus = At(x - dx, y - dy);
            const double plus2 = At(x + 2 * dx, y + 2 * dy), minus2 = At(x - 2 * dx, y - 2 * dy);
            // One missing sample spoils the estimate, as happens beside the edge of a square
            // root's or logarithm's domain.
            if (IsMissing(plus) || IsMissing(minus) || IsMissing(plus2) || IsMissing(minus2))
                return false;
            // The five-point difference, whose error shrinks with the fourth power of h. For f = x
            // it gives (8 * 2h - 4h) / 12h = 1.
            d[k] = (8 * (plus - minus) - (plus2 - minus2)) / (12 * h);
        }
        // Halving h divides that error by 16, so this combination cancels its leading term.
        slope = (16 * d[1] - d[0]) / 15;
        // Two estimates that disagree point to a kink, a pole or rounding trouble nearby, and such
        // a point is skipped.
        return std::isfinite(slope) && std::fabs(d[1] - d[0]) <= 1e-6 * std::max(1.0, std::fabs(slope));
    }
};

TEST_F(DerivativeCheckTest, SlopesMatchDifferencesOnGeneratedFunctions)
{
    Generator generator(20240611);
    std::mt19937 points(7);
    std::uniform_real_distribution<double> coordinate(-2.5, 2.5);
    int compared = 0;
    for (int n = 0; n < 400; ++n) {
        const std::string text = generator.Function(1 + n % 3);
        CMathFunction& f = F1();
        f.m_bAllowX = f.m_bAllowY = 1;
        f.m_bAllowZ = 0;
        ASSERT_EQ(f.Parse(text), 0) << text;
        // For results outside 1 to 3 no derivatives are computed, so there is nothing to compare.
        const int d = f.AnalyseVariables();
        if (d < 1 || d > 3)
            continue;
        f.ComputeDerivatives();
        for (int p = 0; p < 6; ++p) {
            const double x = coordinate(points), y = coordinate(points);
            const double value = At(x, y);
            if (IsMissing(value) || std::fabs(value) > 1e8)
                continue;
            for (bool alongX : {true, false}) {
                if (!(alongX ? f.m_bUsesX : f.m_bUsesY))
                    continue;
                double expected;
                if (!Estimate(x, y, alongX, expected) || std::fabs(expected) > 1e8)
                    continue;
                // The estimate left the shared point at its last probe, two steps below the point
                // under test. Without this reset the slope would be taken there.
                calc.m_dX = x;
                calc.m_dY = y;
                const double slope = alongX ? f.GetDXValue() : f.GetDYValue();
                const std::string& printed = f.DerivedText(alongX ? SlotDX : SlotDY);
                EXPECT_NE(slope, UndefinedValue)
                    << text << "  d/d" << (alongX ? "x " : "y ") << printed << " at " << x << ", " << y;
                // The failure is already reported; comparing the marker value as a number would
                // only report it twice.
                if (slope == UndefinedValue)
                    continue;
                // The tolerance is absolute up to a slope of 1 and relative above it: 1e-6 at 0.5,
                // but 2e-4 at 200.
                EXPECT_NEAR(slope, expected, 1e-6 * std::max(1.0, std::fabs(expected)))
                    << text << "  d/d" << (alongX ? "x " : "y ") << printed << " at " << x << ", " << y;
                ++compared;
            }
        }
    }
    // So many points may be skipped that the test could pass having compared nothing; this sets a
    // floor.
    EXPECT_GT(compared, 500);
}

TEST_F(DerivativeCheckTest, CompiledProgramsGiveTheTreeValues)
{
    // Every function and slope evaluates through its program; the tree behind its guard
    // is the reference, to the last bit and in every undefined case.
    Generator generator(424242, true);
    std::mt19937 points(11);
    std::uniform_real_distribution<double> coordinate(-2.5, 2.5);
    int compared = 0;
    for (int n = 0; n < 300; ++n) {
        const std::string text = generator.Function(1 + n % 4);
        CMathFunction& f = F1();
        f.m_bAllowX = f.m_bAllowY = 1;
        f.m_bAllowZ = 0;
        ASSERT_EQ(f.Parse(text), 0) << text;
        const int d = f.AnalyseVariables();
        // Unlike in the slope test, a function without derivatives is still compared by its own
        // value.
        if (d >= 1 && d <= 3)
            f.ComputeDerivatives();
        for (int p = 0; p < 4; ++p) {
            // The first point lies on x = 0, where quotients, logarithms and the polar angle meet
            // their special cases.
            calc.m_dX = p == 0 ? 0 : coordinate(points);
            calc.m_dY = coordinate(points);
            // Slot -1 stands for the function itself, the others for its derived functions; empty
            // slots are passed over.
            for (int slot = -1; slot < DerivedSlotCount; ++slot) {
                CMathFunction* g = slot < 0 ? &f : f.DerivedFunction(slot);
                if (!g || !g->m_pTree)
                    continue;
                const double program = g->Evaluate();
                // The tree is called directly here, so the fault flag is reset by hand to keep an
                // earlier fault out of its result.
                EvaluationFaulted = 0;
                const double tree = g->m_pTree->Evaluate();
                // Exact equality also matches two undefined results, since the marker equals
                // itself; a NaN would fail even on both sides.
                EXPECT_EQ(program, tree) << (slot < 0 ? text : g->m_strSource) << " at " << calc.m_dX << ", "
                                         << calc.m_dY;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

} // namespace
