// Speed of the 3D plotters, plain and red/blue, against gnuplot drawing the
// same surface or curve at the same sampling into a PNG of the same pixel
// size: the z = f(x,y) plotter at each resolution line (gnuplot with
// hidden3d), and the parametric surface (hidden3d), the space and
// cylindrical lines and the spherical and cylindrical surfaces at their
// lowest, middle and top resolution lines.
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

std::map<std::string, double> our_seconds; // per plot, by case name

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

std::string case_name(const function_t& fn, line_t line, bool red_blue)
{
    return std::string("plot_z_of_xy/") + fn.name + "/" + std::to_string(line.count_1) + "x" +
           std::to_string(line.count_2) + (red_blue ? "/red_blue" : "/plain");
}

void bm_plot(benchmark::State& state, const function_t* fn, line_t line, bool red_blue)
{
    auto& f = function_settings;
    f.function_text = fn->ours;
    f.count_1 = static_cast<PX_main::Integer>(line.count_1);
    f.count_2 = static_cast<PX_main::Integer>(line.count_2);
    set_viewport(0, 0);
    double total = 0;
    std::int64_t plots = 0;
    for (auto _ : state) {
        picture->clear();
        const auto t0 = std::chrono::steady_clock::now();
        if (red_blue)
            plot_red_blue();
        else
            plot_z_of_xy();
        picture->flush();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++plots;
    }
    state.SetItemsProcessed(plots * line.count_1 * line.count_2 * (red_blue ? 2 : 1));
    our_seconds[case_name(*fn, line, red_blue)] = total / static_cast<double>(plots);
}

// gnuplot's limits: what it may take of the processor and of memory (the
// machine is shared); a run that passes them counts as not finished.
constexpr rlim_t gnuplot_cpu_seconds = 60;
constexpr rlim_t gnuplot_memory = rlim_t{4} << 30;
constexpr double gnuplot_over_limit = -2;

// Runs gnuplot on a script without a shell; the seconds it took, -1 when it
// failed, gnuplot_over_limit when it passed its limits.
double run_gnuplot(const std::string& script)
{
    const std::string path = "/tmp/bench_plot_3d_" + std::to_string(getpid()) + ".gp";
    {
        std::ofstream out(path);
        out << script;
    }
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
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::remove(path.c_str());
    if (WIFSIGNALED(status) || (WIFEXITED(status) && s >= static_cast<double>(gnuplot_cpu_seconds)))
        return gnuplot_over_limit;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return s;
}

std::string gnuplot_head()
{
    return "set terminal pngcairo size " + std::to_string(picture_width) + "," + std::to_string(picture_height) +
           "\nset output '/tmp/bench_plot_3d_" + std::to_string(getpid()) + ".png'\n";
}

std::string gnuplot_surface(const function_t& fn, line_t line)
{
    return gnuplot_head() + "set hidden3d\nset isosamples " + std::to_string(line.count_1) + "," +
           std::to_string(line.count_2) + "\nset samples " + std::to_string(line.count_1) + "," +
           std::to_string(line.count_2) + "\nset xrange [-3:3]\nset yrange [-3:3]\nset view 55,45\nunset key\n" +
           "splot " + fn.gnuplot + " with lines\n";
}

// Mean of `times` runs (the lower lines), or one run where gnuplot takes seconds.
double time_gnuplot(const std::string& script, int times)
{
    double total = 0;
    for (int i = 0; i < times; ++i) {
        const double s = run_gnuplot(script);
        if (s < 0)
            return s;
        total += s;
        if (s >= 5)
            return s; // one run of seconds is enough
    }
    return total / times;
}

