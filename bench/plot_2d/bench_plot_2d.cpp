// The three 2D plotters (y = f(x), polar, parametric) with scaled axes on a
// picture of the program's size on a 1920 x 1080 screen, shown as the program
// shows it, for a short and a long function text at 4096, 16384 and 32767
// points (the point count is a 16-bit integer, so 32767 is as far as a plot
// goes); beside them gnuplot drawing the same functions with the same samples
// into an image of the same size. A run of ours and a run of gnuplot's take
// turns, at least five of each, and every figure shows its minimum and median.
//
// Three tables at the end of one run:
// (a) the curve alone: ours is the whole plot less our own empty plot (the
//     cleared picture with the same axes and scales), both in the same run;
//     gnuplot's is, within one gnuplot process timed by gnuplot's own clock,
//     its plots that draw the curve ten times over less its plots that draw
//     it once, per extra curve, so its page, axes and image writing cancel;
// (b) the whole plot: ours clears, draws axes, curve and scales and leaves the
//     picture shown; gnuplot's is its plots into PNG files, timed inside the
//     process so its start-up does not count, per plot, less the time its PNG
//     writer spends compressing, taken in the same run: that run's own output
//     read back, inflated and deflated again at zlib level 6 (its writer's
//     level, which gives back its own size), the median of five deflates;
// (c) how our whole plot splits between clearing, axes, evaluating, mapping,
//     the progress bar, rasterising and showing the picture on the screen
//     (the best of five batches of each).
#include "bench/common/alternating.h"
#include "graph/plot/axes.h"
#include "graph/plot/evaluator.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/plot/plotters.h"
#include "graph/state/program_state.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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
constexpr int point_counts[] = {4096, 16384, 32767};
const double pi = 4 * std::atan(1.0);

struct plot_case {
    const char* name;
    int kind;
    std::vector<std::string> ours; // our function texts
    float start, end;              // parameter range
    const char* gnuplot_set;       // gnuplot's mode for the kind
    const char* gnuplot_range;
    const char* gnuplot_curve; // the same curve in gnuplot's words
};

const std::vector<plot_case>& cases()
{
    static const std::vector<plot_case> all = {
        {"y_of_x/short", PX_main::y_of_x, {"sin(x)"}, -10, 10, "", "[-10:10]", "sin(x)"},
        {"y_of_x/long",
         PX_main::y_of_x,
         {"sin(x)*cos(2*x) + exp(-(x^2)/10)*sqr(abs(x)) - 0.5*atn(x)"},
         -10,
         10,
         "",
         "[-10:10]",
         "sin(x)*cos(2*x) + exp(-(x**2)/10)*sqrt(abs(x)) - 0.5*atan(x)"},
        {"polar_2d/short",
         PX_main::polar_2d,
         {"1 + cos(a)"},
         0,
         static_cast<float>(2 * pi),
         "set polar\n",
         "[t=0:2*pi]",
         "1 + cos(t)"},
        {"polar_2d/long",
         PX_main::polar_2d,
         {"1 + 0.5*cos(3*a)*sin(a/2) + 0.2*exp(-(a^2)/20)*sqr(abs(cos(a)))"},
         0,
         static_cast<float>(2 * pi),
         "set polar\n",
         "[t=0:2*pi]",
         "1 + 0.5*cos(3*t)*sin(t/2) + 0.2*exp(-(t**2)/20)*sqrt(abs(cos(t)))"},
        {"parametric_2d/short",
         PX_main::parametric_2d,
         {"cos(3*t)", "sin(2*t)"},
         0,
         static_cast<float>(2 * pi),
         "set parametric\n",
         "[t=0:2*pi]",
         "cos(3*t), sin(2*t)"},
        {"parametric_2d/long",
         PX_main::parametric_2d,
         {"cos(3*t)*(1 + 0.3*sin(5*t)) + 0.1*exp(-(t^2)/30)", "sin(2*t)*(1 + 0.3*cos(7*t)) - 0.1*atn(t)"},
         0,
         static_cast<float>(2 * pi),
         "set parametric\n",
         "[t=0:2*pi]",
         "cos(3*t)*(1 + 0.3*sin(5*t)) + 0.1*exp(-(t**2)/30), sin(2*t)*(1 + 0.3*cos(7*t)) - 0.1*atan(t)"},
    };
    return all;
}

