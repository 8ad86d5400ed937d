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

#include "window/MainWindow.h"

namespace {

// The real window, keeping count of its circles, checking every segment as it
// is drawn and every build's length, and with a seeded random source, so that
// a seed replays the same run.
class Watched : public MainWindow {
public:
    explicit Watched(uint32_t seed) : gen(seed) {}

    std::string fault;
    bool circle[51] = {false, true};
    long drawn = 0, buildStart = 0;

    float nextRandom() override { return float(gen() >> 8) / 16777216.0f; }

    void setGoCaption(const std::string &t) override
    {
        // Every line ends within lmax/dl steps.
        const Form1 &f = form();
        int lines = 0;
        for (int i = 1; i <= f.nq; i++)
            lines += f.q[i] != 0;
        if (t == "стоп")
            buildStart = drawn;
        else if (drawn - buildStart > long(lines) * long(f.lmax / f.dl))
            note(std::to_string(drawn - buildStart) + " segments from " + std::to_string(lines) +
                 " lines");
        MainWindow::setGoCaption(t);
    }

    void createShape(int n) override
    {
        if (n < 2 || n > 50 || circle[n] || !circle[n - 1])
            note("created circle " + std::to_string(n) + " out of turn");
        else
            circle[n] = true;
        MainWindow::createShape(n);
    }
    void destroyShape(int n) override
    {
        if (n < 2 || n > 50 || !circle[n] || (n < 50 && circle[n + 1]))
            note("destroyed circle " + std::to_string(n) + " out of turn");
        else
            circle[n] = false;
        MainWindow::destroyShape(n);
    }
    void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override
    {
        drawn++;
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
            c != black || !(y2 > qtxtHeight()))
            note("segment (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" +
                 std::to_string(x2) + "," + std::to_string(y2) + ")");
        MainWindow::drawSegment(x1, y1, x2, y2, c);
    }

private:
    void note(const std::string &what)
    {
        if (fault.empty())
            fault = what;
    }
    std::mt19937 gen;
};

QtMessageHandler previousHandler = nullptr;

QPoint centreOf(QWidget &w, const char *name)
{
    return w.findChild<QWidget *>(name)->geometry().center();
}

// The first broken invariant, or an empty text.
std::string broken(Watched &w, int written, bool released)
{
    const Form1 &f = w.form();
    const int vq = w.findChild<QScrollBar *>("VQ")->value();
    const int dens = w.findChild<QScrollBar *>("density")->value();
    std::ostringstream o;
    if (!w.fault.empty())
        o << w.fault;
    else if (f.nq < 1 || f.nq > 50 || f.nqmax != f.nq)
        o << "nq " << f.nq << ", nqmax " << f.nqmax;
    else if (f.ich < 1 || f.ich > 50)
        o << "ich " << f.ich;
    else if (f.sel && (f.qsel != f.ich || f.qsel > f.nq))
        o << "selected " << f.qsel << ", ich " << f.ich << ", nq " << f.nq;
    else if (f.lmax != dens * 2000 || vq < -50 || vq > 50)
        o << "lmax " << f.lmax << " with density " << dens << ", VQ " << vq;
    if (!o.str().empty())
        return o.str();
    for (int i = 1; i <= 50; i++) {
        if (w.circle[i] != (i <= f.nq)) {
            o << "circle " << i << (w.circle[i] ? " exists" : " is missing") << " with nq " << f.nq;
            break;
        }
        if (i <= written && f.cq[i] != qcolor(f.q[i])) {
            o << "slot " << i << ": cq " << f.cq[i] << " for q " << f.q[i];
            break;
        }
        if (!w.circle[i])
            continue;
        const std::string tag = w.shapeTag(i);
        if (tag != "0" && (tag != "1" || released)) {
            o << "circle " << i << " tag \"" << tag << "\"" << (released ? " after a release" : "");
            break;
        }
        const double x = f.xq[i], y = f.yq[i];
        if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || x > w.clientWidth() ||
            y < w.qtxtHeight() || y > w.clientHeight()) {
            o << "charge " << i << " at (" << x << "," << y << ")";
            break;
        }
        if (w.shapeLeft(i) != float(x - f.R) || w.shapeTop(i) != float(y - f.R)) {
            o << "circle " << i << " at (" << w.shapeLeft(i) << "," << w.shapeTop(i)
              << ") for charge at (" << x << "," << y << ")";
            break;
        }
    }
    return o.str();
}

