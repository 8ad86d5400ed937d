/*
 * Sums the potential and field of the non-zero charges, and traces a picture's lines on several
 * threads while handing them on in order. Helpers and the calling thread claim line numbers from
 * one counter, and each finished line is flagged under a mutex. The calling thread alone emits,
 * tracing further lines while the one it needs is unfinished.
 */
#include "picture/Potential.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "tracer/Crew.h"

namespace picture {

Potential::Potential(const TraceScene &sc)
{
    for (int s = 0; s < sc.n; s++) {
        // Indices part from the scene's slots here: charges 5, 0, -3 give n = 2, with -3 at index
        // 1.
        if (sc.c[s].q == 0)
            continue;
        x.push_back(sc.c[s].x);
        y.push_back(sc.c[s].y);
        q.push_back(sc.c[s].q);
    }
    n = int(q.size());
}

Potential::At Potential::at(double px, double py) const
{
    At a{0, 0, 0, 0};
    for (int z = 0; z < n; z++) {
        const double dx = px - x[z], dy = py - y[z];
        const double r2 = dx * dx + dy * dy;
        // With q = 10 at distance 5, u is 2 and e is 0.08, so an offset of (3, 4) adds (0.24,
        // 0.32) to the field. On a centre, 0 times infinity makes the field NaN.
        const double u = q[z] / std::sqrt(r2);
        const double e = u / r2;
        a.v += u;
        a.size += std::abs(u);
        a.ex += dx * e;
        a.ey += dy * e;
    }
    return a;
}

namespace {

// The lines of one picture: each thread of the crew, the calling thread too,
// takes the next line nobody has started; the calling thread hands them on
// in order.
class InOrder final : public walk::Job {
public:
    InOrder(int n, const std::function<void(int, std::vector<Segment> &)> &trace)
        : n(n), trace(trace), segs(n), done(new bool[n]())
    {
    }

    // A helper's part.
    void work() override
    {
        while (traceNext()) {
        }
    }

    void emitAll(const std::function<void(int, const std::vector<Segment> &)> &emit)
    {
        for (int shown = 0; shown < n; shown++) {
            while (!isDone(shown)) {
                if (!traceNext()) {
                    // No line is left to claim, so another thread is tracing this one. The flag is
                    // read again under the lock, so a notification sent since isDone is not
                    // missed.
                    std::unique_lock<std::mutex> lk(m);
                    cv.wait(lk, [&] { return done[shown]; });
                }
            }
            emit(shown, segs[shown]);
            // The swap frees the segments' memory at once, which clear would keep.
            std::vector<Segment>().swap(segs[shown]);
        }
    }

private:
    bool traceNext()
    {
        const int i = next.fetch_add(1);
        if (i >= n)
            return false;
        // Runs without the lock: only the thread that claimed i touches segs[i] until done[i] is
        // set.
        trace(i, segs[i]);
        {
            std::lock_guard<std::mutex> lk(m);
            done[i] = true;
        }
        cv.notify_all();
        return true;
    }

    bool isDone(int i)
    {
        std::lock_guard<std::mutex> lk(m);
        return done[i];
    }

    const int n;
    const std::function<void(int, std::vector<Segment> &)> &trace;
    std::vector<std::vector<Segment>> segs;
    std::unique_ptr<bool[]> done;
    std::atomic<int> next{0};
    std::mutex m;
    std::condition_variable cv;
};

} // namespace

void tracedInOrder(int n, const std::function<void(int, std::vector<Segment> &)> &trace,
                   const std::function<void(int, const std::vector<Segment> &)> &emit)
{
    if (n <= 0)
        return;
    // The calling thread traces too, hence one less: 3 lines on 8 processors take 2 helpers.
    const int helpers = std::min(walk::processors(), n) - 1;
    walk::LentCrew crew(helpers);
    InOrder lines(n, trace);
    struct Mine final : walk::Job {
        InOrder &lines;
        const std::function<void(int, const std::vector<Segment> &)> &emit;
        Mine(InOrder &lines, const std::function<void(int, const std::vector<Segment> &)> &emit)
            : lines(lines), emit(emit)
        {
        }
        void work() override { lines.emitAll(emit); }
    } mine(lines, emit);
    crew->run(lines, mine, helpers);
}

} // namespace picture
