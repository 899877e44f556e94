// The surface control against Qt's Q3DSurface, in one run under a GL display
// (xvfb-run with Mesa): a caption change to the finished frame (parse,
// derive, simplify, sample, clip, compile the lists, draw) for short,
// typical and long captions, and one orbit frame; and Q3DSurface showing the
// same function on the same 41 x 41 grid, its first frame, a frame after new
// data, and one rotation frame. Every figure is a run of a few frames; the
// runs of ours and of Q3DSurface take turns, at least five of each, and the
// minimum and the median of each and their ratios are printed at the end.
#include "bench/common/alternating.h"
#include "zelvar/control/surf_ctl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QValue3DAxis>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using clock_type = std::chrono::steady_clock;
constexpr int side = 600; // both windows

// One control shown in place on a host window of its own.
struct ShownControl {
    com::ComPtr<IKVO_SurfCtlV1> control;
    CKVO_SurfCtlV1* ctl = nullptr;
    QWidget host;

    ShownControl()
    {
        CKVO_SurfCtlV1::CreateInstance(nullptr, IKVO_SurfCtlV1::iid, control.put_void());
        ctl = static_cast<CKVO_SurfCtlV1*>(control.get());
        host.resize(side, side);
        const com::Rect where{0, 0, side, side};
        control.as<com::IOleObject>()->DoVerb(com::OLEIVERB_INPLACEACTIVATE, nullptr, &host, &where);
        host.show();
        (void)QTest::qWaitForWindowExposed(&host);
        QTest::qWait(50);
    }
    ~ShownControl() { control.as<com::IOleInPlaceObject>()->InPlaceDeactivate(); }

    // The put repaints at once: the whole rebuild runs before it returns.
    void SetCaption(const std::string& text)
    {
        const std::u16string wide(text.begin(), text.end());
        ctl->put_Caption(com::Bstr(wide).get());
    }
};

// Made at the first benchmark that needs it, gone before the application.
std::unique_ptr<ShownControl> shown_control;

ShownControl& Control()
{
    if (!shown_control)
        shown_control = std::make_unique<ShownControl>();
    return *shown_control;
}

const std::map<std::string, std::string> captions = {
    {"short", "x*y"},
    {"typical", "sin(x)*cos(y)"},
    {"long", "sin(x)*cos(y)+e^(-(x^2+y^2)/10)*x^2/(1+y^2)-ln(1+x^2+y^2)*cos(x*y)/3"},
    // What the z = f(r,a) frame hands over: the radius and the angle about z.
    {"polar", "r*sin(theta)+r/2"},
};

// The same surface as the control samples: 41 x 41 points over -5 .. 5.
QSurfaceDataArray* SineCosineGrid(double phase)
{
    auto* rows = new QSurfaceDataArray;
    rows->reserve(41);
    for (int j = 0; j < 41; ++j) {
        auto* row = new QSurfaceDataRow(41);
        const double y = 5 - 0.25 * j;
        for (int i = 0; i < 41; ++i) {
            const double x = -5 + 0.25 * i;
            (*row)[i].setPosition(QVector3D(
                static_cast<float>(x), static_cast<float>(std::sin(x + phase) * std::cos(y)), static_cast<float>(y)));
        }
        rows->append(row);
    }
    return rows;
}

struct ShownSurface {
    Q3DSurface graph;
    QSurface3DSeries* series = new QSurface3DSeries;

    ShownSurface()
    {
        graph.resize(side, side);
        for (QValue3DAxis* axis : {graph.axisX(), graph.axisY(), graph.axisZ()})
            axis->setRange(-5, 5);
        series->dataProxy()->resetArray(SineCosineGrid(0));
        series->setDrawMode(QSurface3DSeries::DrawSurface);
        graph.addSeries(series);
        graph.show();
        (void)QTest::qWaitForWindowExposed(&graph);
    }
    // Renders one frame now, as the window's update request does.
    void Frame()
    {
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&graph, &update);
    }
};

// Seconds per frame of each figure, by name.
std::map<std::string, alternating::Samples> frames;

