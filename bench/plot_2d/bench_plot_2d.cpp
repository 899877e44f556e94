// One full 2D plot (y = f(x), polar, parametric) at 4096 points with scaled
// axes on an offscreen picture of the program's size on a 1920 x 1080 screen,
// for a short and a long function text; beside it gnuplot drawing the same
// function with the same samples into a PNG of the same size, timed as a
// process with its start-up (the same run of empty plots into the same PNG)
// subtracted.
// Prints our time per plot, the ratio to gnuplot and how our time splits
// between the evaluator and the drawing.
#include "graph/plot/evaluator.h"
#include "graph/plot/plotters.h"
#include "graph/state/program_state.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using clock_type = std::chrono::steady_clock;

// The picture as start-up sizes it on 1920 x 1080: the usable width (screen
// width less 180 twips) and that width over the square root of 2, in pixels.
constexpr int picture_width = (1920 * 15 - 180) / 15;
const int picture_height = static_cast<int>((1920 * 15 - 180) / std::sqrt(2.0)) / 15;
constexpr int points = 4096;
const double pi = 4 * std::atan(1.0);

struct plot_case {
    const char* name;
    int kind;
    std::vector<std::string> ours;    // our function texts
    float start, end;                 // parameter range
    std::string gnuplot;              // the same plot in gnuplot's words
    std::string gnuplot_empty;        // an empty plot of the same kind
};

const char* const cartesian_empty = "plot [-10:10][-1:1] NaN";
const char* const polar_empty = "set polar\nplot [t=0:2*pi][-2:2][-2:2] NaN";
const char* const parametric_empty = "set parametric\nplot [t=0:2*pi][-2:2][-2:2] NaN, NaN";

const std::vector<plot_case>& cases()
{
    static const std::vector<plot_case> all = {
        {"y_of_x/short", PX_main::y_of_x, {"sin(x)"}, -10, 10, "plot [-10:10] sin(x)", cartesian_empty},
        {"y_of_x/long", PX_main::y_of_x,
         {"sin(x)*cos(2*x) + exp(-(x^2)/10)*sqr(abs(x)) - 0.5*atn(x)"}, -10, 10,
         "plot [-10:10] sin(x)*cos(2*x) + exp(-(x**2)/10)*sqrt(abs(x)) - 0.5*atan(x)", cartesian_empty},
        {"polar_2d/short", PX_main::polar_2d, {"1 + cos(a)"}, 0, static_cast<float>(2 * pi),
         "set polar\nplot [t=0:2*pi] 1 + cos(t)", polar_empty},
        {"polar_2d/long", PX_main::polar_2d,
         {"1 + 0.5*cos(3*a)*sin(a/2) + 0.2*exp(-(a^2)/20)*sqr(abs(cos(a)))"}, 0, static_cast<float>(2 * pi),
         "set polar\nplot [t=0:2*pi] 1 + 0.5*cos(3*t)*sin(t/2) + 0.2*exp(-(t**2)/20)*sqrt(abs(cos(t)))", polar_empty},
        {"parametric_2d/short", PX_main::parametric_2d, {"cos(3*t)", "sin(2*t)"}, 0, static_cast<float>(2 * pi),
         "set parametric\nplot [t=0:2*pi] cos(3*t), sin(2*t)", parametric_empty},
        {"parametric_2d/long", PX_main::parametric_2d,
         {"cos(3*t)*(1 + 0.3*sin(5*t)) + 0.1*exp(-(t^2)/30)", "sin(2*t)*(1 + 0.3*cos(7*t)) - 0.1*atn(t)"}, 0,
         static_cast<float>(2 * pi),
         "set parametric\nplot [t=0:2*pi] cos(3*t)*(1 + 0.3*sin(5*t)) + 0.1*exp(-(t**2)/30), "
         "sin(2*t)*(1 + 0.3*cos(7*t)) - 0.1*atan(t)",
         parametric_empty},
    };
    return all;
}

std::unique_ptr<QWidget> main_window; // holds the bar, as the toolbar does
std::unique_ptr<forms::PictureBox> picture;
std::unique_ptr<forms::ProgressBar> progress;