struct bench_case {
    const plot_case* plot;
    int points;
    std::string label;
};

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
    tables.colour_table = {0,
                           rgb(0, 0, 0),
                           rgb(0, 0, 255),
                           rgb(64, 0, 192),
                           rgb(128, 0, 128),
                           rgb(192, 0, 64),
                           rgb(255, 0, 0),
                           rgb(255, 64, 0),
                           rgb(255, 128, 0),
                           rgb(255, 192, 0),
                           rgb(255, 255, 0)};
    tables.polar_angle_labels = {{{"pi/6", 5, 15},
                                  {"pi/3", 5, 20},
                                  {"pi/2", 10, 10},
                                  {"2pi/3", -35, 10},
                                  {"5pi/6", -30, 10},
                                  {"pi", -15, 5},
                                  {"7pi/6", -30, 5},
                                  {"4pi/3", -35, 5},
                                  {"3pi/2", -10, 10},
                                  {"5pi/3", 0, 0},
                                  {"11pi/6", 5, 5}}};
    picture = std::make_unique<forms::PictureBox>(nullptr, "pic1");
    picture->resize_surface(QSize(picture_width, picture_height));
    picture->scale(0, 1024, 1024, 0);
    main_window = std::make_unique<QWidget>();
    main_window->resize(400, 40);
    progress = std::make_unique<forms::ProgressBar>(main_window.get(), "pb1");
    progress->set_max(1000);
    main_window->show();
    registries.picture_registry[picture_slot::pic1] = picture.get();
    registries.control_registry[control_slot::pb1] = progress.get();
    plot_state.progress_max = 1000;
    drawing_options.axes_option = 1; // "Scaled axes"
    drawing_options.line_width = 1;
    drawing_options.line_style = 0;
    plot_state.draw_mode = 13;
    view_settings.z_divisor = (1080.0f * 15 - 1760) / (1920.0f * 15 - 180);
    view_settings.viewport_size = 819;
    view_settings.viewport_left = view_settings.viewport_top = 102.4f;
    view_settings.viewport_right = view_settings.viewport_bottom = 102.4f + 819;
}

void show_picture(bool shown)
{
    picture->set_visible(shown);
    QApplication::processEvents();
}

void enter(const bench_case& b)
{
    const plot_case& c = *b.plot;
    auto& f = function_settings;
    f.graph_type = static_cast<PX_main::Integer>(c.kind);
    f.count_2d = b.points;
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

void run_plotter(const plot_case& c)
{
    status_flags = {};
    switch (c.kind) {
    case PX_main::y_of_x: plot_y_of_x(); break;
    case PX_main::polar_2d: plot_polar_2d(); break;
    default: plot_parametric_2d(); break;
    }
}

// The whole plot as the plot command runs it: the picture cleared, then the
// plotter with its axes, curve and scales; the plotter leaves it shown.
void whole_plot(const plot_case& c)
{
    picture->clear_picture();
    run_plotter(c);
}

// Our empty plot: the cleared picture with the axes and scales the whole plot
// draws for the ranges it found, shown.
void empty_plot(const plot_case& c)
{
    auto& f = function_settings;
    float z = 0;
    picture->clear_picture();
    plot_skeleton::guarded_step([&] {
        if (c.kind != PX_main::polar_2d)
            PX_main::draw_axes(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end);
        PX_main::draw_scales(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end, z, z);
    });
    picture->refresh();
}

// The plotter with no picture to draw on and no axes: what is left is the
// evaluating, the mapping and the loop, and the progress bar when given one.
void bare_plot(const plot_case& c, bool with_bar)
{
    auto& slot = registries.picture_registry[picture_slot::pic1];
    auto& bar = registries.control_registry[control_slot::pb1];
    slot = nullptr;
    if (!with_bar)
        bar = nullptr;
    drawing_options.axes_option = 2;
    run_plotter(c);
    drawing_options.axes_option = 1;
    slot = picture.get();
    bar = progress.get();
}

// Seconds per call: the best of a few batches, since the noise of a shared
// machine only ever adds.
double best_seconds(int calls, const std::function<void()>& body)
{
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        const auto t0 = clock_type::now();
        for (int i = 0; i < calls; ++i)
            body();
        best = std::min(best, std::chrono::duration<double>(clock_type::now() - t0).count() / calls);
    }
    return best;
}

