// A caption change rebuilds the surface: parse, analyse, derive, simplify and parse the
// slopes again, then sample the function and its two slopes on the 41 x 41 grid. The
// same function and slope texts also run through muParser on the same grid; the
// rebuild, our grid and muParser's take turns.
#include "bench/common/alternating.h"
#include "zelvar/engine/calculator.h"
#include "zelvar/engine/expression_nodes.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Surface {
    const char* name;
    const char* text;
};

// Names double as benchmark names and as keys of the results map, so two surfaces sharing a name
// would leave only the later one's figures. The benchmarks hold pointers to these elements.
const Surface Surfaces[] = {
    {"short", "x*y"},
    {"typical", "sin(x)*cos(y)+0.5*x^2/(1+y^2)"},
    {"gaussian", "e^(-(x^2+y^2)/8)*cos(x*y)"},
    {"long", "sin(x)*cos(y)+ln(x^2+y^2+1)*arctan(x*y)-sqrt(abs(x-y))+x^3/(1+y^2)-tanh(x+y)*cosh(y/5)"},
};

// Points per side. The grid loops step by 10 * 0.025 = 0.25, so 41 points span exactly -5..5;
// changing this alone would also change the range covered.
constexpr int Grid = 41;

// Leaves the slopes uncomputed when Parse returns nonzero or when AnalyseVariables gives a result
// outside 1..3.
void Rebuild(CMathFunction& f, const char* text)
{
    f.m_bAllowX = f.m_bAllowY = 1;
    f.m_bAllowZ = 0;
    if (f.Parse(text) == 0) {
        const int d = f.AnalyseVariables();
        if (d >= 1 && d <= 3)
            f.ComputeDerivatives();
    }
}

// The same tree in muParser's syntax, bracketed throughout.
std::string MuText(const CExpression* n)
{
    // Stands in for a missing tree or operand, so muParser still gets a valid expression.
    if (!n)
        return "0";
    // A node without a token only wraps its left child.
    if (!n->m_pToken)
        return MuText(n->m_pLeft.get());
    const std::string& d = n->Display();
    if (n->IsNumber())
        return "(" + n->m_strLiteral + ")";
    if (n->Class() == ClassConstant)
        return d == "pi" ? "_pi" : "_e";
    if (n->Class() == ClassName)
        return d;
    if (n->IsFunction()) {
        const std::string a = MuText(n->m_pLeft.get());
        if (n->IsMinus())
            return "(-" + a + ")";
        // Only names that differ in muParser are listed; others, such as sin, pass through
        // unchanged.
        static const std::map<std::string, std::string> names = {
            {"arcsin", "asin"},   {"arccos", "acos"},   {"arctan", "atan"}, {"arcsinh", "asinh"},
            {"arccosh", "acosh"}, {"arctanh", "atanh"}, {"log", "log10"}};
        auto it = names.find(d);
        return (it == names.end() ? d : it->second) + "(" + a + ")";
    }
    const std::string a = MuText(n->m_pLeft.get()), b = MuText(n->m_pRight.get());
    // The power binds tighter than the product, so literals 2 and 3 give ((2)*10^(3)), which is
    // 2000.
    if (n->Id() == IdExponent)
        return "(" + a + "*10^" + b + ")";
    // Bracketing every operation carries the tree's own grouping over, whatever muParser's
    // precedence: 0.5*x^2 becomes ((0.5)*(x^(2))).
    return "(" + a + d + b + ")";
}

