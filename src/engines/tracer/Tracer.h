#pragma once

#include <cstdint>
#include <string>

#include "Scene.h"

// A line of charge k is the walk of constant potential through the summed
// field of all charges, E = sum of q(z) (P - C(z)) / |P - C(z)|^3. It starts
// 1.2 R to the right of the charge's centre and takes steps of dl at right
// angles to E, turned clockwise on the screen (y grows downwards). Before each
// step it ends if its point lies within R + dl of another charge's centre; it
// ends after lmax / dl steps, or where the step has no direction (on a centre,
// or where the fields cancel exactly). A step whose end lies in the strip
// (y <= H) is walked but not drawn. PlainWalk.cpp writes this out in plain
// scalar code; every faster walk gives the same segments to the last bit.

// What a line is traced through: a view of a scene's charges (the line of
// charge k starts at c[k]) and the fixed quantities of the walk.
struct TraceScene {
    const Charge *c;
    int n;
    double R;
    double dl;
    int32_t lmax;
    double H; // height of the strip of controls: no segment ends inside it
};

// The view of a scene with the program's R and dl.
inline TraceScene traceView(const Scene &s, int32_t lmax, double H = scene::stripHeight)
{
    return {s.charges.data(), int(s.charges.size()), scene::R, scene::dl, lmax, H};
}

// Receives the drawn segments, in drawing order.
class SegmentSink {
public:
    virtual ~SegmentSink() = default;
    // From traceLines: the segments that follow belong to the line of charge k.
    virtual void line(int k) { (void)k; }
    virtual void segment(double x1, double y1, double x2, double y2) = 0;
    // From traceLines: the line goes on from (x, y) through the n points of
    // p, x and y after each other: a segment to each point, but for those
    // ending in the strip (y <= H). A sink that has no use for the segments
    // one by one can take them faster here.
    virtual void path(double x, double y, const double *p, int n, double H)
    {
        for (int k = 0; k < n; k++) {
            const double x2 = p[2 * k], y2 = p[2 * k + 1];
            if (!scene::inStrip(y2, H))
                segment(x, y, x2, y2);
            x = x2;
            y = y2;
        }
    }
};

// How many doubles the field sum works on at once.
enum class Lanes { best, two, four, eight };
bool lanesAvailable(Lanes lanes);

// Where the quotients and square roots of the field sum are worked out:
//   divider      all on the divider;
//   root         the square root on the multipliers by a correctly rounded
//                method, the divisions on the divider;
//   rootCharge   the square root and q / r^2 on the multipliers;
//   multipliers  all of them on the multipliers.
// ZARION_KERNEL spells them with the lanes before them: 8-divider, 4-root,
// 8-root-charge, 8-multipliers.
enum class Arith { best, divider, root, rootCharge, multipliers };

// Every choice gives the same segments to the last bit; best is what ran
// fastest here when first measured (see traceKernel).
struct TraceOptions {
    Lanes lanes = Lanes::best;
    // Threads tracing lines at once, the caller's included. 0: one per core,
    // and only when the build is big enough to gain from it.
    int threads = 0;
    Arith arith = Arith::best;
    // Lines walked at once by a thread: as many as there are lanes (a line a
    // lane), or 4 (sharing the lanes), or 2 or 1 (each line with the lanes to
    // itself in turn). The lines start with this many, or with one a lane
    // where it is 0, and go on with fewer as a thread's lines run out.
    int group = 0;
};
bool kernelAvailable(Lanes lanes, Arith arith);

// What best stands for, kept in the user's cache or measured on first use,
// or "plain" where ZARION_KERNEL=plain makes every walk the plain one.
const char *traceKernel();

// Measures which kernels are fastest here again, whatever the cache holds,
// and keeps the choice in the cache for the processes that follow: for when
// the choice kept was made in a noisy moment.
struct KernelsMeasured {
    std::string choice; // as traceKernel names it
    std::string path;   // the cache's file; empty where no cache folder is known
    bool kept;          // whether the choice was written there
};
KernelsMeasured measureKernels();

// Walks the equipotential line of charge k on the calling thread and hands
// every drawn segment to the sink. Touches nothing but the sink.
void traceLine(const TraceScene &sc, int k, SegmentSink &sink, TraceOptions opt = {});

// Starts the threads a large build will walk lines on, now: a new thread can
// take milliseconds to first run, and the caller may have other things to do
// meanwhile. They wait for the build, and stay for later ones. The first of
// them also learns the kernel choice, from the cache or by measuring.
void startTracingThreads();

// The line of every non-zero charge, in order: the lines are traced on
// several threads, but the sink is called on the calling thread alone, line
// after line, exactly as traceLine would call it for each in turn.
void traceLines(const TraceScene &sc, SegmentSink &sink, TraceOptions opt = {});