// The evaluations one plot makes, alone: the trial point, the pre-pass over
// the points, the first point and the main loop over the points again.
void evaluate_like_a_plot(const bench_case& b)
{
    const plot_case& c = *b.plot;
    const float step = (c.end - c.start) / b.points;
    double sink = 0;
    auto evaluate_all = [&](float p) {
        plot_variables.x = plot_variables.a = plot_variables.t = p;
        for (const std::string& text : c.ours) {
            double v = 0;
            evaluate_point(text, v);
            sink += v;
        }
    };
    evaluate_all(0.9f);
    for (int pass = 0; pass < 2; ++pass) {
        float p = c.start;
        if (pass == 1)
            evaluate_all(p);
        for (int k = 0; k <= b.points; ++k, p += step)
            evaluate_all(p);
    }
    benchmark::DoNotOptimize(sink);
}

// --- gnuplot ---

// Runs gnuplot on a script without a shell; false when it failed.
bool run_gnuplot(const std::string& script_path)
{
    const char* argv[] = {"gnuplot", script_path.c_str(), nullptr};
    pid_t pid = 0;
    // gnuplot's warnings stay off the report.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&pid, "gnuplot", &quiet, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The scripts and the PNGs live in a folder of their own, removed at the end.
const std::string& script_folder()
{
    static const std::string dir = [] {
        char dir_template[] = "/tmp/bench_plot_2d_XXXXXX";
        return std::string(mkdtemp(dir_template) ? dir_template : "");
    }();
    return dir;
}

// The curve is drawn this many times more in the plots that measure it alone.
constexpr int extra_curves = 9;

// One gnuplot process: `plots` plots of the curve once, then `plots` plots
// of it 1 + extra_curves times, each into a PNG, timed by gnuplot's clock
// around each series (each series closes its last file before its time is
// taken); the two times go to NAME.times.
std::string write_script(const std::string& name, int points, int plots, const plot_case& c)
{
    const std::string& dir = script_folder();
    const std::string path = dir + "/" + name + ".gp";
    std::ofstream out(path);
    out << "set terminal png size " << picture_width << "," << picture_height << "\n"
        << "unset key\n"
        << "set samples " << points + 1 << "\n"
        << c.gnuplot_set << "set print '" << dir << "/" << name << ".times'\n";
    const std::string once = std::string("plot ") + c.gnuplot_range + " " + c.gnuplot_curve;
    std::string many = once;
    for (int i = 0; i < extra_curves; ++i)
        many += std::string(", ") + c.gnuplot_curve;
    int series = 0;
    for (const std::string& plot : {once, many}) {
        out << "t" << series << " = time(0.0)\n";
        for (int i = 0; i < plots; ++i)
            out << "set output '" << dir << "/" << name << "_" << series << ".png'\n" << plot << "\n";
        out << "unset output\nprint sprintf('%.6f', time(0.0) - t" << series << ")\n";
        ++series;
    }
    return path;
}

// The time gnuplot's PNG writer spends compressing its picture: its own
// output is read back, the image data inflated and deflated again at zlib's
// level 6, its writer's level (the result has the size of gnuplot's own
// data, which the table shows), the median of a few deflates.
struct png_compression {
    double seconds = 0;
    bool same_size = false;
};

png_compression png_seconds(const std::string& png_path)
{
    std::ifstream in(png_path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(file[at])) << 24 | std::uint32_t(std::uint8_t(file[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(file[at + 2])) << 8 | std::uint32_t(std::uint8_t(file[at + 3]));
    };
    std::string data;
    std::uint32_t width = 0, height = 0;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = be32(at);
        if (at + 12 + length > file.size())
            break;
        const std::string type = file.substr(at + 4, 4);
        if (type == "IHDR" && length >= 8) {
            width = be32(at + 8);
            height = be32(at + 12);
        } else if (type == "IDAT") {
            data += file.substr(at + 8, length);
        }
        at += 12 + length;
    }
    if (data.empty() || width == 0)
        return {};
    // At most four bytes a pixel and a filter byte a row.
    std::vector<Bytef> raw((std::size_t(width) * 4 + 1) * height);
    uLongf raw_size = raw.size();
    if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(data.data()), data.size()) != Z_OK)
        return {};
    // The median of a few, so that one slow deflate does not make the run's
    // whole plot look shorter than its curve.
    std::vector<Bytef> packed(compressBound(raw_size));
    alternating::Samples deflates;
    png_compression result;
    for (int i = 0; i < alternating::least_repetitions; ++i) {
        uLongf packed_size = packed.size();
        const auto t0 = clock_type::now();
        compress2(packed.data(), &packed_size, raw.data(), raw_size, 6);
        deflates.Add(std::chrono::duration<double>(clock_type::now() - t0).count());
        result.same_size = packed_size == data.size();
    }
    result.seconds = deflates.Median();
    return result;
}

