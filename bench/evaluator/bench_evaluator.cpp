// Time per point of evaluate_expression, which parses its text afresh on every
// call, against muParser doing the same (setting the text and evaluating it
// for every point) and against muParser evaluating a text it parsed once, the
// limit of an evaluator that caches. Prints the figures and both ratios at
// the end of one run.
#include "graph/plot/evaluator.h"

#include "graph/state/program_state.h"
#include "platform/runtime/runtime_error.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* label;
    const char* ours;
    const char* peer; // the same function in muParser's spelling
};

const Case cases[] = {
    {"short sin", "sin(x)", "sin(x)"},
    {"short product", "x*y", "x*y"},
    {"short square sum", "x^2+y^2", "x^2+y^2"},
    {"typical", "sin(x)*cos(y)+x^2/(1+y^2)", "sin(x)*cos(y)+x^2/(1+y^2)"},
    {"typical ripple", "exp(-(x^2+y^2)/4)*cos(3*sqr(x^2+y^2))", "exp(-(x^2+y^2)/4)*cos(3*sqrt(x^2+y^2))"},
    {"long, 18 functions",
     "abs(x)+atn(y)+cos(x)*sin(y)+exp(-abs(y))+fix(3*x)+int(2*y)+log(1+x^2)+sgn(y)+sqr(1+y^2)"
     "+tan(x/4)+log10(2+y^2)+log2(1+x^2)+sec(x/4)+cosh(y/2)+sinh(x/3)+tanh(y)+arcsinh(x)+arccot(y)",
     "abs(x)+atan(y)+cos(x)*sin(y)+exp(-abs(y))+fix(3*x)+int(2*y)+ln(1+x^2)+sign(y)+sqrt(1+y^2)"
     "+tan(x/4)+log10(2+y^2)+log2(1+x^2)+1/cos(x/4)+cosh(y/2)+sinh(x/3)+tanh(y)+asinh(x)+(_pi/2-atan(y))"},
    {"faults on half (log x)", "log(x)*y", "ln(x)*y"},
};
constexpr int case_count = sizeof cases / sizeof cases[0];

// A 32 x 32 grid over -1..1 in both directions; x < 0 on half the points.
constexpr int grid = 32;
constexpr int points = grid * grid;
std::vector<std::pair<double, double>> grid_points()
{
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < grid; ++i)
        for (int j = 0; j < grid; ++j)
            p.emplace_back(-1 + 2.0 * (i + 0.5) / grid, -1 + 2.0 * (j + 0.5) / grid);
    return p;
}
const std::vector<std::pair<double, double>> the_grid = grid_points();

double fix(double v) { return std::trunc(v); }
double int_part(double v) { return std::floor(v); }

void define_peer(mu::Parser& parser, double& x, double& y)
{
    parser.DefineVar("x", &x);
    parser.DefineVar("y", &y);
    parser.DefineFun("fix", fix);
    parser.DefineFun("int", int_part);
}

