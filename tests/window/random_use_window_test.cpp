// Random use through the real window: mouse input as the window system
// delivers it, clicks on the buttons and the scroll bars' arrows and tracks,
// thumbs let go anywhere, with the invariants checked after every event
// through the window's own state. A failure names its seed and step;
// RANDOM_USE_SEED=<seed> replays that seed alone.

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "Invariants.h"
#include "window/MainWindow.h"

namespace {

// The real window, checking that its circles are made and destroyed in turn,
// every segment as it is drawn and every build's length, and with a seeded
// random source, so that a seed replays the same run.
class Watched : public MainWindow {
public:
    explicit Watched(uint32_t seed) : gen(seed) {}

    DrawingWatch watch;

    float nextRandom() override { return float(gen() >> 8) / 16777216.0f; }

    void setGoCaption(const std::string &t) override
    {
        watch.caption(t, form());
        MainWindow::setGoCaption(t);
    }
    void createShape(int n) override
    {
        if (n < 2 || n > 50 || circle(n).exists || !circle(n - 1).exists)
            watch.note("created circle " + std::to_string(n) + " out of turn");
        MainWindow::createShape(n);
    }
    void destroyShape(int n) override
    {
        if (n < 2 || n > 50 || !circle(n).exists || (n < 50 && circle(n + 1).exists))
            watch.note("destroyed circle " + std::to_string(n) + " out of turn");
        MainWindow::destroyShape(n);
    }
    void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override
    {
        watch.segment(x1, y1, x2, y2, c, qtxtHeight());
        MainWindow::drawSegment(x1, y1, x2, y2, c);
    }

    WindowState state()
    {
        WindowState s;
        for (int i = 1; i <= scene::maxCharges; i++)
            s.circles[i] = circleState(circle(i));
        s.vq = barValue(Bar::VQ);
        s.density = barValue(Bar::density);
        s.clientWidth = clientWidth();
        s.clientHeight = clientHeight();
        s.stripHeight = qtxtHeight();
        s.goCaption = findChild<QAbstractButton *>("go")->text().toStdString();
        return s;
    }

private:
    std::mt19937 gen;
};

QtMessageHandler previousHandler = nullptr;

using Events = std::deque<std::function<void()>>;

std::string at(const QPoint &p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

// Makes up the user's next gesture as the window system would deliver it: a
// button clicked, a scroll bar's arrow or track clicked or its thumb let go
// anywhere, a click, a drag with any button, a double-click, the pointer
// passing over. The table grows and shrinks in turns, to a full table and back.
class User {
public:
    User(uint32_t seed, Watched &w) : gen(seed), w(w), win(w.windowHandle()), f(w.form()) {}

    // Queues the events of the next gesture; says what it is.
    std::string gesture(int step, Events &events)
    {
        const bool growing = (step / 250) % 2 == 0;
        const double add = growing ? 8 : 2, del = growing ? 2 : 10, dbl = growing ? 6 : 14;
        const double weights[] = {add, add, del, 0.5, 1, 6, 3, 8, 14, dbl, 2};
        std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
        const int k = pick(gen);
        if (k <= 4) {
            const char *names[] = {"addq", "addqm", "delq", "go", "clear"};
            click(events, w.findChild<QWidget *>(names[k])->geometry().center());
            return std::string("click ") + names[k];
        }
        if (k <= 6)
            return bar(events, k == 5);
        if (k == 7) {
            const QPoint p = pressPoint();
            click(events, p);
            return "click at " + at(p);
        }
        if (k == 8)
            return drag(events);
        if (k == 9) {
            const QPoint p = pressPoint();
            events.push_back([=, this] { QTest::mouseDClick(win, Qt::LeftButton, {}, p); });
            return "double-click at " + at(p);
        }
        const QPoint p = inside();
        events.push_back([=, this] { QTest::mouseMove(win, p); });
        return "move to " + at(p);
    }

private:
    std::mt19937 gen;
    Watched &w;
    QWindow *win;
    const Form1 &f;

    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
    QPoint inside() { return QPoint(between(0, w.width() - 1), between(0, w.height() - 1)); }
    // A point on a circle, or anywhere in the window (the strip's controls
    // then take the press themselves).
    QPoint pressPoint()
    {
        if (between(0, 9) >= 6)
            return inside();
        const int i = between(1, f.nq);
        return QPoint(int(f.xq[i] / 15) + between(-6, 6), int(f.yq[i] / 15) + between(-4, 4));
    }
    // While a button is held the pointer may leave the window.
    QPoint movePoint()
    {
        return between(0, 4)
                   ? inside()
                   : QPoint(between(-300, w.width() + 300), between(-300, w.height() + 300));
    }
    void click(Events &events, QPoint p)
    {
        events.push_back([=, this] { QTest::mouseClick(win, Qt::LeftButton, {}, p); });
    }

    std::string bar(Events &events, bool vq)
    {
        QScrollBar *b = w.findChild<QScrollBar *>(vq ? "VQ" : "density");
        const QRect r = b->geometry();
        const int how = between(0, 3);
        // Long lines are rare, so the builds stay quick.
        const int v = vq ? between(-50, 50) : between(1, between(0, 30) ? 3 : 256);
        const std::string name = vq ? "VQ " : "density ";
        if (how <= 1) {
            click(events, QPoint(how == 0 ? r.left() + 3 : r.right() - 3, r.center().y()));
            return name + "arrow";
        }
        if (how == 2 && vq) {
            click(events,
                  QPoint(r.left() + r.width() / 4 + between(0, 1) * r.width() / 2, r.center().y()));
            return name + "track";
        }
        events.push_back([=] { b->setValue(v); }); // a thumb let go there
        return name + "set " + std::to_string(v);
    }

    std::string drag(Events &events)
    {
        const Qt::MouseButton b =
            std::array{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}[between(0, 2)];
        QPoint p = pressPoint();
        std::string text = "drag from " + at(p);
        events.push_back([=, this] { QTest::mousePress(win, b, {}, p); });
        for (int m = between(1, 5); m > 0; m--) {
            p = movePoint();
            text += " to " + at(p);
            events.push_back([=, this] { QTest::mouseMove(win, p); });
        }
        events.push_back([=, this] { QTest::mouseRelease(win, b, {}, p); });
        return text;
    }
};

// One seed's run; stops at the first broken invariant and reports it.
void run(uint32_t seed, int steps)
{
    Watched w(seed);
    w.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const Form1 &f = w.form();
    User user(seed, w);

    // The program has no menus and no dialogs: anything that pops up would
    // wait for input that never comes, so it is noted and closed.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&w] {
        if (QWidget *up = QApplication::activePopupWidget()) {
            w.watch.note(std::string("a ") + up->metaObject()->className() + " popped up");
            up->close();
        }
    });
    watchdog.start(50);