void set_up_program_state()
{
    using forms::rgb;
    math_constants.pi = pi;
    math_constants.e = std::exp(1.0);
    math_constants.huge = 1e20f;
    math_constants.tiny = 1e-20f;
    math_constants.y_limit_factor = 50;
    tables.colour_table = {0, rgb(0, 0, 0), rgb(0, 0, 255), rgb(64, 0, 192), rgb(128, 0, 128),
                           rgb(192, 0, 64), rgb(255, 0, 0), rgb(255, 64, 0), rgb(255, 128, 0),
                           rgb(255, 192, 0), rgb(255, 255, 0)};
    tables.polar_angle_labels = {{{"pi/6", 5, 15}, {"pi/3", 5, 20}, {"pi/2", 10, 10}, {"2pi/3", -35, 10},
                                  {"5pi/6", -30, 10}, {"pi", -15, 5}, {"7pi/6", -30, 5}, {"4pi/3", -35, 5},
                                  {"3pi/2", -10, 10}, {"5pi/3", 0, 0}, {"11pi/6", 5, 5}}};
    picture = std::make_unique<forms::PictureBox>(nullptr, "pic1");
    picture->resize_surface(QSize(picture_width, picture_height));
    picture->scale(0, 1024, 1024, 0);
    main_window = std::make_unique<QWidget>();
    progress = std::make_unique<forms::ProgressBar>(main_window.get(), "pb1");
    progress->set_max(1000);
    registries.picture_registry[picture_slot::pic1] = picture.get();
    registries.control_registry[control_slot::pb1] = progress.get();
    drawing_options.axes_option = 1; // "Scaled axes"
    view_settings.z_divisor = (1080.0f * 15 - 1760) / (1920.0f * 15 - 180);
    view_settings.viewport_size = 819;
    view_settings.viewport_left = view_settings.viewport_top = 102.4f;
    view_settings.viewport_right = view_settings.viewport_bottom = 102.4f + 819;
}

void enter(const plot_case& c)
{
    auto& f = function_settings;
    f.graph_type = static_cast<PX_main::Integer>(c.kind);
    f.count_2d = points;
    f.plot_factor = 1;
    const PX_main::range_triple r{c.start, c.end, 0};
    if (c.kind == PX_main::parametric_2d) {
        f.function_texts[0] = c.ours[0];
        f.function_texts[1] = c.ours[1];
        f.range_t = r;
    } else {
        f.function_text = c.ours[0];
        (c.kind == PX_main::polar_2d ? f.range_a : f.range_x) = r;
    }
}

void plot_once(const plot_case& c)
{
    picture->clear_picture();
    status_flags = {};
    switch (c.kind) {
    case PX_main::y_of_x: plot_y_of_x(); break;
    case PX_main::polar_2d: plot_polar_2d(); break;
    default: plot_parametric_2d(); break;
    }
}

// The evaluations one plot makes, alone: the trial point, the pre-pass over
// the points, the first point and the main loop over the points again.
double evaluator_seconds(const plot_case& c)
{
    const int rounds = 20;
    const float step = (c.end - c.start) / points;
    double sink = 0;
    auto evaluate_all = [&](float p) {
        plot_variables.x = plot_variables.a = plot_variables.t = p;
        for (const std::string& text : c.ours) {
            double v = 0;
            evaluate_point(text, v);
            sink += v;
        }
    };
    const auto t0 = clock_type::now();
    for (int round = 0; round < rounds; ++round) {
        evaluate_all(0.9f);
        for (int pass = 0; pass < 2; ++pass) {
            float p = c.start;
            if (pass == 1)
                evaluate_all(p);
            for (int k = 0; k <= points; ++k, p += step)
                evaluate_all(p);
        }
    }
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double>(clock_type::now() - t0).count() / rounds;
}

