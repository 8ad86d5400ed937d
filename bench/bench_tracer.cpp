#include <benchmark/benchmark.h>

#include <string>

#include "Scenes.h"
#include "tracer/PlainWalk.h"

// The shipped tracer against the plain walk on the largest builds: run with
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true and take
// the ratio of the medians of Plain and Shipped for each scene.

namespace {

void plain(benchmark::State &state, const TestScene &scene)
{
    const TraceScene sc = scene.trace();
    long segments = 0;
    for (auto _ : state) {
        Count c;
        for (int s = 0; s < sc.n; s++) {
            if (sc.c[s].q != 0)
                plainTraceLine(sc, s, c);
        }
        benchmark::DoNotOptimize(c.last);
        segments = c.n;
    }
    state.counters["segments"] = double(segments);
}

void shipped(benchmark::State &state, const TestScene &scene, TraceOptions opt)
{
    const TraceScene sc = scene.trace();
    long segments = 0;
    for (auto _ : state) {
        Count c;
        traceLines(sc, c, opt);
        benchmark::DoNotOptimize(c.last);
        segments = c.n;
    }
    state.counters["segments"] = double(segments);
    state.SetLabel(traceKernel());
}

// The worst case: every line runs its whole length through every charge.
const TestScene worst = together(scene::maxCharges, scene::lmaxTop);
// Charges of any value at random places. With this seed most lines end soon
// on another charge, and three lines of 32000 steps (one of them drawn for
// 21865, the rest of it in the strip) carry three quarters of the work: the
// build is as long as those three take on two threads.
const TestScene few = scattered(scene::maxCharges, scene::lmaxTop, 28, true);
// With this one, many lines of 20000 to 30000 segments.
const TestScene many = scattered(scene::maxCharges, scene::lmaxTop, 33, true);

struct Named {
    const char *name;
    const TestScene *scene;
};
const Named scenes[] = {{"Worst", &worst}, {"FewLong", &few}, {"ManyLong", &many}};

// Where the speed comes from: each kernel on one thread.
struct Way {
    const char *name;
    TraceOptions opt;
};
const Way ways[] = {
    {"8-divider", {Lanes::eight, 1, Arith::divider, 8}},
    {"8-root", {Lanes::eight, 1, Arith::root, 8}},
    {"8-root-charge", {Lanes::eight, 1, Arith::rootCharge, 8}},
    {"8-multipliers", {Lanes::eight, 1, Arith::multipliers, 8}},
    {"8-root-x4", {Lanes::eight, 1, Arith::root, 4}},
    {"8-root-x2", {Lanes::eight, 1, Arith::root, 2}},
    {"8-root-x1", {Lanes::eight, 1, Arith::root, 1}},
    {"8-divider-x2", {Lanes::eight, 1, Arith::divider, 2}},
    {"8-divider-x1", {Lanes::eight, 1, Arith::divider, 1}},
    {"4-divider", {Lanes::four, 1, Arith::divider, 4}},
    {"4-root", {Lanes::four, 1, Arith::root, 4}},
    {"2-divider", {Lanes::two, 1, Arith::divider, 2}},
};

// The page's one kernel on two threads, as its render worker builds where the
// page is cross-origin isolated on a machine of two processors: what
// bench/web/follow.mjs sets the WebAssembly build against.
const Way twoThreads = {"2-divider", {Lanes::two, 2, Arith::divider, 2}};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    for (const Named &s : scenes) {
        const std::string n = s.name;
        benchmark::RegisterBenchmark(("Plain/" + n).c_str(), plain, *s.scene)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
        benchmark::RegisterBenchmark(("Shipped/" + n).c_str(), shipped, *s.scene, TraceOptions{})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(10);
    }
    for (const Named &s : scenes) {
        for (const Way &w : ways) {
            if (!kernelAvailable(w.opt.lanes, w.opt.arith))
                continue;
            benchmark::RegisterBenchmark(
                ("OneThread/" + std::string(s.name) + "/" + w.name).c_str(), shipped, *s.scene,
                w.opt)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(3);
        }
    }
    for (const Named &s : scenes) {
        benchmark::RegisterBenchmark(
            ("TwoThreads/" + std::string(s.name) + "/" + twoThreads.name).c_str(), shipped,
            *s.scene, twoThreads.opt)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
