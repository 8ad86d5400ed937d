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

int width(const Kernel &k) { return k.lanes == Lanes::eight ? 8 : k.lanes == Lanes::four ? 4 : 2; }

// The least of a few timings, in seconds, of walking `lines` lines of the
// calibration scene with g lines sharing a vector.
double timing(const Kernel &k, int g, int lines)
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
        k.walk[__builtin_ctz(g)](c, r, d, left, 0);
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - t0;
        best = std::min(best, t.count());
    }
    return best;
}

struct Ranking {
    Plan best{};
    bool plain = false;
};

const Kernel *named(const char *name)
{
    for (const Kernel *k : availableKernels()) {
        if (name && std::strcmp(k->name, name) == 0)
            return k;
    }
    return nullptr;
}

// The kernel fastest with a line in every lane, then the number of lines
// sharing a vector that is fastest with it; the walker fastest on the last
// two lines; and how few lines go over to it.
Plan measure(const Kernel *forced)
{
    Plan p{forced, forced, 0, 0, 0};
    double many = 1e9, few = 1e9;
    for (const Kernel *k : availableKernels()) {
        const double t = forced ? 0 : timing(*k, width(*k), Calibration::n);
        if (!forced && t < many)
            many = t, p.kernel = k;
    }
    many = 1e9;
    for (int g = 1; g <= width(*p.kernel); g *= 2) {
        const double t = timing(*p.kernel, g, Calibration::n);
        if (t < many)
            many = t, p.lines = g;
    }
    for (const Kernel *k : availableKernels()) {
        for (int g = 1; g <= 2 && (!forced || k == forced); g *= 2) {
            const double t = timing(*k, g, 2);
            if (t < few)
                few = t, p.tailKernel = k, p.tailLines = g;
        }
    }
    // A step of the lines sharing the lanes, against a step of one of the
    // last lines.
    const double manyStep = many * p.lines / Calibration::n, fewStep = few / 2;
    p.tailAt = std::clamp(int(manyStep / fewStep), 0, p.lines - 1);
    return p;
}

const Ranking &ranking()
{
    static Ranking r;
    static std::once_flag once;
    std::call_once(once, [] {
        const char *env = std::getenv("ZARION_KERNEL");
        r.plain = env && std::strcmp(env, "plain") == 0;
        if (!r.plain)
            r.best = measure(named(env));
    });
    return r;
}

} // namespace

bool plainWalkAsked() { return ranking().plain; }

Plan plan(const TraceOptions &opt)
{
    const Ranking &r = ranking();
    const Kernel *k = r.best.kernel;
    if (opt.lanes != Lanes::best || opt.arith != Arith::best) {
        for (const Kernel *c : availableKernels()) {
            if ((opt.lanes == Lanes::best || opt.lanes == c->lanes) &&
                (opt.arith == Arith::best || opt.arith == c->arith)) {
                k = c;
                break;
            }
        }
    }
    if (k == r.best.kernel && opt.group == 0)
        return r.best;
    const int lines = opt.group > 0 ? std::min(opt.group, width(*k)) : width(*k);
    return {k, k, lines, 1, std::min(r.best.tailAt, lines - 1)};
}

} // namespace walk
