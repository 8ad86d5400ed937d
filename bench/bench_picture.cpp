#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Scenes.h"
#include "picture/FieldLines.h"
#include "picture/PotentialMap.h"
#include "picture/Precise.h"

namespace {

// Fifty charges of +50 or -50 at random places, as the add commands would put
// them.
TestScene strong(int32_t lmax)
{
    std::mt19937 g(7);
    std::uniform_real_distribution<double> x(100, 7355), y(370, 5195);
    TestScene sc;
    sc.lmax = lmax;
    for (int i = 0; i < scene::maxCharges; i++) {
        const double px = x(g);
        sc.add(px, y(g), g() % 2 ? scene::maxValue : scene::minValue);
    }
    return sc;
}

const TestScene longest = strong(scene::lmaxTop);
const TestScene shortest = strong(scene::lmaxUnit);

// A scene of a lesson: four charges of different size and sign.
TestScene lesson()
{
    TestScene sc;
    sc.add(2000, 2000, 12);
    sc.add(4000, 3000, -6);
    sc.add(5500, 1800, 1);
    sc.add(3000, 4200, 30);
    return sc;
}
const TestScene few = lesson();

double seconds(auto &&what)
{
    const auto t0 = std::chrono::steady_clock::now();
    what();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each iteration times the default build and then the picture of the same
// scene, so both see the same machine; the time shown is the picture's, and
// "ratio" is its total over the default build's.
template <class Picture>
void againstDefault(benchmark::State &state, const TestScene &scene, Picture picture)
{
    const TraceScene sc = scene.trace();
    double plain = 0, ours = 0;
    long segments = 0, pictured = 0;
    for (auto _ : state) {
        Count c;
        plain += seconds([&] { traceLines(sc, c); });
        benchmark::DoNotOptimize(c.last);
        segments = c.n;
        const double t = seconds([&] { pictured = picture(sc); });
        ours += t;
        state.SetIterationTime(t);
    }
    state.counters["ratio"] = ours / plain;
    state.counters["default_ms"] = 1e3 * plain / double(state.iterations());
    state.counters["default_segments"] = double(segments);
    state.counters["segments_or_pixels"] = double(pictured);
}

long precise(const TraceScene &sc)
{
    Count c;
    tracePreciseLines(sc, c);
    benchmark::DoNotOptimize(c.last);
    return c.n;
}

long fieldLines(const TraceScene &sc)
{
    Count c;
    traceFieldLines(sc, c);
    benchmark::DoNotOptimize(c.last);
    return c.n;
}

// The client area at 96 dots per inch, 15 twips to the pixel.
constexpr double twipsPerPixel = 15;
constexpr int width = int(scene::clientWidth / twipsPerPixel);
constexpr int height = int(scene::clientHeight / twipsPerPixel);

long map(const TraceScene &sc)
{
    static std::vector<uint32_t> pixels(std::size_t(width) * height);
    potentialMap(sc, pixels.data(), width, height, width, twipsPerPixel);
    benchmark::DoNotOptimize(pixels.data());
    return long(pixels.size());
}

void BM_Precise_Lmax512000(benchmark::State &state) { againstDefault(state, longest, precise); }
void BM_FieldLines_Lmax512000(benchmark::State &state)
{
    againstDefault(state, longest, fieldLines);
}
void BM_Map_Lmax2000(benchmark::State &state) { againstDefault(state, shortest, map); }
// The map costs the same for each charge at any line length, the build grows
// with the square of the count: with few charges the map weighs more.
void BM_Map_FourCharges_Lmax2000(benchmark::State &state) { againstDefault(state, few, map); }

} // namespace

BENCHMARK(BM_Precise_Lmax512000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_FieldLines_Lmax512000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Map_Lmax2000)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(0.5);
BENCHMARK(BM_Map_FourCharges_Lmax2000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(0.5);

BENCHMARK_MAIN();
