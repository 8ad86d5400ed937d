// A classroom in fast motion: seeded random sequences of everything a user
// can do, with the charge table's invariants checked after every event.
// A failure names its seed and step; RANDOM_USE_SEED=<seed> replays that
// seed alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>

#include "FakeWindow.h"
#include "Form1.h"
#include "Invariants.h"

namespace {

// The double with a seeded random source for the add commands and a surface
// that checks each segment as it comes instead of keeping it: a long build
// draws more than a million.
class RandomWindow : public FakeWindow {
public:
    explicit RandomWindow(uint32_t seed) : gen(seed) {}

    DrawingWatch watch;
    const Form1 *form = nullptr; // the Form1 on this window

    // 24 random bits: every value is a float, and 1 is out of reach.
    float nextRandom() override { return float(gen() >> 8) / 16777216.0f; }

    void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override
    {
        watch.segment(x1, y1, x2, y2, c, qtxtH);
    }
    void setGoCaption(const std::string &t) override
    {
        watch.caption(t, *form);
        FakeWindow::setGoCaption(t);
    }

    WindowState state() const
    {
        WindowState s;
        for (int i = 1; i <= maxCharges; i++)
            s.circles[i] = circleState(shapes[i]);
        s.vq = vq;
        s.density = dens;
        s.clientWidth = clientW;
        s.clientHeight = clientH;
        s.stripHeight = qtxtH;
        s.goCaption = goCaption;
        return s;
    }

private:
    std::mt19937 gen;
};

struct Event {
    enum Kind {
        AddPlus,
        AddMinus,
        Delete,
        Build,
        Clear,
        VQ,
        Density,
        Press,
        Move,
        Release,
        DoubleClick
    } kind;
    float x = 0, y = 0; // pointer events
    int v = 0;          // scroll bars
};

std::string describe(const Event &e)
{
    static const char *const names[] = {"доб(+q)", "доб(-q)", "удалить",     "строй",
                                        "стереть", "VQ",      "density",     "press",
                                        "move",    "release", "double-click"};
    std::ostringstream o;
    o << names[e.kind];
    if (e.kind == Event::VQ || e.kind == Event::Density)
        o << " " << e.v;
    if (e.kind == Event::Press || e.kind == Event::Move || e.kind == Event::Release)
        o << " (" << e.x << "," << e.y << ")";
    return o.str();
}

// Makes up the user's next gestures: a button, a scroll bar moved by its
// arrow, its track or set anywhere, a click, a drag, a double-click (press,
// release, double-click, release), a move with no button held. The table
// grows and shrinks in phases, so both a full table and a lone charge come up.
class User {
public:
    User(uint32_t seed, const Form1 &f, const FakeWindow &w) : gen(seed), f(f), w(w) {}

    Event next()
    {
        if (pending.empty())
            gesture();
        const Event e = pending.front();
        pending.pop_front();
        return e;
    }

private:
    std::mt19937 gen;
    const Form1 &f;
    const FakeWindow &w;
    std::deque<Event> pending;
    long gestures = 0;

    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); }
    bool chance(double p) { return std::bernoulli_distribution(p)(gen); }

    // A point on a circle (its edge included) or anywhere on the background.
    void pressPoint(float &x, float &y)
    {
        if (chance(0.6)) {
            const int i = between(1, f.nq);
            const float a = real(0, 6.2831853f);
            const float r = chance(0.1) ? float(f.R) : real(0, float(f.R));
            x = float(f.xq[i]) + r * std::cos(a);
            y = float(f.yq[i]) + r * std::sin(a);
        } else {
            x = real(0, w.clientW);
            y = real(w.qtxtH, w.clientH);
        }
    }

    // While a button is held the window follows the pointer off its edges.
    void movePoint(float &x, float &y)
    {
        const int k = between(0, 9);
        if (k < 6) {
            x = real(-2000, w.clientW + 2000);
            y = real(-2000, w.clientH + 2000);
        } else if (k < 8) {
            x = chance(0.5) ? 0 : w.clientW;
            y = chance(0.5) ? w.qtxtH : w.clientH;
        } else {
            x = real(-2e5f, 2e5f);
            y = real(-2e5f, 2e5f);
        }
    }

    int barValue(int v, int lo, int hi, int large)
    {
        switch (between(0, 3)) {
        case 0:
            return std::clamp(v + (chance(0.5) ? 1 : -1), lo, hi); // arrow
        case 1:
            return std::clamp(v + (chance(0.5) ? large : -large), lo, hi); // track
        default:
            return between(lo, hi); // thumb dragged and let go
        }
    }

    void gesture()
    {
        const bool growing = (gestures++ / 150) % 2 == 0;
        const double addW = growing ? 10 : 2, delW = growing ? 3 : 14, dblW = growing ? 8 : 20;
        // Builds are few and their lines mostly short, so the run stays quick.
        const double weights[] = {addW, addW, delW, 0.4, 2, 10, 4, 8, 18, dblW, 3};
        std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
        Event e{Event::AddPlus};
        switch (pick(gen)) {
        case 0:
            return push({Event::AddPlus});
        case 1:
            return push({Event::AddMinus});
        case 2:
            return push({Event::Delete});
        case 3:
            return push({Event::Build});
        case 4:
            return push({Event::Clear});
        case 5:
            e.kind = Event::VQ;
            e.v = barValue(w.vq, -50, 50, 1);
            return push(e);
        case 6:
            e.kind = Event::Density;
            e.v = chance(0.97) ? barValue(std::min<int>(w.dens, 3), 1, 3, 16) : between(1, 256);
            return push(e);
        case 7: { // a click
            pressPoint(e.x, e.y);
            push({Event::Press, e.x, e.y});
            return push({Event::Release, e.x, e.y});
        }
        case 8: { // a drag
            pressPoint(e.x, e.y);
            push({Event::Press, e.x, e.y});
            for (int k = between(1, 6); k > 0; k--) {
                movePoint(e.x, e.y);
                push({Event::Move, e.x, e.y});
            }
            // Now and then a key press works a button while the mouse is held.
            if (chance(0.05))
                push({chance(0.5) ? Event::AddMinus : Event::Delete});
            return push({Event::Release, e.x, e.y});
        }
        case 9: { // a double-click, as the window delivers it
            pressPoint(e.x, e.y);
            push({Event::Press, e.x, e.y});
            push({Event::Release, e.x, e.y});
            push({Event::DoubleClick});
            return push({Event::Release, e.x, e.y});
        }
        default: // the pointer passes over the window
            movePoint(e.x, e.y);
            return push({Event::Move, e.x, e.y});
        }
    }

    void push(const Event &e) { pending.push_back(e); }
};

