// The surface control against Qt's Q3DSurface, in one run under a GL display
// (xvfb-run with Mesa): a caption change to the finished frame (parse,
// derive, simplify, sample, clip, compile the lists, draw) for short,
// typical and long captions, and one orbit frame; and Q3DSurface showing the
// same function on the same 41 x 41 grid, its first frame, a frame after new
// data, and one rotation frame. Prints the ratios at the end.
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

std::map<std::string, double> seconds; // per frame, by benchmark name

// Times each pass of the loop itself, so the figures are the frames alone.
template <class Frame>
void TimeFrames(benchmark::State& state, const std::string& name, Frame frame)
{
    double total = 0;
    long long n = 0;
    for (auto _ : state) {
        const auto t0 = clock_type::now();
        frame();
        total += std::chrono::duration<double>(clock_type::now() - t0).count();
        ++n;
    }
    seconds[name] = n ? total / static_cast<double>(n) : 0;
    state.counters["ms_per_frame"] = seconds[name] * 1e3;
}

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

void BenchCaptionChange(benchmark::State& state, const std::string& which)
{
    ShownControl& shown = Control();
    const std::string text = captions.at(which);
    shown.SetCaption(text);
    if (shown.ctl->calculator().FindFunction("F1")->m_nError != 0) {
        state.SkipWithError("the caption does not parse");
        return;
    }
    bool odd = false;
    // A trailing space makes another caption that parses to the same surface.
    TimeFrames(state, "control/caption/" + which, [&] {
        shown.SetCaption(odd ? text + " " : text);
        odd = !odd;
    });
}

void BenchOrbitFrame(benchmark::State& state)
{
    ShownControl& shown = Control();
    shown.SetCaption(captions.at("typical"));
    shown.ctl->OnGLButtonDown(100, 100);
    int step = 0;
    TimeFrames(state, "control/orbit", [&] { shown.ctl->OnGLMouseMove(100 + (++step % 200), 100); });
    shown.ctl->OnGLButtonUp();
}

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

void BenchSurfaceFirstFrame(benchmark::State& state)
{
    TimeFrames(state, "q3dsurface/first", [] {
        ShownSurface shown;
        shown.Frame();
    });
}

void BenchSurfaceNewData(benchmark::State& state)
{
    ShownSurface shown;
    shown.Frame();
    double phase = 0;
    TimeFrames(state, "q3dsurface/new_data", [&] {
        shown.series->dataProxy()->resetArray(SineCosineGrid(phase += 0.01));
        shown.Frame();
    });
}

void BenchSurfaceRotation(benchmark::State& state)
{
    ShownSurface shown;
    shown.Frame();
    float angle = 0;
    TimeFrames(state, "q3dsurface/rotation", [&] {
        angle = std::fmod(angle + 1.0f, 360.0f);
        shown.graph.scene()->activeCamera()->setCameraPosition(angle, 23.6f);
        shown.Frame();
    });
}

double Ms(const std::string& name) { return seconds.count(name) ? seconds[name] * 1e3 : 0; }

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "bench_surface needs a GL display: run it under xvfb-run -a -s \"-screen 0 1920x1080x24\"\n");
        return 2;
    }
    QApplication app(argc, argv);
    for (const char* which : {"short", "typical", "long", "polar"})
        benchmark::RegisterBenchmark((std::string("control/caption/") + which).c_str(), BenchCaptionChange,
                                     std::string(which))
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("control/orbit", BenchOrbitFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("q3dsurface/first", BenchSurfaceFirstFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("q3dsurface/new_data", BenchSurfaceNewData)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("q3dsurface/rotation", BenchSurfaceRotation)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-28s %10s\n", "frame (600 x 600, Mesa)", "ms");
    for (const auto& [name, s] : seconds)
        std::printf("%-28s %10.3f\n", name.c_str(), s * 1e3);
    const double typical = Ms("control/caption/typical"), orbit = Ms("control/orbit");
    if (Ms("q3dsurface/new_data") > 0)
        std::printf("caption change (typical) / Q3DSurface new data frame: %.2f\n",
                    typical / Ms("q3dsurface/new_data"));
    if (Ms("q3dsurface/first") > 0)
        std::printf("caption change (typical) / Q3DSurface first frame:    %.2f\n", typical / Ms("q3dsurface/first"));
    if (Ms("q3dsurface/rotation") > 0)
        std::printf("orbit frame / Q3DSurface rotation frame:              %.2f\n", orbit / Ms("q3dsurface/rotation"));
    std::printf("targets: caption change well under 16 ms; orbit frame faster than Q3DSurface's (ratio below 1)\n");
    shown_control.reset();
    return 0;
}
