// Speed of the 3D plotters, plain and red/blue, against gnuplot drawing the
// same surface or curve at the same sampling into a PNG of the same pixel
// size: the z = f(x,y) plotter at each resolution line (gnuplot with
// hidden3d), and the parametric surface (hidden3d), the space and
// cylindrical lines and the spherical and cylindrical surfaces at their
// lowest, middle and top resolution lines. For each case a plain plot of
// ours, a red/blue plot of ours and gnuplot's plot take turns, at least five
// of each (a gnuplot run that fails or passes its limits is not repeated);
// gnuplot's plot is timed by its own clock inside its process, so its
// start-up never counts.
#include "bench/common/alternating.h"
#include "graph/plot/plotters.h"
#include "graph/shell/plot_command.h"
#include "graph/state/program_state.h"
#include "graph/shell/viewpoint.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/twips.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The drawing picture on a 1920 x 1080 screen: the usable width, and that
// width over the square root of two.
constexpr int picture_width = 1908;
constexpr int picture_height = 1349;

struct line_t {
    int count_1;
    int count_2;
};
constexpr line_t lines[] = {{128, 32}, {256, 64}, {512, 128}, {1024, 256}};

struct function_t {
    const char* name;
    const char* ours;
    const char* gnuplot;
};
const function_t functions[] = {
    {"short", "sin(x)*cos(y)", "sin(x)*cos(y)"},
    {"long", "sin(x)*cos(y)+0.1*sin(3*x+2*y)*exp(-(x^2+y^2)/8)-0.05*cos(5*x)*abs(y)/(1+x^2)",
     "sin(x)*cos(y)+0.1*sin(3*x+2*y)*exp(-(x**2+y**2)/8)-0.05*cos(5*x)*abs(y)/(1+x**2)"},
};

forms::PictureBox* picture = nullptr;

// The picture and the progress bar live in main, so they go before the
// application does.
void set_up_program_state(forms::PictureBox& pic, forms::ProgressBar& bar)
{
    math_constants.pi = 4 * std::atan(1.0);
    math_constants.e = std::exp(1.0);
    math_constants.huge = 1e20f;
    math_constants.tiny = 1e-20f;
    tables.colour_table[1] = 0;
    tables.red_blue_table[1] = {static_cast<double>(forms::rgb(0, 255, 255)), 13};
    tables.red_blue_table[2] = {static_cast<double>(forms::rgb(255, 0, 0)), 9};
    view_settings.view_distance = 1600;
    view_settings.view_angle = 45;
    view_settings.view_elevation = 35;
    view_coefficients(45);

    picture = &pic;
    pic.move(0, 0, forms::to_twips(picture_width), forms::to_twips(picture_height));
    pic.resize_surface(QSize(picture_width, picture_height));
    pic.scale(0, 1024, 1024, 0);
    registries.picture_registry[picture_slot::pic1] = &pic;
    bar.set_max(1000);
    registries.control_registry[control_slot::pb1] = &bar;

    auto& f = function_settings;
    f.graph_type = 0;
    f.range_x = {-3, 3, 0};
    f.range_y = {-3, 3, 0};
    f.plot_factor = 1;
    drawing_options.axes_option = 0;
    drawing_options.superimpose_on = PX_main::False;
    view_settings.plot_fraction = 0.95f;
}

// The two passes of a red/blue picture as the plot command runs them, without
// the entry form: cyan with the copy pen, then red with the mask pen.
void plot_red_blue(void (*plotter)() = plot_z_of_xy)
{
    const double s = stereo_shift(), t = stereo_turn();
    set_viewport(0, 0);
    for (int i = 0; i <= 1; ++i) {
        plot_state.anaglyph_pass = static_cast<PX_main::Integer>(i + 1);
        plot_state.extra_passes = 1;
        plot_state.pass_index = static_cast<PX_main::Integer>(i);
        plot_state.pass_colour = tables.red_blue_table[static_cast<std::size_t>(i + 1)].colour;
        plot_state.draw_mode = tables.red_blue_table[static_cast<std::size_t>(i + 1)].draw_mode;
        view_settings.viewport_centre_x = static_cast<float>(view_settings.viewport_centre_x - 2 * i * s + s);
        view_coefficients(view_settings.view_angle + 2 * i * t - t);
        plotter();
    }
    plot_state = PX_main::plot_state_t{};
    set_viewport(0, 0);
}

std::string case_name(const function_t& fn, line_t line)
{
    return std::string("plot_z_of_xy/") + fn.name + "/" + std::to_string(line.count_1) + "x" +
           std::to_string(line.count_2);
}

