#include "tracer/Choice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace walk {

namespace {

// Walks lines of the calibration scene and keeps no point.
class Discard final : public Feed {
public:
    explicit Discard(const TraceScene &sc) : sc(sc), chunk(takeChunk()) {}
    ~Discard() { giveBack(chunk); }
    bool take(Line &ln) override
    {
        if (next > sc.nq)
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
    Chunk *chunk;
    int next = 1;
};

// Charges of either sign on a ring, far enough apart that every line walks
// its whole length.
struct Calibration {
    static constexpr int n = 16;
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
    TraceScene scene(int32_t lmax) const
    {
        return {xq, yq, q, n, scene::R, scene::dl, lmax, scene::stripHeight};
    }
};

// The least of a few timings of one walker over the scene, in seconds.
double timing(Walk w, const TraceScene &sc, int tailAt)
{
    Charges c;
    layOut(sc, c);
    Rules r = rules(sc);
    r.tailAt = tailAt;
    double best = 1e9;
    for (int round = 0; round < 3; round++) {
        Discard d(sc);
        const auto t0 = std::chrono::steady_clock::now();
        w(c, r, d);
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
    std::vector<Ranked> kernels; // fastest first
    bool plain = false;
};

const Ranking &ranking()
{
    static Ranking r;
    static std::once_flag once;
    std::call_once(once, [] {
        const char *env = std::getenv("ZARION_KERNEL");
        r.plain = env && std::strcmp(env, "plain") == 0;
        const Calibration cal;
        const TraceScene sc = cal.scene(64 * int32_t(scene::dl));
        for (const Kernel *k : availableKernels())
            r.kernels.push_back({k, timing(k->lines, sc, 0)});
        std::stable_sort(r.kernels.begin(), r.kernels.end(),
                         [](const Ranked &a, const Ranked &b) { return a.seconds < b.seconds; });
        if (env) {
            for (std::size_t i = 0; i < r.kernels.size(); i++) {
                if (std::strcmp(r.kernels[i].k->name, env) == 0)
                    std::rotate(r.kernels.begin(), r.kernels.begin() + i,
                                r.kernels.begin() + i + 1);
            }
        }
    });
    return r;
}

} // namespace

const Kernel *pick(const TraceOptions &opt)
{
    const Ranking &r = ranking();
    if (r.plain)
        return nullptr;
    for (const Ranked &k : r.kernels) {
        if ((opt.lanes == Lanes::best || opt.lanes == k.k->lanes) &&
            (opt.arith == Arith::best || opt.arith == k.k->arith))
            return k.k;
    }
    // A width or an arithmetic the processor lacks: the fastest it has.
    return r.kernels.front().k;
}

int tailAt(const Kernel &k)
{
    static std::mutex m;
    static std::vector<std::pair<const Kernel *, int>> known;
    std::lock_guard<std::mutex> lk(m);
    for (const auto &[kernel, at] : known) {
        if (kernel == &k)
            return at;
    }
    // The time of a step of one line, walked with its charges in the lanes
    // among others, against a step of all lanes of lines in lanes.
    const Calibration cal;
    const TraceScene sc = cal.scene(64 * int32_t(scene::dl));
    const double lanes = timing(k.lines, sc, 0);
    const double charges = timing(k.charges, sc, 0);
    const int width = k.lanes == Lanes::eight ? 8 : k.lanes == Lanes::four ? 4 : 2;
    const int at = std::clamp(int(lanes / (charges / Calibration::n) / (Calibration::n / width)), 0,
                              width - 1);
    known.push_back({&k, at});
    return at;
}

} // namespace walk
