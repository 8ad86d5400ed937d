#include "tracer/Tracer.h"

#include "Scene.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Every expression of the walk is evaluated exactly as the steps write it, in
// IEEE double and in their order; the target is built without contraction and
// without fast-math, so a scene gives the same segments to the last bit on
// every machine and with every vector width.

namespace {

constexpr int maxLanes = 64;

// The charge table laid out for vector loads: slot z at index z - 1, q as a
// double, padded with a charge of value 0 to an even count.
struct Charges {
    alignas(64) double x[maxLanes];
    alignas(64) double y[maxLanes];
    alignas(64) double q[maxLanes];
    int n;         // charges
    int m;         // lanes: n rounded up to even
    uint64_t real; // one bit for each charge, none for the padding
};

void layOut(const TraceScene &sc, Charges &c)
{
    c.n = sc.nq;
    c.m = sc.nq + sc.nq % 2;
    c.real = 0;
    for (int z = 0; z < c.m; z++) {
        const int s = std::min(z + 1, sc.nq);
        c.x[z] = sc.xq[s];
        c.y[z] = sc.yq[s];
        c.q[z] = z < sc.nq ? sc.q[s] : 0;
        if (z < sc.nq)
            c.real |= uint64_t(1) << z;
    }
}

} // namespace

// The walk in three widths: eight lanes with AVX-512, four with AVX, two with
// the SSE2 that every x86-64 has. The program picks one at run time.

#pragma GCC push_options
#pragma GCC target("avx512f")
namespace {
namespace eight {
#define LANES 8
#include "tracer/Walk.inc"
#undef LANES
} // namespace eight
} // namespace
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx")
namespace {
namespace four {
#define LANES 4
#include "tracer/Walk.inc"
#undef LANES
} // namespace four
} // namespace
#pragma GCC pop_options

namespace {
namespace two {
#define LANES 2
#include "tracer/Walk.inc"
#undef LANES
} // namespace two

// The walk of one line, and of two lines at once.
struct Walker {
    void (*one)(const Charges &, const TraceScene &, int, SegmentSink &);
    void (*two)(const Charges &, const TraceScene &, int, SegmentSink &, int, SegmentSink &);
};

// Best is four lanes where the processor has AVX: the divider does as many
// lanes a cycle at every width, and the 512-bit square root costs more, so
// eight lanes trace the largest build a few per cent slower than four. A width
// the processor lacks falls back to the best.
Walker walker(Lanes lanes)
{
    if (lanes == Lanes::best || !lanesAvailable(lanes))
        lanes = lanesAvailable(Lanes::four) ? Lanes::four : Lanes::two;
    switch (lanes) {
    case Lanes::eight:
        return {eight::walk, eight::walkTwo};
    case Lanes::four:
        return {four::walk, four::walkTwo};
    default:
        return {two::walk, two::walkTwo};
    }
}

struct Segment {
    double x1, y1, x2, y2;
};

// The segments of a line traced ahead of the one being drawn. Each on its
// own cache line: two threads filling neighbours would otherwise pass the
// line back and forth at every step.
class alignas(64) Kept : public SegmentSink {
public:
    std::vector<Segment> segs;
    bool done = false;
    void segment(double x1, double y1, double x2, double y2) override
    {
        segs.push_back({x1, y1, x2, y2});
    }
};

// The lines of one build, shared by the threads that trace them. Each thread
// takes the next two lines nobody has started and walks them together. Line i
// is kept in kept[i % ahead] until drawn, and no thread starts line i before
// line i - ahead has been drawn, so at most ahead lines are held at a time.
class Build {
public:
    Build(const Charges &c, const TraceScene &sc, Walker walk, std::vector<int> lines, int threads)
        : c(c), sc(sc), walk(walk), lines(std::move(lines)), ahead(4 * threads), kept(ahead)
    {
        const std::size_t steps =
            std::size_t(std::min(sc.lmax / sc.dl, double(scene::maxSteps))) + 1;
        for (Kept &k : kept)
            k.segs.reserve(steps);
        for (int t = 1; t < threads; t++) {
            try {
                crew.emplace_back([this] { help(); });
            } catch (const std::system_error &) {
                break; // the calling thread can trace every line by itself
            }
        }
    }