double run_process_seconds(const std::string& script_path)
{
    const char* argv[] = {"gnuplot", script_path.c_str(), nullptr};
    const auto t0 = clock_type::now();
    pid_t pid = 0;
    // gnuplot's warnings (an empty plot resets its ranges) stay off the report.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&pid, "gnuplot", &quiet, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double s = std::chrono::duration<double>(clock_type::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

// A plot is repeated within one gnuplot run so that its time stands well
// clear of the noise of starting a process.
constexpr int gnuplot_repeats = 40;

// The scripts and the PNG live in a folder of their own, removed at the end.
const std::string& script_folder()
{
    static const std::string dir = [] {
        char dir_template[] = "/tmp/bench_plot_2d_XXXXXX";
        return std::string(mkdtemp(dir_template) ? dir_template : "");
    }();
    return dir;
}

std::string write_script(const std::string& name, const std::string& body)
{
    const std::string& dir = script_folder();
    const std::string path = dir + "/" + name + ".gp";
    std::ofstream out(path);
    out << "set terminal png size " << picture_width << "," << picture_height << "\n"
        << "unset key\n"
        << "set samples " << points + 1 << "\n";
    for (int i = 0; i < gnuplot_repeats; ++i)
        out << "set output '" << dir << "/plot.png'\n" << body << "\n";
    return path;
}

// gnuplot's time for one plot: its run less the same run of empty plots of
// that kind into the same PNG (start-up, page and axes), over the plots. The
// two runs alternate and the fastest of each counts, since the noise of a
// busy machine only ever adds.
double gnuplot_plot_seconds(const plot_case& c, double& whole_per_plot)
{
    std::string safe = c.name;
    std::replace(safe.begin(), safe.end(), '/', '_');
    const std::string empty_script = write_script(safe + "_empty", c.gnuplot_empty);
    const std::string plot_script = write_script(safe, c.gnuplot);
    double empty = 1e9, whole = 1e9;
    for (int i = 0; i < 7; ++i) {
        const double e = run_process_seconds(empty_script);
        const double w = run_process_seconds(plot_script);
        if (e < 0 || w < 0)
            return -1;
        empty = std::min(empty, e);
        whole = std::min(whole, w);
    }
    whole_per_plot = whole / gnuplot_repeats;
    return (whole - empty) / gnuplot_repeats;
}

struct figures {
    double ours = 0, gnuplot = 0, gnuplot_whole = 0, evaluator = 0;
};
std::map<std::string, figures> results;

void bench_plot(benchmark::State& state, const plot_case* c)
{
    enter(*c);
    plot_once(*c); // warm
    for (auto _ : state)
        plot_once(*c);
    picture->flush();
    const auto t0 = clock_type::now();
    const int rounds = 10;
    for (int i = 0; i < rounds; ++i)
        plot_once(*c);
    figures f;
    f.ours = std::chrono::duration<double>(clock_type::now() - t0).count() / rounds;
    f.evaluator = evaluator_seconds(*c);
    f.gnuplot = gnuplot_plot_seconds(*c, f.gnuplot_whole);
    results[c->name] = f;
    state.counters["ms_per_plot"] = f.ours * 1e3;
    state.counters["gnuplot_ms"] = f.gnuplot * 1e3;
    if (f.gnuplot > 0)
        state.counters["ratio_to_gnuplot"] = f.ours / f.gnuplot;
    state.counters["evaluator_pct"] = 100 * std::min(1.0, f.evaluator / f.ours);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    set_up_program_state();
    for (const plot_case& c : cases())
        benchmark::RegisterBenchmark(c.name, bench_plot, &c)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-22s %9s %11s %9s %10s %10s %8s\n", "plot (4096 points)", "ours ms", "gnuplot ms", "ratio",
                "gp+page ms", "evaluator", "drawing");
    for (const auto& [name, f] : results) {
        const double share = std::min(1.0, f.evaluator / f.ours);
        char ratio[32] = "below noise";
        if (f.gnuplot > 0)
            std::snprintf(ratio, sizeof ratio, "%.2f", f.ours / f.gnuplot);
        std::printf("%-22s %9.3f %11.3f %9s %10.3f %9.0f%% %7.0f%%\n", name.c_str(), f.ours * 1e3, f.gnuplot * 1e3,
                    ratio, f.gnuplot_whole * 1e3, 100 * share, 100 * (1 - share));
    }
    std::printf("gnuplot ms: its run of %d plots less the same run of empty plots into the same PNG, per plot;\n"
                "gp+page ms: its whole run per plot; ratio = ours / gnuplot ms\n",
                gnuplot_repeats);
    if (!script_folder().empty())
        std::filesystem::remove_all(script_folder());
    picture.reset();
    progress.reset();
    main_window.reset();
    return 0;
}
