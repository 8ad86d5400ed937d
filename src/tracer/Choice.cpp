#include "tracer/Choice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace walk {

namespace {

// Hands out the lines of a small scene and keeps no point.
class Discard final : public Feed {
public:
    Discard(const TraceScene &sc, int lines) : sc(sc), lines(lines), chunk(takeChunk()) {}
    ~Discard() { giveBack(chunk); }
    bool take(Line &ln) override
    {
        if (next > lines)
            return false;
        start(sc, next++, ln);
        grow(ln);
        return true;
    }
    void grow(Line &ln) override
    {
        ln.w = chunk->p;
        ln.end = chunk->p + 2 * Chunk::points;
    }
    void finish(Line &) override {}

private:
    const TraceScene &sc;
    const int lines;
    Chunk *chunk;
    int next = 1;
};

// Charges of either sign on a ring, far enough apart that every line walks
// its whole length: 64 steps.
struct Calibration {
    static constexpr int n = 16, steps = 64;
    double xq[n + 1], yq[n + 1];
    int16_t q[n + 1];
    Calibration()
    {
        for (int i = 1; i <= n; i++) {
            xq[i] = scene::clientWidth / 2 + 2000 * std::cos(i * 0.39);
            yq[i] = scene::clientHeight / 2 + 2000 * std::sin(i * 0.39);
            q[i] = int16_t(i % 2 ? scene::addedValue : -scene::addedValue);
        }
    }
    TraceScene scene() const
    {
        return {xq, yq, q, n, scene::R, scene::dl, int32_t(steps * scene::dl), scene::stripHeight};
    }
};

// The least of a few timings, in seconds, of walking `lines` lines of the
// calibration scene.
double timing(const Kernel &k, bool inLanes, int lines)
{
    const Calibration cal;
    const TraceScene sc = cal.scene();
    Charges c;
    layOut(sc, c);
    const Rules r = rules(sc);
    double best = 1e9;
    for (int round = 0; round < 3; round++) {
        Discard d(sc, lines);
        Line left[8];
        const auto t0 = std::chrono::steady_clock::now();
        if (inLanes)
            k.lines(c, r, d, left);
        else
            k.charges(c, r, d, left, 0);
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - t0;
        best = std::min(best, t.count());
    }
    return best;
}

struct Ranked {
    const Kernel *k;
    double seconds;
};

struct Ranking {
    std::vector<Ranked> lanes, charges; // fastest first
    bool plain = false;
    int tailAt = 0;
};

void sort(std::vector<Ranked> &v, const char *first)
{
    std::stable_sort(v.begin(), v.end(),
                     [](const Ranked &a, const Ranked &b) { return a.seconds < b.seconds; });
    for (std::size_t i = 0; first && i < v.size(); i++) {
        if (std::strcmp(v[i].k->name, first) == 0)
            std::rotate(v.begin(), v.begin() + i, v.begin() + i + 1);
    }
}

int width(const Kernel &k) { return k.lanes == Lanes::eight ? 8 : k.lanes == Lanes::four ? 4 : 2; }

const Ranking &ranking()
{
    static Ranking r;
    static std::once_flag once;
    std::call_once(once, [] {
        const char *env = std::getenv("ZARION_KERNEL");
        r.plain = env && std::strcmp(env, "plain") == 0;
        // Lines in lanes on every line of the scene; charges in lanes on two
        // lines side by side, as the last lines of a build walk.
        for (const Kernel *k : availableKernels()) {
            r.lanes.push_back({k, timing(*k, true, Calibration::n)});
            r.charges.push_back({k, timing(*k, false, 2)});
        }
        sort(r.lanes, env);
        sort(r.charges, env);
        // A step of all lanes of lines in lanes against a step of one of the
        // last lines with its charges in the lanes.
        const Ranked &l = r.lanes.front();
        const double laneStep = l.seconds / (Calibration::n / width(*l.k));
        const double lineStep = r.charges.front().seconds / 2;
        r.tailAt = std::clamp(int(laneStep / lineStep), 1, width(*l.k) - 1);
    });
    return r;
}

} // namespace

bool plainWalkAsked() { return ranking().plain; }

Plan plan(const TraceOptions &opt)
{
    const Ranking &r = ranking();
    if (opt.lanes == Lanes::best && opt.arith == Arith::best)
        return {r.lanes.front().k, r.charges.front().k, r.tailAt};
    for (const Ranked &k : r.lanes) {
        if ((opt.lanes == Lanes::best || opt.lanes == k.k->lanes) &&
            (opt.arith == Arith::best || opt.arith == k.k->arith))
            return {k.k, k.k, std::min(r.tailAt, width(*k.k) - 1)};
    }
    // A width or an arithmetic the processor lacks: the fastest it has.
    return {r.lanes.front().k, r.charges.front().k, r.tailAt};
}

} // namespace walk
