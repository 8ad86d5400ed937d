#pragma once

#include <cstdint>
#include <random>

#include "Scene.h"
#include "tracer/Tracer.h"

// A scene the tests and the benchmarks trace, with a line length and a strip
// that need not be the window's.
struct TestScene {
    Scene scene;
    int32_t lmax = scene::lmaxUnit;
    double H = scene::stripHeight;

    TraceScene trace() const { return traceView(scene, lmax, H); }
    int n() const { return int(scene.charges.size()); }
    Charge &at(int k) { return scene.charges[k]; }
    const Charge &at(int k) const { return scene.charges[k]; }
    void add(double x, double y, int v) { scene.charges.push_back({x, y, int16_t(v)}); }
};

// n charges of +12 at one point, the middle of the client area: no line meets
// another charge, so every line runs its whole length.
inline TestScene together(int n, int32_t lmax)
{
    TestScene sc;
    sc.lmax = lmax;
    for (int i = 0; i < n; i++)
        sc.add(scene::clientWidth / 2, scene::clientHeight / 2, scene::addedValue);
    return sc;
}

// n charges at random places in the client area, below the strip, as the add
// commands would put them; of either sign, or of any value in the range.
inline TestScene scattered(int n, int32_t lmax, unsigned seed, bool anyValue = false)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> x(scene::R, scene::clientWidth - scene::R),
        y(scene::stripHeight + scene::R, scene::clientHeight - scene::R);
    std::uniform_int_distribution<int> value(scene::minValue, scene::maxValue);
    TestScene sc;
    sc.lmax = lmax;
    for (int i = 0; i < n; i++) {
        const double px = x(g);
        const double py = y(g);
        const int sign = g() % 2 ? scene::addedValue : -scene::addedValue;
        sc.add(px, py, anyValue ? value(g) : sign);
    }
    return sc;
}

// Counts the segments, and keeps the last one's end so that the tracing
// cannot be optimised away.
class Count : public SegmentSink {
public:
    long n = 0;
    double last = 0;
    void segment(double, double, double, double y2) override
    {
        n++;
        last = y2;
    }
    void path(double, double, const double *p, int k, double H) override
    {
        for (int i = 0; i < k; i++)
            n += !(p[2 * i + 1] <= H);
        if (k > 0)
            last = p[2 * k - 1];
    }
};