// One iteration is the whole grid, as a plotter walks it: a faulting point is
// caught and skipped, as the plotters do.
void ours(benchmark::State& state)
{
    const Case& c = cases[state.range(0)];
    const std::string_view text = c.ours;
    double sum = 0;
    int faults = 0;
    for (auto _ : state) {
        for (const auto& [x, y] : the_grid) {
            plot_variables.x = float(x);
            plot_variables.y = float(y);
            double r = 0;
            try {
                evaluate_expression(text, r);
            } catch (const runtime::RuntimeError&) {
                ++faults;
            }
            sum += r;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * points);
    state.counters["fault share"] = state.iterations() ? double(faults) / (state.iterations() * points) : 0;
}

// The same walk through the entry point that reports faults without raising.
void ours_unraised(benchmark::State& state)
{
    const std::string_view text = cases[state.range(0)].ours;
    double sum = 0;
    for (auto _ : state) {
        for (const auto& [x, y] : the_grid) {
            plot_variables.x = float(x);
            plot_variables.y = float(y);
            double r = 0;
            if (evaluate_point(text, r) == PX_eval::eval_ok)
                sum += r;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * points);
}

void muparser_reparse(benchmark::State& state)
{
    const std::string text = cases[state.range(0)].peer;
    double x = 0, y = 0, sum = 0;
    mu::Parser parser;
    define_peer(parser, x, y);
    for (auto _ : state) {
        for (const auto& p : the_grid) {
            x = p.first;
            y = p.second;
            parser.SetExpr(text);
            sum += parser.Eval();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * points);
}

void muparser_cached(benchmark::State& state)
{
    double x = 0, y = 0, sum = 0;
    mu::Parser parser;
    define_peer(parser, x, y);
    parser.SetExpr(cases[state.range(0)].peer);
    for (auto _ : state) {
        for (const auto& p : the_grid) {
            x = p.first;
            y = p.second;
            sum += parser.Eval();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * points);
}

// Keeps the time per point of every run for the closing table: the best of
// the repetitions, which is the least disturbed by whatever else the machine
// runs.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds_per_point;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            const double ns = seconds * 1e9 / points;
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            const auto known = nanoseconds_per_point.find(name);
            if (known == nanoseconds_per_point.end() || ns < known->second)
                nanoseconds_per_point[name] = ns;
        }
    }
};

// The two evaluators must agree before their times mean anything.
bool same_values()
{
    bool same = true;
    double x = 0, y = 0;
    for (const Case& c : cases) {
        mu::Parser parser;
        define_peer(parser, x, y);
        parser.SetExpr(c.peer);
        for (const auto& p : the_grid) {
            x = p.first;
            y = p.second;
            plot_variables.x = float(x);
            plot_variables.y = float(y);
            x = plot_variables.x; // both see the same single-precision values
            y = plot_variables.y;
            double ours_value = 0;
            const int status = evaluate_point(c.ours, ours_value);
            const double peer_value = parser.Eval();
            const bool agree = status == PX_eval::eval_ok
                                   ? std::fabs(ours_value - peer_value) <= 1e-9 * std::max(1.0, std::fabs(peer_value))
                                   : status > 0 && !std::isfinite(peer_value);
            if (!agree) {
                std::fprintf(stderr, "%s at (%g, %g): ours %g (status %d), muParser %g\n", c.label, x, y, ours_value,
                             status, peer_value);
                same = false;
                break;
            }
        }
    }
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    math_constants.pi = 4 * std::atan(1.0);
    math_constants.e = std::exp(1.0);
    if (!same_values())
        return 1;

    for (int i = 0; i < case_count; ++i) {
        for (auto* b :
             {benchmark::RegisterBenchmark("ours", ours), benchmark::RegisterBenchmark("ours_unraised", ours_unraised),
              benchmark::RegisterBenchmark("muparser_reparse", muparser_reparse),
              benchmark::RegisterBenchmark("muparser_cached", muparser_cached)})
            b->Arg(i)->Repetitions(5)->ReportAggregatesOnly(false);
    }
    // Repetitions interleaved at random, so that the best of them is not
    // five runs through the same burst of load on a shared machine. Flags
    // given on the command line come later and win.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args{argv[0], interleave};
    args.insert(args.end(), argv + 1, argv + argc);
    int arg_count = int(args.size());
    benchmark::Initialize(&arg_count, args.data());
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\nTime per point in ns, best of the repetitions; ours parses afresh every point,\n"
                "\"unraised\" is the same through evaluate_point, which reports faults without raising:\n");
    std::printf("%-24s %9s %9s %11s %9s %14s %12s %16s\n", "function", "ours", "unraised", "mu re-parse", "mu cached",
                "re-parse/ours", "ours/cached", "unraised/cached");
    for (int i = 0; i < case_count; ++i) {
        std::string arg = "/";
        arg += std::to_string(i);
        auto& t = collector.nanoseconds_per_point;
        if (!t.count("ours" + arg) || !t.count("muparser_reparse" + arg) || !t.count("muparser_cached" + arg))
            continue;
        const double o = t["ours" + arg], u = t["ours_unraised" + arg];
        const double re = t["muparser_reparse" + arg], ca = t["muparser_cached" + arg];
        std::printf("%-24s %9.1f %9.1f %11.1f %9.1f %13.0fx %11.2fx %15.2fx\n", cases[i].label, o, u, re, ca, re / o,
                    o / ca, u / ca);
    }
    return 0;
}
