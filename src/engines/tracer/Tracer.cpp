#include "tracer/Tracer.h"

#include "Cpu.h"

#include "tracer/Choice.h"
#include "tracer/Pipeline.h"
#include "tracer/PlainWalk.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

// Every walk here gives the segments of the plain walk (PlainWalk.cpp) to the
// last bit; they differ only in how fast they get there.

bool lanesAvailable(Lanes lanes)
{
    switch (lanes) {
    case Lanes::eight:
        return CPU_HAS("avx512f");
    case Lanes::four:
        return CPU_HAS("avx");
    default:
        return true;
    }
}

bool kernelAvailable(Lanes lanes, Arith arith)
{
    for (const walk::Kernel *k : walk::availableKernels()) {
        if ((lanes == Lanes::best || k->lanes == lanes) &&
            (arith == Arith::best || k->arith == arith))
            return true;
    }
    return false;
}

const char *traceKernel()
{
    if (walk::plainWalkAsked())
        return "plain";
    static std::string name;
    static std::once_flag once;
    std::call_once(once, [] { name = walk::describe(walk::plan({})); });
    return name.c_str();
}

KernelsMeasured measureKernels() { return walk::measureAgain(); }

// The vector walks take up to Charges::most charges, far more than a scene has.
static bool plainly(const TraceScene &sc)
{
    return walk::plainWalkAsked() || sc.n > walk::Charges::most;
}

void traceLine(const TraceScene &sc, int k, SegmentSink &sink, TraceOptions opt)
{
    if (plainly(sc))
        return plainTraceLine(sc, k, sink);
    walk::walkOne(sc, walk::plan(opt).walks[0], k, sink);
}

void startTracingThreads()
{
    // The first helper learns the kernel choice while the caller goes on: from
    // the cache, or, on a machine's first run, by measuring.
    walk::hireAhead(walk::processors() - 1, [] { walk::plan({}); });
}

void traceLines(const TraceScene &sc, SegmentSink &sink, TraceOptions opt)
{
    std::vector<int> lines;
    for (int k = 0; k < sc.n; k++) {
        if (sc.c[k].q != 0)
            lines.push_back(k);
    }
    if (plainly(sc)) {
        for (int s : lines) {
            sink.line(s);
            plainTraceLine(sc, s, sink);
        }
        return;
    }
    // Starting a thread costs about as much as some thousands of visits of a
    // charge: a small build is over sooner on the calling thread alone.
    const double visits =
        double(lines.size()) * sc.n * std::min(sc.lmax / sc.dl, double(scene::maxSteps));
    int threads = opt.threads > 0 ? opt.threads : walk::processors();
    if (opt.threads == 0 && visits < 200000)
        threads = 1;
    threads = std::clamp(threads, 1, std::max(int(lines.size()), 1));
    walk::LentCrew crew(threads - 1);
    const walk::Plan p = walk::plan(opt);
    walk::walkLines(sc, p.walks, p.widest, lines, *crew, threads - 1, sink);
}