void print_comparison()
{
    const double start_up = time_gnuplot(gnuplot_head() + "plot [0:1] 0 notitle\n", 5);
    if (start_up < 0) {
        std::printf("\ngnuplot did not run; no comparison.\n");
        return;
    }
    std::printf("\ngnuplot start-up (an empty plot into the same PNG): %.1f ms, subtracted below\n", start_up * 1e3);
    std::printf("%-44s %11s %11s %9s %14s %14s\n", "case", "ours ms", "gnuplot ms", "ratio", "growth ours",
                "growth gnuplot");
    for (const function_t& fn : functions) {
        double previous_plain = 0, previous_red_blue = 0, previous_gnuplot = 0;
        for (line_t line : lines) {
            if (!our_seconds.count(case_name(fn, line, false)) && !our_seconds.count(case_name(fn, line, true)))
                continue;
            const int times = line.count_1 <= 256 ? 5 : 1;
            const double g_whole = time_gnuplot(gnuplot_surface(fn, line), times);
            const double g = g_whole < 0 ? -1 : std::max(g_whole - start_up, 1e-6);
            for (bool red_blue : {false, true}) {
                const std::string name = case_name(fn, line, red_blue);
                const auto it = our_seconds.find(name);
                if (it == our_seconds.end())
                    continue;
                const double ours = it->second;
                double& previous = red_blue ? previous_red_blue : previous_plain;
                char growth[32] = "-", g_growth[32] = "-";
                if (previous > 0)
                    std::snprintf(growth, sizeof growth, "x%.2f", ours / previous);
                if (previous_gnuplot > 0 && g > 0)
                    std::snprintf(g_growth, sizeof g_growth, "x%.2f", g / previous_gnuplot);
                std::printf("%-44s %11.2f %11.1f %9.3f %14s %14s\n", name.c_str(), ours * 1e3, g * 1e3,
                            g > 0 ? ours / g : 0.0, growth, red_blue ? "(plain)" : g_growth);
                previous = ours;
            }
            previous_gnuplot = g;
        }
    }
    std::printf("ratio = our time per plot / gnuplot's time (start-up subtracted); growth = time over the\n"
                "line before, where the point count grows x4. gnuplot has no red/blue mode: those rows\n"
                "compare two passes of ours with one plain gnuplot plot.\n");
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

std::string kind_case_name(const kind_t& k, int line, bool red_blue)
{
    const kind_counts c = counts_of(k, line);
    return std::string(k.name) + "/" + std::to_string(c.count_1) + (c.count_2 ? "x" + std::to_string(c.count_2) : "") +
           (red_blue ? "/red_blue" : "/plain");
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

void bm_kind(benchmark::State& state, const kind_t* k, int line, bool red_blue)
{
    set_up_kind(*k, line);
    set_viewport(0, 0);
    double total = 0;
    std::int64_t plots = 0;
    for (auto _ : state) {
        picture->clear();
        const auto t0 = std::chrono::steady_clock::now();
        if (red_blue)
            plot_red_blue(k->plotter);
        else
            k->plotter();
        picture->flush();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++plots;
    }
    state.SetItemsProcessed(plots * counts_of(*k, line).points() * (red_blue ? 2 : 1));
    our_seconds[kind_case_name(*k, line, red_blue)] = total / static_cast<double>(plots);
}

// The same sampling: one line (or curve) of count_1 + 1 points for each of
// the count_2 + 1 values of the other parameter.
std::string gnuplot_kind(const kind_t& k, int line)
{
    const kind_counts c = counts_of(k, line);
    std::string script = gnuplot_head() + (k.hidden ? "set hidden3d\n" : "") + k.gnuplot_ranges;
    if (c.count_2)
        script += "set samples " + std::to_string(c.count_2 + 1) + "\nset isosamples " + std::to_string(c.count_1 + 1) +
                  "\n";
    else
        script += "set samples " + std::to_string(c.count_1 + 1) + "\n";
    return script + "set view 55,45\nunset key\nsplot " + k.gnuplot_using + " with lines\n";
}

void print_kind_comparison()
{
    const double start_up = time_gnuplot(gnuplot_head() + "plot [0:1] 0 notitle\n", 5);
    if (start_up < 0)
        return;
    std::printf("\n%-44s %10s %11s %11s %10s %12s %12s\n", "case", "ours ms", "gnuplot ms", "whole ms", "ratio",
                "growth ours", "growth gnup");
    for (const kind_t& k : kinds) {
        double previous_plain = 0, previous_red_blue = 0, previous_gnuplot = 0;
        for (int line : kind_lines) {
            const double whole = time_gnuplot(gnuplot_kind(k, line), line == 0 ? 3 : 1);
            // What gnuplot spends on the plot itself, when it stands out of
            // the noise of its start-up.
            const double net = whole - start_up;
            const bool measurable = whole > 0 && net > 0.1 * start_up;
            for (bool red_blue : {false, true}) {
                const auto it = our_seconds.find(kind_case_name(k, line, red_blue));
                if (it == our_seconds.end())
                    continue;
                const double ours = it->second;
                double& previous = red_blue ? previous_red_blue : previous_plain;
                char growth[32] = "-", g_growth[32] = "-", g_ms[32] = "failed", w_ms[32] = "-", ratio[32] = "-";
                if (previous > 0)
                    std::snprintf(growth, sizeof growth, "x%.2f", ours / previous);
                if (whole > 0) {
                    std::snprintf(w_ms, sizeof w_ms, "%.1f", whole * 1e3);
                    if (measurable) {
                        std::snprintf(g_ms, sizeof g_ms, "%.1f", net * 1e3);
                        std::snprintf(ratio, sizeof ratio, "%.3f", ours / net);
                        if (previous_gnuplot > 0)
                            std::snprintf(g_growth, sizeof g_growth, "x%.2f", net / previous_gnuplot);
                    } else {
                        std::snprintf(g_ms, sizeof g_ms, "~0");
                        std::snprintf(ratio, sizeof ratio, "%.4fw", ours / whole);
                    }
                } else if (whole == gnuplot_over_limit) {
                    std::snprintf(g_ms, sizeof g_ms, ">%llu s", static_cast<unsigned long long>(gnuplot_cpu_seconds));
                    std::snprintf(ratio, sizeof ratio, "<%.3f", ours / static_cast<double>(gnuplot_cpu_seconds));
                }
                std::printf("%-44s %10.2f %11s %11s %10s %12s %12s\n", kind_case_name(k, line, red_blue).c_str(),
                            ours * 1e3, g_ms, w_ms, ratio, growth, red_blue ? "(plain)" : g_growth);
                previous = ours;
            }
            previous_gnuplot = measurable ? net : 0;
        }
    }
    std::printf("the other kinds at resolution lines 0, 2 and 4 (the top); growth = time over the line before,\n"
                "where the point count grows x4 for the lines and x16 for the surfaces. gnuplot ms = its run\n"
                "less its start-up (%.1f ms); where that is lost in the start-up's noise (~0) the ratio is\n"
                "to its whole run (w). gnuplot draws its mesh both ways where we draw one family of lines;\n"
                "hidden3d only for the parametric surface. gnuplot may take %llu s of the processor and 4 GB:\n"
                "'>' marks a run that passed the time, 'failed' one that stopped with an error (at the top\n"
                "hidden3d size, out of its memory).\n",
                start_up * 1e3, static_cast<unsigned long long>(gnuplot_cpu_seconds));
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
            for (bool red_blue : {false, true}) {
                auto* b = benchmark::RegisterBenchmark(case_name(fn, line, red_blue).c_str(), bm_plot, &fn, line,
                                                       red_blue);
                b->Unit(benchmark::kMillisecond);
                if (line.count_1 >= 512)
                    b->Iterations(line.count_1 >= 1024 ? 3 : 10);
            }
    for (const kind_t& k : kinds)
        for (int line : kind_lines)
            for (bool red_blue : {false, true}) {
                auto* b = benchmark::RegisterBenchmark(kind_case_name(k, line, red_blue).c_str(), bm_kind, &k, line,
                                                       red_blue);
                b->Unit(benchmark::kMillisecond);
                if (line >= 2)
                    b->Iterations(line >= 4 ? 1 : 3);
            }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_comparison();
    print_kind_comparison();
    registries = {};
    return 0;
}
