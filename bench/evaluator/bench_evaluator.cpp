// Time per point of evaluate_expression, which parses its text afresh on every
// call, against muParser doing the same (setting the text and evaluating it
// for every point) and against muParser evaluating a text it parsed once, the
// limit of an evaluator that caches. The four take turns; prints the minimum
// and the median of each and their ratios at the end of one run.
#include "bench/common/alternating.h"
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

// One walk of the whole grid, as a plotter walks it: a faulting point is
// caught and skipped, as the plotters do.
double walk_ours(std::string_view text)
{
    double sum = 0;
    for (const auto& [x, y] : the_grid) {
        plot_variables.x = float(x);
        plot_variables.y = float(y);
        double r = 0;
        try {
            evaluate_expression(text, r);
        } catch (const runtime::RuntimeError&) {
        }
        sum += r;
    }
    return sum;
}

// The same walk through the entry point that reports faults without raising.
double walk_unraised(std::string_view text)
{
    double sum = 0;
    for (const auto& [x, y] : the_grid) {
        plot_variables.x = float(x);
        plot_variables.y = float(y);
        double r = 0;
        if (evaluate_point(text, r) == PX_eval::eval_ok)
            sum += r;
    }
    return sum;
}

struct Peer {
    explicit Peer(const char* text) : text(text) { define_peer(parser, x, y); }
    double walk_reparse()
    {
        double sum = 0;
        for (const auto& p : the_grid) {
            x = p.first;
            y = p.second;
            parser.SetExpr(text);
            sum += parser.Eval();
        }
        return sum;
    }
    double walk_cached()
    {
        parser.SetExpr(text);
        double sum = 0;
        for (const auto& p : the_grid) {
            x = p.first;
            y = p.second;
            sum += parser.Eval();
        }
        return sum;
    }
    std::string text;
    double x = 0, y = 0;
    mu::Parser parser;
};

// Seconds per point of each evaluator, by case: ours, unraised, muParser
// re-parsing, muParser cached.
std::map<int, std::vector<alternating::Samples>> results;

// The four take turns, each run a batch of walks over the grid.
void compare(benchmark::State& state)
{
    const int i = int(state.range(0));
    const std::string_view text = cases[i].ours;
    Peer peer(cases[i].peer);
    double sink = 0;
    constexpr int walks = 40;
    auto per_point = [&](auto walk) {
        return std::vector<double>{alternating::SecondsPerCall(walks, [&] { sink += walk(); }) / points};
    };
    std::vector<std::vector<alternating::Samples>> runs;
    for (auto _ : state)
        runs = alternating::Alternate({[&] { return per_point([&] { return walk_ours(text); }); },
                                       [&] { return per_point([&] { return walk_unraised(text); }); },
                                       [&] { return per_point([&] { return peer.walk_reparse(); }); },
                                       [&] { return per_point([&] { return peer.walk_cached(); }); }},
                                      9);
    benchmark::DoNotOptimize(sink);
    auto& r = results[i];
    for (const auto& run : runs)
        r.push_back(run.empty() ? alternating::Samples{} : run[0]);
    state.counters["ours_ns"] = r[0].Median() * 1e9;
    state.counters["mu_reparse_ns"] = r[2].Median() * 1e9;
    state.counters["mu_cached_ns"] = r[3].Median() * 1e9;
}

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

    for (int i = 0; i < case_count; ++i)
        benchmark::RegisterBenchmark("compare", compare)->Arg(i)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nns per point, 9 alternating runs of each (ours, unraised, muParser re-parsing every point,\n"
                "muParser parsed once); ours parses afresh every point, \"unraised\" is the same through\n"
                "evaluate_point, which reports faults without raising. ratio = ours / muParser's.\n");
    const std::pair<int, const char*> pairs[] = {{2, "ours / re-parse"}, {3, "ours / cached"}};
    for (int i = 0; i < case_count; ++i) {
        auto it = results.find(i);
        if (it == results.end())
            continue;
        const auto& r = it->second;
        std::printf("\n");
        alternating::PrintHeader(cases[i].label, "ns");
        for (const auto& [peer, label] : pairs)
            alternating::PrintRow(std::string("  ") + label, r[0], r[peer], 1e9);
        alternating::PrintRow("  unraised / cached", r[1], r[3], 1e9);
    }
    return 0;
}