// gnuplot's limits: what it may take of the processor and of memory (the
// machine is shared); a run that passes them counts as not finished.
constexpr rlim_t gnuplot_cpu_seconds = 60;
constexpr rlim_t gnuplot_memory = rlim_t{4} << 30;
constexpr double gnuplot_failed = -1;
constexpr double gnuplot_over_limit = -2;

std::string gnuplot_file(const char* extension) { return "/tmp/bench_plot_3d_" + std::to_string(getpid()) + extension; }

// Runs gnuplot without a shell on a script of set-up and plot commands after
// the terminal's. Its own clock times an empty plot into a PNG of the same
// size and then the commands into another, each to its file closed: the
// seconds of the commands, and of the empty plot, both of the same run;
// {gnuplot_failed} or {gnuplot_over_limit} when it did not finish.
std::vector<double> run_gnuplot(const std::string& commands)
{
    const std::string path = gnuplot_file(".gp"), times = gnuplot_file(".times");
    {
        std::ofstream out(path);
        out << "set terminal pngcairo size " << picture_width << "," << picture_height << "\nset print '" << times
            << "'\nset output '" << gnuplot_file("_empty.png") << "'\nt0 = time(0.0)\nplot [0:1] 0 notitle\n"
            << "unset output\nt1 = time(0.0)\nset output '" << gnuplot_file(".png") << "'\n"
            << commands << "unset output\nprint sprintf('%.6f %.6f', t1 - t0, time(0.0) - t1)\n";
    }
    std::remove(times.c_str());
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit cpu{gnuplot_cpu_seconds, gnuplot_cpu_seconds};
        const rlimit memory{gnuplot_memory, gnuplot_memory};
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_AS, &memory);
        std::freopen("/dev/null", "w", stderr);
        execlp("gnuplot", "gnuplot", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::remove(path.c_str());
    if (WIFSIGNALED(status) || (WIFEXITED(status) && wall >= static_cast<double>(gnuplot_cpu_seconds)))
        return {gnuplot_over_limit};
    double empty = 0, seconds = 0;
    std::ifstream in(times);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(in >> empty >> seconds))
        return {gnuplot_failed};
    std::remove(times.c_str());
    return {seconds, empty};
}

// The figures of one case: ours plain and red/blue, gnuplot's plain plot.
struct case_figures {
    std::string name;
    alternating::Samples plain, red_blue, gnuplot, gnuplot_empty;
    double gnuplot_status = 0; // gnuplot_failed or gnuplot_over_limit when it did not finish
};
std::vector<case_figures> results;