struct gnuplot_run {
    double whole = -1, curve = -1, compression = 0;
    bool compression_checked = false;
};

// One run of gnuplot's: its whole plot less the compression of that run's
// own output, and its curve alone.
gnuplot_run gnuplot_once(const std::string& script, const std::string& name, int plots)
{
    const std::string& dir = script_folder();
    std::filesystem::remove(dir + "/" + name + ".times");
    if (!run_gnuplot(script))
        return {};
    std::ifstream times(dir + "/" + name + ".times");
    double once = -1, many = -1;
    if (!(times >> once >> many))
        return {};
    gnuplot_run g;
    const png_compression png = png_seconds(dir + "/" + name + "_0.png");
    g.compression = png.seconds;
    g.compression_checked = png.same_size;
    g.whole = once / plots - g.compression;
    g.curve = (many - once) / (plots * extra_curves);
    return g;
}

// --- the figures ---

struct figures {
    int points = 0;
    alternating::Samples whole, curve;                              // ours, shown
    alternating::Samples gnuplot_whole, gnuplot_curve, gnuplot_png; // gnuplot's, in the same turns
    bool png_checked = true;
    double whole_hidden = 0, empty_hidden = 0, clear_hidden = 0, whole_shown = 0;
    double evaluating = 0, bare = 0, bare_bar = 0;
};
std::vector<std::pair<std::string, figures>> results;

void bench_plot(benchmark::State& state, const bench_case* b)
{
    const plot_case& c = *b->plot;
    enter(*b);
    show_picture(true);
    whole_plot(c); // warm, and the ranges for the empty plot
    const int calls = std::max(2, 20 * 4096 / b->points);
    const int plots = std::max(4, 40 * 4096 / b->points);
    std::string safe = b->label;
    std::replace(safe.begin(), safe.end(), '/', '_');
    const std::string script = write_script(safe, b->points, plots, c);
    figures f;
    f.points = b->points;
    for (auto _ : state) {
        bool gnuplot_failed = false;
        const auto runs = alternating::Alternate(
            {[&] {
                 const double whole = alternating::SecondsPerCall(calls, [&] { whole_plot(c); });
                 const double empty = alternating::SecondsPerCall(calls, [&] { empty_plot(c); });
                 return std::vector<double>{whole, whole - empty};
             },
             [&] {
                 const gnuplot_run g = gnuplot_once(script, safe, plots);
                 if (g.whole < 0) {
                     gnuplot_failed = true;
                     return std::vector<double>{};
                 }
                 f.png_checked = f.png_checked && g.compression_checked;
                 return std::vector<double>{g.whole, g.curve, g.compression};
             }});
        f.whole = runs[0][0];
        f.curve = runs[0][1];
        if (!gnuplot_failed && !runs[1].empty()) {
            f.gnuplot_whole = runs[1][0];
            f.gnuplot_curve = runs[1][1];
            f.gnuplot_png = runs[1][2];
        }
    }
    f.whole_shown = best_seconds(calls, [&] { whole_plot(c); });
    show_picture(false);
    f.whole_hidden = best_seconds(calls, [&] { whole_plot(c); });
    f.empty_hidden = best_seconds(calls, [&] { empty_plot(c); });
    f.clear_hidden = best_seconds(calls, [&] { picture->clear_picture(); });
    f.evaluating = best_seconds(calls, [&] { evaluate_like_a_plot(*b); });
    f.bare = best_seconds(calls, [&] { bare_plot(c, false); });
    f.bare_bar = best_seconds(calls, [&] { bare_plot(c, true); });
    show_picture(true);
    state.counters["whole_ms"] = f.whole.Median() * 1e3;
    state.counters["curve_ms"] = f.curve.Median() * 1e3;
    results.emplace_back(b->label, std::move(f));
}