    ~Build()
    {
        {
            std::lock_guard<std::mutex> lk(m);
            quit = true;
        }
        cv.notify_all();
        for (std::thread &t : crew)
            t.join();
    }

    // On the calling thread: draws the lines in order, tracing lines itself
    // whenever the next to draw is not ready.
    void draw(SegmentSink &sink)
    {
        const int n = int(lines.size());
        std::unique_lock<std::mutex> lk(m);
        while (shown < n) {
            Kept &k = kept[shown % ahead];
            if (k.done) {
                lk.unlock();
                sink.line(lines[shown]);
                for (const Segment &s : k.segs)
                    sink.segment(s.x1, s.y1, s.x2, s.y2);
                k.segs.clear();
                lk.lock();
                k.done = false;
                shown++;
                cv.notify_all();
            } else if (next == shown) {
                // Nobody has started it: trace it straight onto the sink,
                // and the line after it alongside.
                next++;
                const int i = shown, j = next < n ? next++ : -1;
                lk.unlock();
                sink.line(lines[i]);
                if (j < 0)
                    walk.one(c, sc, lines[i], sink);
                else
                    walk.two(c, sc, lines[i], sink, lines[j], kept[j % ahead]);
                lk.lock();
                if (j >= 0)
                    kept[j % ahead].done = true;
                shown++;
                cv.notify_all();
            } else if (next < n && next < shown + ahead) {
                traceNext(lk);
            } else {
                cv.wait(lk, [&] { return k.done; });
            }
        }
    }

private:
    void help()
    {
        const int n = int(lines.size());
        std::unique_lock<std::mutex> lk(m);
        for (;;) {
            cv.wait(lk, [&] { return quit || next >= n || next < shown + ahead; });
            if (quit || next >= n)
                return;
            traceNext(lk);
        }
    }

    // Traces the next one or two lines nobody has started into their places,
    // unlocked.
    void traceNext(std::unique_lock<std::mutex> &lk)
    {
        const int n = int(lines.size());
        const int i = next++;
        const int j = next < n && next < shown + ahead ? next++ : -1;
        lk.unlock();
        if (j < 0)
            walk.one(c, sc, lines[i], kept[i % ahead]);
        else
            walk.two(c, sc, lines[i], kept[i % ahead], lines[j], kept[j % ahead]);
        lk.lock();
        kept[i % ahead].done = true;
        if (j >= 0)
            kept[j % ahead].done = true;
        cv.notify_all();
    }

    const Charges &c;
    const TraceScene &sc;
    const Walker walk;
    const std::vector<int> lines;
    const int ahead;
    std::vector<Kept> kept;
    std::vector<std::thread> crew;
    std::mutex m;
    std::condition_variable cv;
    int next = 0;  // lines started
    int shown = 0; // lines drawn
    bool quit = false;
};

} // namespace

bool lanesAvailable(Lanes lanes)
{
    switch (lanes) {
    case Lanes::eight:
        return __builtin_cpu_supports("avx512f");
    case Lanes::four:
        return __builtin_cpu_supports("avx");
    default:
        return true;
    }
}

void traceLine(const TraceScene &sc, int itec, SegmentSink &sink, TraceOptions opt)
{
    Charges c;
    layOut(sc, c);
    walker(opt.lanes).one(c, sc, itec, sink);
}

void traceLines(const TraceScene &sc, SegmentSink &sink, TraceOptions opt)
{
    Charges c;
    layOut(sc, c);
    const Walker walk = walker(opt.lanes);
    std::vector<int> lines;
    for (int s = 1; s <= sc.nq; s++) {
        if (sc.q[s] != 0)
            lines.push_back(s);
    }
    // Starting a thread costs about as much as some thousands of visits of a
    // charge: a small build is over sooner on the calling thread alone.
    const double visits =
        double(lines.size()) * sc.nq * std::min(sc.lmax / sc.dl, double(scene::maxSteps));
    if (opt.threads == 0 && visits < 200000) {
        for (int s : lines) {
            sink.line(s);
            walk.one(c, sc, s, sink);
        }
        return;
    }
    int threads = opt.threads > 0 ? opt.threads : int(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, std::max(int(lines.size()), 1));
    Build(c, sc, walk, std::move(lines), threads).draw(sink);
}
