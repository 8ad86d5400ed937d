#include "tracer/Choice.h"

#include "tracer/KernelCache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

namespace walk {

namespace {

// Hands out the lines of a small scene and keeps no point.
class Discard final : public Feed {
public:
    Discard(const TraceScene &sc, int lines) : sc(sc), lines(lines), chunk(takeChunk()) {}
    ~Discard() { giveBack(chunk); }
    bool take(Line &ln) override
    {
        if (next >= lines)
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
    int next = 0;
};

// Charges of either sign on a ring, nearly as many as a full scene, far enough
// apart that every line walks its 32 steps around its own charge.
struct Calibration {
    static constexpr int n = 48;
    Scene charges;
    Calibration()
    {
        for (int i = 1; i <= n; i++)
            charges.charges.push_back({scene::clientWidth / 2 + 2000 * std::cos(i * 0.13),
                                       scene::clientHeight / 2 + 2000 * std::sin(i * 0.13),
                                       int16_t(i % 2 ? scene::addedValue : -scene::addedValue)});
    }
    TraceScene scene(int steps) const { return traceView(charges, int32_t(steps * scene::dl)); }
};

int width(const Kernel &k) { return k.lanes == Lanes::eight ? 8 : k.lanes == Lanes::four ? 4 : 2; }

// The time, in seconds, of walking `lines` lines of the calibration scene,
// `steps` steps each, with g lines sharing a vector.
double timing(const Kernel &k, int g, int lines, int steps)
{
    const Calibration cal;
    const TraceScene sc = cal.scene(steps);
    Charges c;
    layOut(sc, c);
    const Rules r = rules(sc);
    Discard d(sc, lines);
    Line left[8];
    const auto t0 = std::chrono::steady_clock::now();
    k.walk[__builtin_ctz(g)](c, r, d, left, 0);
    const std::chrono::duration<double> t = std::chrono::steady_clock::now() - t0;
    return t.count();
}

// Of the candidates, the fastest at walking `lines` lines with g sharing a
// vector (0: a line a lane): the least of five timings each, taken in turns
// so that a passing load on the machine weighs on all alike.
const Kernel *fastest(const std::vector<const Kernel *> &candidates, int g, int lines, int steps)
{
    if (candidates.size() == 1)
        return candidates[0];
    std::vector<double> best(candidates.size(), 1e9);
    for (int round = 0; round < 5; round++) {
        for (std::size_t i = 0; i < candidates.size(); i++) {
            const int w = g ? g : width(*candidates[i]);
            best[i] = std::min(best[i], timing(*candidates[i], w, lines, steps));
        }
    }
    return candidates[std::min_element(best.begin(), best.end()) - best.begin()];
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

// The kernel fastest with a line in every lane gives the width; then, for
// each number of lines sharing a vector, the kernel of that width fastest on
// as many lines: for few, what counts is how soon a step follows the last.
Plan measure(const Kernel *forced)
{
    Plan p{};
    const std::vector<const Kernel *> &all = availableKernels();
    // A short walk of every kernel with a line in each lane tells the width;
    // a longer one, among the kernels of that width, the arithmetic.
    const Kernel *widest = forced ? forced : fastest(all, 0, 16, 8);
    p.widest = __builtin_ctz(width(*widest));
    std::vector<const Kernel *> same;
    for (const Kernel *k : all) {
        if (k->lanes == widest->lanes && (!forced || k == forced))
            same.push_back(k);
    }
    // Few lines walk longer: for them the time of a step counts, which a
    // short walk drowns in its start.
    for (int i = 0; i <= p.widest; i++) {
        p.kernels[i] = fastest(same, 1 << i, i == p.widest ? 16 : 1 << i, i == p.widest ? 32 : 128);
        p.walks[i] = p.kernels[i]->walk[i];
    }
    return p;
}

KernelEntry entryOf(const Plan &p)
{
    KernelEntry e;
    e.widest = p.widest;
    for (int i = 0; i <= p.widest; i++)
        e.names[i] = p.kernels[i]->name;
    return e;
}

// The plan an entry names, if every kernel in it is one this processor has,
// all of one width, and the widest walks a line a lane.
std::optional<Plan> planOf(const KernelEntry &e)
{
    if (e.widest < 0 || e.widest > 3)
        return std::nullopt;
    Plan p{};
    p.widest = e.widest;
    for (int i = 0; i <= e.widest; i++) {
        const Kernel *k = named(e.names[i].c_str());
        if (!k || k->walk[i] == nullptr)
            return std::nullopt;
        p.kernels[i] = k;
        p.walks[i] = k->walk[i];
    }
    const Kernel &w = *p.kernels[p.widest];
    if (width(w) != 1 << p.widest)
        return std::nullopt;
    for (int i = 0; i < p.widest; i++) {
        if (p.kernels[i]->lanes != w.lanes)
            return std::nullopt;
    }
    return p;
}

// What an earlier process measured on this machine, else measured now and
// kept for the next.
Plan kept()
{
    const std::string key = machineKey(), path = kernelCachePath(key);
    if (!path.empty()) {
        if (const std::optional<KernelEntry> e = readKernelEntry(path, key)) {
            if (const std::optional<Plan> p = planOf(*e))
                return *p;
        }
    }
    const Plan p = measure(nullptr);
    if (!path.empty())
        writeKernelEntry(path, key, entryOf(p));
    return p;
}

const Ranking &ranking()
{
    static Ranking r;
    static std::once_flag once;
    std::call_once(once, [] {
        const char *env = std::getenv("ZARION_KERNEL");
        r.plain = env && std::strcmp(env, "plain") == 0;
        if (r.plain)
            return;
        const Kernel *forced = named(env);
        r.best = forced ? measure(forced) : kept();
    });
    return r;
}

} // namespace

bool plainWalkAsked() { return ranking().plain; }

std::string describe(const Plan &p)
{
    std::string s;
    for (int i = p.widest; i >= 0; i--)
        s += std::string(i < p.widest ? ", " : "") + p.kernels[i]->name + " x" +
             std::to_string(1 << i);
    return s;
}

KernelsMeasured measureAgain()
{
    const Plan p = measure(nullptr);
    const std::string key = machineKey(), path = kernelCachePath(key);
    return {describe(p), path, !path.empty() && writeKernelEntry(path, key, entryOf(p))};
}

Plan plan(const TraceOptions &opt)
{
    const Ranking &r = ranking();
    if (opt.lanes == Lanes::best && opt.arith == Arith::best && opt.group == 0)
        return r.best;
    const Kernel *k = r.best.kernels[r.best.widest];
    for (const Kernel *c : availableKernels()) {
        if ((opt.lanes == Lanes::best || opt.lanes == c->lanes) &&
            (opt.arith == Arith::best || opt.arith == c->arith)) {
            k = c;
            break;
        }
    }
    // A kernel asked for walks every line, from the number of lines sharing
    // a vector asked for, or one a lane, down to one.
    Plan p{};
    const int lines = opt.group > 0 ? std::min(opt.group, width(*k)) : width(*k);
    p.widest = __builtin_ctz(lines);
    for (int i = 0; i <= p.widest; i++) {
        p.kernels[i] = k;
        p.walks[i] = k->walk[i];
    }
    return p;
}

} // namespace walk