// Hands one event to its handler, as the window would; true for a release.
bool deliver(Form1 &f, RandomWindow &w, const Event &e)
{
    switch (e.kind) {
    case Event::AddPlus:
        f.addqClick();
        break;
    case Event::AddMinus:
        f.addqmClick();
        break;
    case Event::Delete:
        f.delqClick();
        break;
    case Event::Build:
        f.goClick();
        break;
    case Event::Clear:
        f.clearClick();
        break;
    case Event::VQ:
        w.setVQValue(int16_t(e.v));
        break;
    case Event::Density:
        if (w.dens != e.v) {
            w.dens = int16_t(e.v);
            f.densityChange();
        }
        break;
    case Event::Press:
        f.mouseDown(1, 0, e.x, e.y);
        break;
    case Event::Move:
        f.mouseMove(1, 0, e.x, e.y);
        break;
    case Event::Release:
        f.mouseUp(1, 0, e.x, e.y);
        return true;
    case Event::DoubleClick:
        f.dblClick();
        break;
    }
    return false;
}

// Runs one seed; on the first broken invariant, reports it with the seed, the
// step and the events leading up to it, and stops.
void run(uint32_t seed, int steps)
{
    RandomWindow w(seed ^ 0x5EEDu);
    Form1 f(w);
    w.form = &f;
    w.onVQChange = [&f] { f.vqChange(); };
    User user(seed, f, w);
    std::deque<std::string> recent;
    int written = 1;
    bool released = true;

    f.load();
    for (int step = 0; step <= steps; step++) {
        if (step > 0) {
            const Event e = user.next();
            recent.push_back(describe(e));
            if (recent.size() > 8)
                recent.pop_front();
            released = deliver(f, w, e);
            w.calls.clear();
        }
        written = std::max(written, f.nq);
        std::string what = w.watch.fault;
        if (what.empty())
            what = brokenInvariant(f, w.state(), written, released);
        if (what.empty() && ::testing::Test::HasFailure())
            what = "the window was misused (see above)";
        if (!what.empty()) {
            std::string last;
            for (const std::string &r : recent)
                last += "\n  " + r;
            FAIL() << "seed " << seed << ", step " << step << ": " << what
                   << "\nlast events:" << last << "\nreplay: RANDOM_USE_SEED=" << seed
                   << " core_tests --gtest_filter=RandomUse.*";
        }
    }
}

} // namespace

TEST(RandomUse, InvariantsHoldAfterEveryEvent)
{
    constexpr int seeds = 200, steps = 1000;
    if (const char *one = std::getenv("RANDOM_USE_SEED")) {
        run(uint32_t(std::strtoul(one, nullptr, 10)), steps);
        return;
    }
    for (uint32_t seed = 1; seed <= seeds && !HasFailure(); seed++)
        run(seed, steps);
}
