// A caption change rebuilds the surface: parse, analyse, derive, simplify and parse the
// slopes again, then sample the function and its two slopes on the 41 x 41 grid. The
// same function and slope texts also run through muParser on the same grid.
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

const Surface Surfaces[] = {
    {"short", "x*y"},
    {"typical", "sin(x)*cos(y)+0.5*x^2/(1+y^2)"},
    {"gaussian", "e^(-(x^2+y^2)/8)*cos(x*y)"},
    {"long", "sin(x)*cos(y)+ln(x^2+y^2+1)*arctan(x*y)-sqrt(abs(x-y))+x^3/(1+y^2)-tanh(x+y)*cosh(y/5)"},
};

constexpr int Grid = 41;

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
    if (!n)
        return "0";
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
        static const std::map<std::string, std::string> names = {
            {"arcsin", "asin"},   {"arccos", "acos"},   {"arctan", "atan"}, {"arcsinh", "asinh"},
            {"arccosh", "acosh"}, {"arctanh", "atanh"}, {"log", "log10"}};
        auto it = names.find(d);
        return (it == names.end() ? d : it->second) + "(" + a + ")";
    }
    const std::string a = MuText(n->m_pLeft.get()), b = MuText(n->m_pRight.get());
    if (n->Id() == IdExponent)
        return "(" + a + "*10^" + b + ")";
    return "(" + a + d + b + ")";
}

void BM_Rebuild(benchmark::State& state, const char* text)
{
    CCalculator calc;
    CMathFunction& f = *calc.FindFunction("F1");
    for (auto _ : state) {
        Rebuild(f, text);
        benchmark::DoNotOptimize(f.m_nDerivedError[SlotDX]);
    }
}

void BM_GridOurs(benchmark::State& state, const char* text)
{
    CCalculator calc;
    CMathFunction& f = *calc.FindFunction("F1");
    Rebuild(f, text);
    for (auto _ : state) {
        double sum = 0;
        for (int j = 0; j < Grid; ++j)
            for (int i = 0; i < Grid; ++i) {
                calc.m_dX = -5 + 10 * 0.025 * i;
                calc.m_dY = 5 - 10 * 0.025 * j;
                sum += f.Evaluate() + f.GetDXValue() + f.GetDYValue();
            }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_GridMuParser(benchmark::State& state, const char* text)
{
    CCalculator calc;
    CMathFunction& f = *calc.FindFunction("F1");
    Rebuild(f, text);
    double x = 0, y = 0;
    mu::Parser parsers[3];
    const CMathFunction* sources[3] = {&f, f.DerivedFunction(SlotDX), f.DerivedFunction(SlotDY)};
    for (int k = 0; k < 3; ++k) {
        parsers[k].DefineVar("x", &x);
        parsers[k].DefineVar("y", &y);
        parsers[k].SetExpr(MuText(sources[k]->m_pTree.get()));
    }
    for (auto _ : state) {
        double sum = 0;
        for (int j = 0; j < Grid; ++j)
            for (int i = 0; i < Grid; ++i) {
                x = -5 + 10 * 0.025 * i;
                y = 5 - 10 * 0.025 * j;
                sum += parsers[0].Eval() + parsers[1].Eval() + parsers[2].Eval();
            }
        benchmark::DoNotOptimize(sum);
    }
}

// Keeps each run's time per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime(); // in the run's time unit
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    for (const Surface& s : Surfaces) {
        benchmark::RegisterBenchmark((std::string("Rebuild/") + s.name).c_str(), BM_Rebuild, s.text)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("GridOurs/") + s.name).c_str(), BM_GridOurs, s.text)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("GridMuParser/") + s.name).c_str(), BM_GridMuParser, s.text)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-10s %14s %14s %18s %18s %8s\n", "surface", "rebuild (us)", "grid ours (us)", "full rebuild (us)",
                "grid muParser (us)", "ratio");
    for (const Surface& s : Surfaces) {
        const std::string name = s.name;
        auto get = [&](const std::string& key) {
            auto it = reporter.times.find(key + "/" + name);
            return it == reporter.times.end() ? 0.0 : it->second;
        };
        const double rebuild = get("Rebuild"), ours = get("GridOurs"), peer = get("GridMuParser");
        std::printf("%-10s %14.1f %14.1f %18.1f %18.1f %8.2f\n", s.name, rebuild, ours, rebuild + ours, peer,
                    peer > 0 ? ours / peer : 0.0);
    }
    std::printf("(ratio = our grid time / muParser grid time, same function and slope texts, same grid)\n");
    benchmark::Shutdown();
    return 0;
}