    std::deque<std::string> recent;
    Events pending;
    int written = 1;
    // A gesture under way at the last step is finished: a button left down
    // would stay down for the next window.
    for (int step = 1; step <= steps || !pending.empty(); step++) {
        if (pending.empty()) {
            recent.push_back(user.gesture(step, pending));
            if (recent.size() > 6)
                recent.pop_front();
        }
        pending.front()();
        pending.pop_front();
        // A release, a click or a double-click ends with the button up.
        const bool released = pending.empty() && recent.back().rfind("move", 0) != 0;
        written = std::max(written, f.nq);
        std::string what = w.watch.fault;
        if (what.empty())
            what = brokenInvariant(f, w.state(), written, released);
        if (!what.empty()) {
            std::string last;
            for (const std::string &r : recent)
                last += "\n  " + r;
            FAIL() << "seed " << seed << ", step " << step << ": " << what
                   << "\nlast gestures:" << last << "\nreplay: RANDOM_USE_SEED=" << seed
                   << " window_tests --gtest_filter=WindowRandomUse.*";
        }
    }
}

} // namespace

// QTest warns of every event outside the window; while a button is held they
// belong to the run.
void quietOutside(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!text.startsWith(QStringLiteral("Mouse event at")))
        previousHandler(type, context, text);
}

TEST(WindowRandomUse, InvariantsHoldAfterEveryEvent)
{
    previousHandler = qInstallMessageHandler(quietOutside);
    constexpr int seeds = 6, steps = 1000;
    if (const char *one = std::getenv("RANDOM_USE_SEED"))
        run(uint32_t(std::strtoul(one, nullptr, 10)), steps);
    else
        for (uint32_t seed = 1; seed <= seeds && !HasFailure(); seed++)
            run(seed, steps);
    qInstallMessageHandler(previousHandler);
}