// Parsers of the function and its two slopes on the same grid, through our
// engine and through muParser, and the rebuild of a caption change.
struct Contest {
    // f refers into calc, so calc must stay declared before it.
    explicit Contest(const char* text) : text(text), f(*calc.FindFunction("F1"))
    {
        // Must come before the parsers are filled, because their texts are read from the trees
        // this builds.
        Rebuild(f, text);
        const CMathFunction* sources[3] = {&f, f.DerivedFunction(SlotDX), f.DerivedFunction(SlotDY)};
        for (int k = 0; k < 3; ++k) {
            // The parser keeps the address, not the value: the grid loop sets x and y and all
            // three parsers see them. A copied or moved Contest would leave parsers pointing at
            // the old object.
            parsers[k].DefineVar("x", &x);
            parsers[k].DefineVar("y", &y);
            parsers[k].SetExpr(MuText(sources[k]->m_pTree.get()));
        }
    }
    double GridOurs()
    {
        double sum = 0;
        for (int j = 0; j < Grid; ++j)
            for (int i = 0; i < Grid; ++i) {
                // i = 0, 20, 40 gives x = -5, 0, 5, while y runs downwards from 5 to -5.
                // GridMuParser uses the same formulas, so both sides evaluate identical points.
                calc.m_dX = -5 + 10 * 0.025 * i;
                calc.m_dY = 5 - 10 * 0.025 * j;
                sum += f.Evaluate() + f.GetDXValue() + f.GetDYValue();
            }
        return sum;
    }
    double GridMuParser()
    {
        double sum = 0;
        for (int j = 0; j < Grid; ++j)
            for (int i = 0; i < Grid; ++i) {
                x = -5 + 10 * 0.025 * i;
                y = 5 - 10 * 0.025 * j;
                // SetExpr is not called again here, so muParser reuses its parsed form from one
                // point to the next.
                sum += parsers[0].Eval() + parsers[1].Eval() + parsers[2].Eval();
            }
        return sum;
    }

    const char* text;
    CCalculator calc;
    CMathFunction& f;
    double x = 0, y = 0;
    mu::Parser parsers[3];
};

struct Figures {
    alternating::Samples rebuild, ours, peer;
};
// Filled by BM_Compare and read by main once the benchmarks have run.
std::map<std::string, Figures> results;

// One run of each is a batch of calls; the three take turns.
void BM_Compare(benchmark::State& state, const Surface* s)
{
    Contest contest(s->text);
    double sink = 0;
    constexpr int calls = 100;
    std::vector<std::vector<alternating::Samples>> runs;
    for (auto _ : state) {
        // A calculator of its own, so that rebuilding never touches the trees GridOurs is
        // evaluating.
        CCalculator rebuild_calc;
        CMathFunction& rebuilt = *rebuild_calc.FindFunction("F1");
        runs = alternating::Alternate(
            {[&] {
                 // Each contestant returns a single figure, hence the [0] after runs[k] below.
                 return std::vector<double>{alternating::SecondsPerCall(calls, [&] {
                     Rebuild(rebuilt, s->text);
                     benchmark::DoNotOptimize(rebuilt.m_nDerivedError[SlotDX]);
                 })};
             },
             [&] {
                 return std::vector<double>{alternating::SecondsPerCall(calls, [&] { sink += contest.GridOurs(); })};
             },
             [&] {
                 return std::vector<double>{
                     alternating::SecondsPerCall(calls, [&] { sink += contest.GridMuParser(); })};
             }},
            9);
    }
    // Using the sums keeps the compiler from dropping the grid loops as dead work.
    benchmark::DoNotOptimize(sink);
    Figures& f = results[s->name];
    // The indices follow the order of the lambdas given to Alternate: rebuild, our grid,
    // muParser's grid.
    f = {runs[0][0], runs[1][0], runs[2][0]};
    state.counters["rebuild_us"] = f.rebuild.Median() * 1e6;
    state.counters["grid_ours_us"] = f.ours.Median() * 1e6;
    state.counters["grid_muparser_us"] = f.peer.Median() * 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    for (const Surface& s : Surfaces)
        benchmark::RegisterBenchmark((std::string("Compare/") + s.name).c_str(), BM_Compare, &s)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nus per call, 9 alternating runs of 100 calls each (rebuild, grid ours, grid muParser);\n"
                "the grid is the function and its two slopes on 41 x 41 points, ratio = ours / muParser's\n");
    alternating::PrintHeader("grid of", "us", 20);
    // A surface excluded by a benchmark filter has no entry in results and gets no row.
    for (const Surface& s : Surfaces)
        if (auto it = results.find(s.name); it != results.end())
            alternating::PrintRow(s.name, it->second.ours, it->second.peer, 1e6, 20);
    std::printf("\n%-20s %10s %10s %14s\n", "rebuild of", "min us", "median us", "+ grid median");
    // The last column adds two medians, an estimate of one caption change plus one redraw of the
    // grid: 50 us and 200 us would print 250.0.
    for (const Surface& s : Surfaces)
        if (auto it = results.find(s.name); it != results.end())
            std::printf("%-20s %10.1f %10.1f %14.1f\n", s.name, it->second.rebuild.Min() * 1e6,
                        it->second.rebuild.Median() * 1e6,
                        (it->second.rebuild.Median() + it->second.ours.Median()) * 1e6);
    return 0;
}
