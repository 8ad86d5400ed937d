#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>

#include <vector>

#include "Scenes.h"
#include "build/Build.h"
#include "tracer/Tracer.h"
#include "window/MainWindow.h"

namespace {

// The largest build: the window shown, fifty charges of +12 added with the
// button and dragged onto the first, lmax at its top through the scroll bar.
struct WorstWindow {
    MainWindow w;
    WorstWindow()
    {
        w.start();
        w.show();
        QApplication::processEvents();
        Form1 &f = w.form();
        for (int i = 2; i <= 50; i++)
            w.findChild<QPushButton *>("addq")->click();
        for (int i = 2; i <= 50; i++) {
            f.xq[i] = f.xq[1];
            f.yq[i] = f.yq[1];
            w.setShapeLeft(i, float(f.xq[i] - f.R));
            w.setShapeTop(i, float(f.yq[i] - f.R));
        }
        w.findChild<QScrollBar *>("density")->setValue(256);
        QApplication::processEvents();
    }
    // The build's view of the charges, as "строй" takes it.
    TableScene scene() { return TableScene(w.form(), w); }
};

WorstWindow *worst = nullptr;

// What a build hands the sink, in order: the lines, and the paths of each.
class Record : public SegmentSink {
public:
    struct Path {
        int itec; // a line's start, or 0
        double x, y, H;
        std::vector<double> points;
    };
    std::vector<Path> calls;
    long segments = 0;
    void line(int itec) override { calls.push_back({itec, 0, 0, 0, {}}); }
    void segment(double, double, double, double) override { segments++; }
    void path(double x, double y, const double *p, int n, double H) override
    {
        calls.push_back({0, x, y, H, std::vector<double>(p, p + 2 * n)});
        SegmentSink::path(x, y, p, n, H);
    }
};

// The click on "строй" and everything it shows: clearing, recolouring, the
// lines drawn and put on the screen as they come, and the last repaint.
void BM_Window_Build(benchmark::State &state)
{
    QPushButton *go = worst->w.findChild<QPushButton *>("go");
    for (auto _ : state) {
        go->click();
        QApplication::processEvents();
    }
    state.counters["lmax"] = worst->w.form().lmax;
    state.counters["charges"] = worst->w.form().nq;
}

// The same lines traced and only counted.
void BM_Window_TracerAlone(benchmark::State &state)
{
    const TableScene sc = worst->scene();
    long segments = 0;
    for (auto _ : state) {
        Count c;
        traceLines(sc, c);
        segments = c.n;
    }
    state.counters["segments"] = double(segments);
}

// The drawing alone: the largest build, traced once, handed to the window's
// sink as a build hands it, after the same clear.
void BM_Window_DrawOnly(benchmark::State &state)
{
    Record rec;
    traceLines(worst->scene(), rec);
    Form1 &f = worst->w.form();
    for (auto _ : state) {
        worst->w.clearSurface();
        WindowSink sink(f, worst->w, scene::black);
        SegmentSink &to = sink;
        for (const Record::Path &c : rec.calls) {
            if (c.itec)
                to.line(c.itec);
            else
                to.path(c.x, c.y, c.points.data(), int(c.points.size() / 2), c.H);
        }
        QApplication::processEvents();
    }
    state.counters["segments"] = double(rec.segments);
}

// From creating the window, through Load, to its first paint having been shown.
void BM_Window_StartToShown(benchmark::State &state)
{
    for (auto _ : state) {
        MainWindow w;
        w.start();
        w.show();
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_Window_Build)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Window_TracerAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Window_DrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Window_StartToShown)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    WorstWindow scene;
    worst = &scene;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
