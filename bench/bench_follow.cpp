#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "Scenes.h"
#include "history/Restore.h"
#include "window/Examples.h"
#include "window/Following.h"
#include "window/MainWindow.h"

// A picture that follows the charges, on the real window: one charge dragged
// across the area in 120 steps at 60 Hz with the option on. Counted: the
// pictures shown whole each second, from the first step to the last step's
// picture (at most the 60 steps a second give, and then as many pictures as
// steps), and the time from each step of the drag
// (posted behind whatever waits for the window's thread) to the end of the
// window's next paint, which shows the circle at its new place.

namespace {

using Clock = std::chrono::steady_clock;

class Timed : public MainWindow {
public:
    Clock::time_point painted;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        MainWindow::paintEvent(e);
        painted = Clock::now();
        paints++;
    }
};

struct Drag {
    double picturesPerSecond = 0, perChange = 0, meanMs = 0, worstMs = 0;
    double pictureMeanMs = 0, pictureWorstMs = 0;
};

Drag drag(Timed &w, int steps)
{
    using namespace std::chrono;
    Form1 &f = w.form();
    const double y = f.yq[1] / 15;
    const auto post = [&](QEvent::Type t, double x, Qt::MouseButtons b) {
        const QPointF p(x, y);
        QCoreApplication::postEvent(
            &w, new QMouseEvent(t, p, w.mapToGlobal(p), Qt::LeftButton, b, Qt::NoModifier));
    };
    post(QEvent::MouseButtonPress, f.xq[1] / 15, Qt::LeftButton);
    // The picture asked for when the option was turned on, shown first.
    for (const auto until = Clock::now() + seconds(5);
         !w.following().idle() && Clock::now() < until;)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    const uint64_t before = w.following().completed();
    const auto start = Clock::now();
    std::vector<double> waits;
    // Each step's move and the number of the picture it asked for, until a
    // picture as new or newer is shown.
    std::vector<std::pair<Clock::time_point, uint64_t>> pending;
    std::vector<double> toPicture;
    const auto settle = [&] {
        const uint64_t shown = w.following().lastShown();
        while (!pending.empty() && pending.front().second <= shown) {
            toPicture.push_back(
                duration<double, std::milli>(Clock::now() - pending.front().first).count());
            pending.erase(pending.begin());
        }
    };
    for (int s = 1; s <= steps; s++) {
        const auto due = start + microseconds(s * 1000000 / 60);
        while (Clock::now() < due) {
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            settle();
            std::this_thread::sleep_for(microseconds(200));
        }
        const int paints = w.paints;
        const auto at = Clock::now();
        post(QEvent::MouseMove, 10 + 477.0 * s / steps, Qt::LeftButton);
        while (w.paints == paints)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        waits.push_back(duration<double, std::milli>(w.painted - at).count());
        pending.emplace_back(at, w.following().lastAsked());
        settle();
    }
    // Until the last step's picture is shown, or a second more.
    while (!w.following().idle() && Clock::now() - start < seconds(3)) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        settle();
    }
    const double elapsed = duration<double>(Clock::now() - start).count();
    post(QEvent::MouseButtonRelease, 487, Qt::NoButton);
    QApplication::processEvents();
    Drag d;
    const double pictures = double(w.following().completed() - before);
    d.picturesPerSecond = pictures / elapsed;
    d.perChange = pictures / steps;
    for (double t : waits)
        d.meanMs += t / double(waits.size());
    d.worstMs = *std::max_element(waits.begin(), waits.end());
    for (double t : toPicture)
        d.pictureMeanMs += t / double(toPicture.size());
    if (!toPicture.empty())
        d.pictureWorstMs = *std::max_element(toPicture.begin(), toPicture.end());
    return d;
}

void report(benchmark::State &state, const Drag &d)
{
    state.counters["pictures_per_s"] = d.picturesPerSecond;
    state.counters["pictures_per_step"] = d.perChange;
    state.counters["move_to_shown_mean_ms"] = d.meanMs;
    state.counters["move_to_shown_worst_ms"] = d.worstMs;
    state.counters["move_to_picture_mean_ms"] = d.pictureMeanMs;
    state.counters["move_to_picture_worst_ms"] = d.pictureWorstMs;
}

void setOptions(Timed &w, bool all)
{
    for (const char *text : {"Точные линии", "Силовые линии", "Карта потенциала",
                             "Семейство эквипотенциалей", "Стрелки поля"}) {
        QAction *a = w.menu().command(QString::fromUtf8(text));
        if (a->isChecked() != all)
            a->trigger();
    }
}

// Each example at the start-up line length, with no option or with all five:
// the true lines, the field lines, the map, the family and the arrows.
void BM_FollowExample(benchmark::State &state)
{
    const std::vector<Example> examples = examplesIn(examplesFolder());
    const Example &e = examples.at(std::size_t(state.range(0)));
    state.SetLabel(e.title.toStdString());
    for (auto _ : state) {
        Timed w;
        w.start();
        w.show();
        w.scenes().open(e.path);
        w.findChild<QScrollBar *>("density")->setValue(1);
        setOptions(w, state.range(1) != 0);
        w.menu().command(QStringLiteral("Следить за зарядами"))->trigger();
        report(state, drag(w, 120));
    }
}
BENCHMARK(BM_FollowExample)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Fifty scattered charges at the longest line: the drag against the tracer
// alone, a build after another on this thread, as fast as it goes.
void BM_FollowFiftyLongest(benchmark::State &state)
{
    const TestScene sc = scattered(50, 512000, 7);
    for (auto _ : state) {
        Timed w;
        w.start();
        w.show();
        open(w.form(), w, sc.scene);
        w.findChild<QScrollBar *>("density")->setValue(256);
        w.menu().command(QStringLiteral("Следить за зарядами"))->trigger();
        report(state, drag(w, 120));
        const auto start = Clock::now();
        int builds = 0;
        for (; Clock::now() - start < std::chrono::seconds(2); builds++) {
            Count c;
            traceLines(sc.trace(), c);
            benchmark::DoNotOptimize(c.n);
        }
        state.counters["tracer_alone_per_s"] =
            builds / std::chrono::duration<double>(Clock::now() - start).count();
    }
}
BENCHMARK(BM_FollowFiftyLongest)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