// One seed's run; stops at the first broken invariant and reports it.
void run(uint32_t seed, int steps)
{
    Watched w(seed);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWindow *win = w.windowHandle();
    const Form1 &f = w.form();
    QScrollBar *bars[] = {w.findChild<QScrollBar *>("VQ"), w.findChild<QScrollBar *>("density")};

    std::mt19937 gen(seed);
    auto between = [&gen](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(gen);
    };
    // A point on a circle, or anywhere in the window (the strip's controls
    // then take the press themselves).
    auto pressPoint = [&]() {
        if (between(0, 9) < 6) {
            const int i = between(1, f.nq);
            return QPoint(int(f.xq[i] / 15) + between(-6, 6), int(f.yq[i] / 15) + between(-4, 4));
        }
        return QPoint(between(0, w.width() - 1), between(0, w.height() - 1));
    };
    // While a button is held the pointer may leave the window.
    auto movePoint = [&]() {
        return between(0, 4)
                   ? QPoint(between(0, w.width() - 1), between(0, w.height() - 1))
                   : QPoint(between(-300, w.width() + 300), between(-300, w.height() + 300));
    };

    // The program has no menus and no dialogs: anything that pops up would
    // wait for input that never comes, so it is noted and closed.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&w] {
        if (QWidget *up = QApplication::activePopupWidget()) {
            w.fault = std::string("a ") + up->metaObject()->className() + " popped up";
            up->close();
        }
    });
    watchdog.start(50);

    std::deque<std::string> recent;
    std::deque<std::function<void()>> pending;
    int written = 1;
    bool released = true;
    // A gesture under way at the last step is finished: a button left down
    // would stay down for the next window.
    for (int step = 1; step <= steps || !pending.empty(); step++) {
        std::string what;
        if (pending.empty()) {
            // The table grows and shrinks in turns, to a full table and back.
            const bool growing = (step / 250) % 2 == 0;
            const double add = growing ? 8 : 2, del = growing ? 2 : 10, dbl = growing ? 6 : 14;
            const double weights[] = {add, add, del, 0.5, 1, 6, 3, 8, 14, dbl, 2};
            std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
            const int k = pick(gen);
            if (k <= 4) { // a button
                const char *names[] = {"addq", "addqm", "delq", "go", "clear"};
                const QPoint p = centreOf(w, names[k]);
                pending.push_back([=] { QTest::mouseClick(win, Qt::LeftButton, {}, p); });
                recent.push_back(std::string("click ") + names[k]);
            } else if (k <= 6) { // a scroll bar
                QScrollBar *b = bars[k - 5];
                const QRect r = b->geometry();
                const int how = between(0, 3);
                // Long lines are rare, so the builds stay quick.
                const int v = k == 6 ? between(1, between(0, 30) ? 3 : 256) : between(-50, 50);
                const QPoint arrow = how == 0 ? QPoint(r.left() + 3, r.center().y())
                                              : QPoint(r.right() - 3, r.center().y());
                const QPoint track = QPoint(
                    r.left() + r.width() / 4 + between(0, 1) * r.width() / 2, r.center().y());
                if (how <= 1)
                    pending.push_back([=] { QTest::mouseClick(win, Qt::LeftButton, {}, arrow); });
                else if (how == 2 && k == 5)
                    pending.push_back([=] { QTest::mouseClick(win, Qt::LeftButton, {}, track); });
                else
                    pending.push_back([=] { b->setValue(v); }); // a thumb let go there
                recent.push_back(std::string(k == 5 ? "VQ" : "density") + " " +
                                 (how <= 1             ? "arrow"
                                  : how == 2 && k == 5 ? "track"
                                                       : "set " + std::to_string(v)));
            } else if (k == 7) { // a click
                const QPoint p = pressPoint();
                pending.push_back([=] { QTest::mouseClick(win, Qt::LeftButton, {}, p); });
                recent.push_back("click at " + std::to_string(p.x()) + "," + std::to_string(p.y()));
            } else if (k == 8) { // a drag with any button
                const Qt::MouseButton b =
                    std::array{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}[between(0, 2)];
                QPoint p = pressPoint();
                // The other buttons press below the strip: on a scroll bar the
                // right one opens its menu, which would wait for a choice.
                if (b != Qt::LeftButton)
                    p.setY(std::max(p.y(), 20));
                std::string text =
                    "drag from " + std::to_string(p.x()) + "," + std::to_string(p.y());
                pending.push_back([=] { QTest::mousePress(win, b, {}, p); });
                for (int m = between(1, 5); m > 0; m--) {
                    p = movePoint();
                    text += " to " + std::to_string(p.x()) + "," + std::to_string(p.y());
                    pending.push_back([=] { QTest::mouseMove(win, p); });
                }
                pending.push_back([=] { QTest::mouseRelease(win, b, {}, p); });
                recent.push_back(text);
            } else if (k == 9) { // a double-click
                const QPoint p = pressPoint();
                pending.push_back([=] { QTest::mouseDClick(win, Qt::LeftButton, {}, p); });
                recent.push_back("double-click at " + std::to_string(p.x()) + "," +
                                 std::to_string(p.y()));
            } else { // the pointer passes over
                const QPoint p = QPoint(between(0, w.width() - 1), between(0, w.height() - 1));
                pending.push_back([=] { QTest::mouseMove(win, p); });
                recent.push_back("move to " + std::to_string(p.x()) + "," + std::to_string(p.y()));
            }
            if (recent.size() > 6)
                recent.pop_front();
        }
        pending.front()();
        pending.pop_front();
        // A release, a click or a double-click ends with the button up.
        released = pending.empty() && recent.back().rfind("move", 0) != 0;
        if (w.findChild<QAbstractButton *>("go")->text() != QStringLiteral("строй"))
            what = "the build button reads " +
                   w.findChild<QAbstractButton *>("go")->text().toStdString();
        written = std::max(written, f.nq);
        if (what.empty())
            what = broken(w, written, released);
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
