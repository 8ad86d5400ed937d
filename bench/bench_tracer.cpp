#include <benchmark/benchmark.h>

#include "Scenes.h"
#include "tracer/PlainWalk.h"

namespace {

class Count : public SegmentSink {
public:
    long n = 0;
    double last = 0;
    void segment(double, double, double, double y2) override
    {
        n++;
        last = y2;
    }
};

void baseline(benchmark::State &state, const Scene &scene)
{
    const TraceScene sc = scene.trace();
    long segments = 0;
    for (auto _ : state) {
        Count c;
        for (int s = 1; s <= sc.nq; s++) {
            if (sc.q[s] != 0)
                plainTraceLine(sc, s, c);
        }
        benchmark::DoNotOptimize(c.last);
        segments = c.n;
    }
    state.counters["segments"] = double(segments);
}

void shipped(benchmark::State &state, const Scene &scene, TraceOptions opt)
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
}

const Scene worst = together(50, 512000);
const Scene spread = scattered(50, 512000, 7);

void BM_Worst_Baseline(benchmark::State &state) { baseline(state, worst); }
void BM_Worst_Shipped(benchmark::State &state) { shipped(state, worst, {}); }
void BM_Scattered_Baseline(benchmark::State &state) { baseline(state, spread); }
void BM_Scattered_Shipped(benchmark::State &state) { shipped(state, spread, {}); }

// Where the speed comes from: each width on one thread, then the threads.
void BM_Worst_OneThread(benchmark::State &state)
{
    const Lanes lanes[] = {Lanes::two, Lanes::four, Lanes::eight};
    const Lanes l = lanes[state.range(0)];
    if (!lanesAvailable(l)) {
        state.SkipWithError("this processor lacks the width");
        return;
    }
    shipped(state, worst, {l, 1});
}

// The cost as the charges and the line length grow.
void BM_Growth_Baseline(benchmark::State &state)
{
    baseline(state, together(int(state.range(0)), int32_t(state.range(1))));
}
void BM_Growth_Shipped(benchmark::State &state)
{
    shipped(state, together(int(state.range(0)), int32_t(state.range(1))), {});
}

void growth(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"charges", "lmax"});
    for (int n : {1, 10, 50})
        for (int lmax : {2000, 32000, 512000})
            b->Args({n, lmax});
}

} // namespace

BENCHMARK(BM_Worst_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Worst_Shipped)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Scattered_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Scattered_Shipped)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Worst_OneThread)
    ->ArgName("lanes2_4_8")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_Growth_Baseline)
    ->Apply(growth)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.2);
BENCHMARK(BM_Growth_Shipped)
    ->Apply(growth)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.2);

BENCHMARK_MAIN();