const char* const caption_names[] = {"short", "typical", "long", "polar"};

// Every figure takes its turn in each round: ours and Q3DSurface's alternate.
void BenchCompare(benchmark::State& state)
{
    ShownControl& control = Control();
    for (const char* which : caption_names) {
        control.SetCaption(captions.at(which));
        if (control.ctl->calculator().FindFunction("F1")->m_nError != 0) {
            state.SkipWithError("a caption does not parse");
            return;
        }
    }
    ShownSurface surface;
    surface.Frame();
    double phase = 0;
    float angle = 0;
    bool odd = false;
    std::vector<std::string> names;
    std::vector<alternating::Run> runs;
    auto per_frame = [](int count, auto frame) {
        return std::vector<double>{alternating::SecondsPerCall(count, frame)};
    };
    for (const char* which : caption_names) {
        names.push_back(std::string("control/caption/") + which);
        // A trailing space makes another caption that parses to the same surface.
        runs.push_back([&, text = captions.at(which)] {
            return per_frame(10, [&] {
                control.SetCaption(odd ? text + " " : text);
                odd = !odd;
            });
        });
        names.push_back(std::string("q3dsurface/new_data/") + which);
        runs.push_back([&] {
            return per_frame(10, [&] {
                surface.series->dataProxy()->resetArray(SineCosineGrid(phase += 0.01));
                surface.Frame();
            });
        });
    }
    names.push_back("control/orbit");
    runs.push_back([&] {
        control.SetCaption(captions.at("typical"));
        control.ctl->OnGLButtonDown(100, 100);
        int step = 0;
        auto seconds = per_frame(20, [&] { control.ctl->OnGLMouseMove(100 + (++step % 200), 100); });
        control.ctl->OnGLButtonUp();
        return seconds;
    });
    names.push_back("q3dsurface/rotation");
    runs.push_back([&] {
        return per_frame(20, [&] {
            angle = std::fmod(angle + 1.0f, 360.0f);
            surface.graph.scene()->activeCamera()->setCameraPosition(angle, 23.6f);
            surface.Frame();
        });
    });
    names.push_back("control/caption/typical, for the first frame");
    runs.push_back([&] {
        return per_frame(3, [&] {
            control.SetCaption(odd ? captions.at("typical") + " " : captions.at("typical"));
            odd = !odd;
        });
    });
    names.push_back("q3dsurface/first");
    runs.push_back([&] {
        return per_frame(3, [] {
            ShownSurface shown;
            shown.Frame();
        });
    });
    for (auto _ : state) {
        const auto figures = alternating::Alternate(runs);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!figures[i].empty())
                frames[names[i]] = figures[i][0];
    }
    state.counters["caption_typical_ms"] = frames["control/caption/typical"].Median() * 1e3;
    state.counters["orbit_ms"] = frames["control/orbit"].Median() * 1e3;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "bench_surface needs a GL display: run it under xvfb-run -a -s \"-screen 0 1920x1080x24\"\n");
        return 2;
    }
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("compare", BenchCompare)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nms per frame (600 x 600, Mesa), runs of a few frames taking turns, at least %d of each;\n"
                "ratio = ours / Q3DSurface's\n",
                alternating::least_repetitions);
    alternating::PrintHeader("ours against Q3DSurface", "ms", 54);
    for (const char* which : caption_names)
        alternating::PrintRow(std::string("caption change (") + which + ") / new data frame",
                              frames[std::string("control/caption/") + which],
                              frames[std::string("q3dsurface/new_data/") + which], 1e3, 54);
    alternating::PrintRow("caption change (typical) / first frame",
                          frames["control/caption/typical, for the first frame"], frames["q3dsurface/first"], 1e3, 54);
    alternating::PrintRow("orbit frame / rotation frame", frames["control/orbit"], frames["q3dsurface/rotation"], 1e3,
                          54);
    std::printf("targets: caption change well under 16 ms; orbit frame faster than Q3DSurface's (ratio below 1)\n");
    shown_control.reset();
    return 0;
}