void print_tables()
{
    std::printf("\nours and gnuplot's runs alternating, %d of each; ms per plot, ratio = ours / gnuplot's.\n",
                alternating::least_repetitions);
    std::printf("\n(a) The curve alone: ours is the whole plot less our empty plot (cleared picture, same axes\n"
                "    and scales, shown); gnuplot's is its plots drawing the curve %d times less its plots\n"
                "    drawing it once, in one process, per extra curve.\n",
                1 + extra_curves);
    alternating::PrintHeader("case", "ms", 22);
    for (const auto& [name, f] : results)
        alternating::PrintRow(name, f.curve, f.gnuplot_curve, 1e3, 22);

    std::printf("\n(b) The whole plot: ours clears, draws axes, curve and scales and shows the picture;\n"
                "    gnuplot's is its plots into PNG files timed inside its process, per plot, less its PNG\n"
                "    compression taken in the same run (that run's output inflated and deflated again at\n"
                "    zlib level 6; its median in the last column).\n");
    alternating::PrintHeader("case", "ms", 22);
    for (const auto& [name, f] : results) {
        alternating::PrintRow(name, f.whole, f.gnuplot_whole, 1e3, 22);
        std::printf("%-22s png %.3f ms%s\n", "", f.gnuplot_png.Median() * 1e3,
                    f.png_checked ? "" : " (size differs from gnuplot's)");
    }

    std::printf("\n(c) How our whole plot splits, ms (best of five batches): clearing the picture, axes and\n"
                "    scales, evaluating, mapping and the loop, the progress bar, rasterising, showing.\n");
    std::printf("%-22s %7s %8s %8s %8s %8s %8s %8s %8s %8s\n", "case", "points", "whole", "clearing", "axes",
                "evaluate", "mapping", "progress", "raster", "showing");
    for (const auto& [name, f] : results) {
        const double axes = f.empty_hidden - f.clear_hidden;
        const double mapping = f.bare - f.evaluating;
        const double bar = f.bare_bar - f.bare;
        const double raster = f.whole_hidden - f.empty_hidden - f.bare_bar;
        const double showing = f.whole_shown - f.whole_hidden;
        std::printf("%-22s %7d %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f\n", name.c_str(), f.points,
                    f.whole_shown * 1e3, f.clear_hidden * 1e3, axes * 1e3, f.evaluating * 1e3, mapping * 1e3, bar * 1e3,
                    raster * 1e3, showing * 1e3);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    set_up_program_state();
    std::vector<bench_case> all;
    for (int points : point_counts)
        for (const plot_case& c : cases())
            all.push_back({&c, points, std::string(c.name) + "/" + std::to_string(points)});
    for (const bench_case& b : all)
        benchmark::RegisterBenchmark(b.label.c_str(), bench_plot, &b)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_tables();
    if (!script_folder().empty())
        std::filesystem::remove_all(script_folder());
    picture.reset();
    progress.reset();
    main_window.reset();
    return 0;
}