// One plot of ours on a cleared picture, to the end of its drawing.
double our_plot(void (*plotter)(), bool red_blue)
{
    picture->clear();
    const auto t0 = std::chrono::steady_clock::now();
    if (red_blue)
        plot_red_blue(plotter);
    else
        plotter();
    picture->flush();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Ours plain, ours red/blue and gnuplot take turns.
void compare(benchmark::State& state, const std::string& name, void (*plotter)(), const std::string& gnuplot)
{
    case_figures f;
    f.name = name;
    for (auto _ : state) {
        const auto runs = alternating::Alternate({[&] { return std::vector<double>{our_plot(plotter, false)}; },
                                                  [&] { return std::vector<double>{our_plot(plotter, true)}; },
                                                  [&] {
                                                      std::vector<double> s = run_gnuplot(gnuplot);
                                                      if (s.size() == 1) {
                                                          f.gnuplot_status = s[0];
                                                          s.clear();
                                                      }
                                                      return s;
                                                  }});
        f.plain = runs[0][0];
        f.red_blue = runs[1][0];
        if (!runs[2].empty()) {
            f.gnuplot = runs[2][0];
            f.gnuplot_empty = runs[2][1];
        }
    }
    state.counters["plain_ms"] = f.plain.Median() * 1e3;
    state.counters["red_blue_ms"] = f.red_blue.Median() * 1e3;
    state.counters["gnuplot_ms"] = (f.gnuplot.Median() - f.gnuplot_empty.Median()) * 1e3;
    results.push_back(std::move(f));
}

std::string gnuplot_surface(const function_t& fn, line_t line)
{
    return "set hidden3d\nset isosamples " + std::to_string(line.count_1) + "," + std::to_string(line.count_2) +
           "\nset samples " + std::to_string(line.count_1) + "," + std::to_string(line.count_2) +
           "\nset xrange [-3:3]\nset yrange [-3:3]\nset view 55,45\nunset key\n" + "splot " + fn.gnuplot +
           " with lines\n";
}

void bm_plot(benchmark::State& state, const function_t* fn, line_t line)
{
    auto& f = function_settings;
    f.graph_type = 0;
    f.function_text = fn->ours;
    f.count_1 = static_cast<PX_main::Integer>(line.count_1);
    f.count_2 = static_cast<PX_main::Integer>(line.count_2);
    f.range_x = {-3, 3, 0};
    f.range_y = {-3, 3, 0};
    set_viewport(0, 0);
    compare(state, case_name(*fn, line), plot_z_of_xy, gnuplot_surface(*fn, line));
}

void print_comparison()
{
    std::printf("\nms per plot, runs alternating (ours plain, ours red/blue, gnuplot), at least %d of each;\n"
                "ratio = ours / gnuplot's, whose plot is timed inside its process less an empty plot into\n"
                "the same PNG size timed in the same process (no start-up, no page of its own); where that\n"
                "difference is lost in the empty plot's noise, (w) compares with its whole plot. gnuplot has\n"
                "no red/blue mode: those rows compare two passes of ours with one plain gnuplot plot.\n"
                "gnuplot may take %llu s of the processor and 4 GB; a run that passed the time shows '>',\n"
                "one that stopped with an error (at the top hidden3d sizes, out of its memory) 'failed'.\n",
                alternating::least_repetitions, static_cast<unsigned long long>(gnuplot_cpu_seconds));
    alternating::PrintHeader("case", "ms", 48);
    for (const case_figures& f : results) {
        // gnuplot's plot less its empty plot, where that stands out of the
        // empty plot's own noise; its whole plot (marked w) where not.
        alternating::Samples net;
        for (std::size_t i = 0; i < f.gnuplot.Values().size(); ++i)
            net.Add(f.gnuplot.Values()[i] - f.gnuplot_empty.Values()[i]);
        const bool measurable = !f.gnuplot.Empty() && net.Median() > 0.1 * f.gnuplot_empty.Median();
        const alternating::Samples& peer = measurable ? net : f.gnuplot;
        const std::string mark = measurable || f.gnuplot.Empty() ? "" : " (w)";
        alternating::PrintRow(f.name + "/plain" + mark, f.plain, peer, 1e3, 48);
        alternating::PrintRow(f.name + "/red_blue" + mark, f.red_blue, peer, 1e3, 48);
        if (f.gnuplot_status == gnuplot_over_limit)
            std::printf("%-48s gnuplot: >%llu s\n", "", static_cast<unsigned long long>(gnuplot_cpu_seconds));
        else if (f.gnuplot_status == gnuplot_failed)
            std::printf("%-48s gnuplot: failed\n", "");
    }
}

// The other 3D kinds, each with a known surface or curve; gnuplot draws the
// same from its special files '+' (one curve of `samples` points) and '++'
// (a grid of `samples` x `isosamples`), with $1 and $2 the two parameters.
struct kind_t {
    const char* name;
    void (*plotter)();
    int kind;
    std::array<const char*, 3> ours; // one text for the polar surfaces
    PX_main::range_triple first, second;
    int exponent_1, exponent_2; // count_1 = 2^(line + exponent_1), count_2 likewise (0: none)
    const char* gnuplot_ranges;
    const char* gnuplot_using;
    bool hidden;
};
const double two_pi = 8 * std::atan(1.0);
const kind_t kinds[] = {
    {"plot_parametric_surface",
     plot_parametric_surface,
     1,
     {"u*cos(v)", "u*sin(v)", "0.5*u*u*sin(3*v)"},
     {0, 1, 0},
     {0, static_cast<float>(two_pi), 0},
     8,
     6,
     "set urange [0:1]\nset vrange [0:2*pi]\n",
     "'++' using ($1*cos($2)):($1*sin($2)):(0.5*$1*$1*sin(3*$2))",
     true},
    {"plot_space_line",
     plot_space_line,
     2,
     {"sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)"},
     {0, static_cast<float>(two_pi), 0},
     {},
     8,
     0,
     "",
     "sample [u=0:2*pi] '+' using (sin($1)+2*sin(2*$1)):(cos($1)-2*cos(2*$1)):(-sin(3*$1))",
     false},
    {"plot_cylindrical_line",
     plot_cylindrical_line,
     4,
     {"1+0.2*cos(5*t)", "t", "t/5"},
     {0, static_cast<float>(2 * two_pi), 0},
     {},
     8,
     0,
     "",
     "sample [u=0:4*pi] '+' using ((1+0.2*cos(5*$1))*cos($1)):((1+0.2*cos(5*$1))*sin($1)):($1/5)",
     false},
    {"plot_spherical_surface",
     plot_spherical_surface,
     3,
     {"1+0.3*sin(4*b)*cos(a)", nullptr, nullptr},
     {static_cast<float>(-two_pi / 4), static_cast<float>(two_pi / 4), 0},
     {0, static_cast<float>(two_pi), 0},
     4,
     6,
     "set urange [-pi/2:pi/2]\nset vrange [0:2*pi]\n",
     "'++' using ((1+0.3*sin(4*$2)*cos($1))*cos($1)*sin($2)):((1+0.3*sin(4*$2)*cos($1))*cos($1)*cos($2)):"
     "((1+0.3*sin(4*$2)*cos($1))*sin($1))",
     false},
    {"plot_cylindrical_surface",
     plot_cylindrical_surface,
     5,
     {"r*cos(2*a)", nullptr, nullptr},
     {0, 2, 0},
     {0, static_cast<float>(two_pi), 0},
     4,
     6,
     "set urange [0:2]\nset vrange [0:2*pi]\n",
     "'++' using ($1*cos($2)):($1*sin($2)):($1*cos(2*$2))",
     false},
};
constexpr int kind_lines[] = {0, 2, 4};

struct kind_counts {
    int count_1, count_2;
    std::int64_t points() const { return static_cast<std::int64_t>(count_1 + 1) * (count_2 > 0 ? count_2 + 1 : 1); }
};
kind_counts counts_of(const kind_t& k, int line)
{
    return {1 << (line + k.exponent_1), k.exponent_2 ? 1 << (line + k.exponent_2) : 0};
}

std::string kind_case_name(const kind_t& k, int line)
{
    const kind_counts c = counts_of(k, line);
    return std::string(k.name) + "/" + std::to_string(c.count_1) + (c.count_2 ? "x" + std::to_string(c.count_2) : "");
}

void set_up_kind(const kind_t& k, int line)
{
    auto& f = function_settings;
    f.graph_type = static_cast<PX_main::Integer>(k.kind);
    if (k.ours[1]) {
        for (std::size_t n = 0; n < 3; ++n)
            f.function_texts[n] = k.ours[n];
    } else {
        f.function_text = k.ours[0];
    }
    switch (k.kind) {
    case 1:
        f.range_u = k.first;
        f.range_v = k.second;
        break;
    case 2:
    case 4: f.range_t = k.first; break;
    case 3:
        f.range_a = k.first;
        f.range_b = k.second;
        break;
    case 5:
        f.range_r = k.first;
        f.range_a = k.second;
        break;
    }
    const kind_counts c = counts_of(k, line);
    f.count_1 = static_cast<PX_main::Integer>(c.count_1);
    f.count_2 = static_cast<PX_main::Integer>(c.count_2);
}

// The same sampling: one line (or curve) of count_1 + 1 points for each of
// the count_2 + 1 values of the other parameter.
std::string gnuplot_kind(const kind_t& k, int line)
{
    const kind_counts c = counts_of(k, line);
    std::string script = std::string(k.hidden ? "set hidden3d\n" : "") + k.gnuplot_ranges;
    if (c.count_2)
        script += "set samples " + std::to_string(c.count_2 + 1) + "\nset isosamples " + std::to_string(c.count_1 + 1) +
                  "\n";
    else
        script += "set samples " + std::to_string(c.count_1 + 1) + "\n";
    return script + "set view 55,45\nunset key\nsplot " + k.gnuplot_using + " with lines\n";
}

void bm_kind(benchmark::State& state, const kind_t* k, int line)
{
    set_up_kind(*k, line);
    set_viewport(0, 0);
    compare(state, kind_case_name(*k, line), k->plotter, gnuplot_kind(*k, line));
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    forms::PictureBox pic(nullptr, "pic1");
    forms::ProgressBar bar(nullptr, "pb1");
    set_up_program_state(pic, bar);
    for (const function_t& fn : functions)
        for (line_t line : lines)
            benchmark::RegisterBenchmark(case_name(fn, line).c_str(), bm_plot, &fn, line)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    for (const kind_t& k : kinds)
        for (int line : kind_lines)
            benchmark::RegisterBenchmark(kind_case_name(k, line).c_str(), bm_kind, &k, line)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_comparison();
    registries = {};
    return 0;
}
