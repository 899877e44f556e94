// Speed of the z = f(x,y) plotter at each resolution line, plain and red/blue,
// against gnuplot drawing the same surface with hidden3d at the same sampling
// into a PNG of the same pixel size.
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

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
void plot_red_blue()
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
        plot_z_of_xy();
    }
    plot_state = PX_main::plot_state_t{};
    set_viewport(0, 0);
}

std::string case_name(const function_t& fn, line_t line, bool red_blue)
{
    return std::string("plot_z_of_xy/") + fn.name + "/" + std::to_string(line.count_1) + "x"
           + std::to_string(line.count_2) + (red_blue ? "/red_blue" : "/plain");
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

// Runs gnuplot on a script without a shell; the seconds it took.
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
        std::freopen("/dev/null", "w", stderr);
        execlp("gnuplot", "gnuplot", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::remove(path.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return s;
}

std::string gnuplot_head()
{
    return "set terminal pngcairo size " + std::to_string(picture_width) + "," + std::to_string(picture_height)
           + "\nset output '/tmp/bench_plot_3d_" + std::to_string(getpid()) + ".png'\n";
}

std::string gnuplot_surface(const function_t& fn, line_t line)
{
    return gnuplot_head() + "set hidden3d\nset isosamples " + std::to_string(line.count_1) + ","
           + std::to_string(line.count_2) + "\nset samples " + std::to_string(line.count_1) + ","
           + std::to_string(line.count_2) + "\nset xrange [-3:3]\nset yrange [-3:3]\nset view 55,45\nunset key\n"
           + "splot " + fn.gnuplot + " with lines\n";
}

// Mean of `times` runs (the lower lines), or one run where gnuplot takes seconds.
double time_gnuplot(const std::string& script, int times)
{
    double total = 0;
    for (int i = 0; i < times; ++i) {
        const double s = run_gnuplot(script);
        if (s < 0)
            return -1;
        total += s;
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_comparison();
    registries = {};
    return 0;
}
