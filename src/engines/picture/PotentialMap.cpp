#include "picture/PotentialMap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "Cpu.h"
#include "tracer/Crew.h"

#if ZARION_X86
#include "picture/MapRows.inc"
#else
#include "picture/MapRows.h"
#endif

void mapRows::addPlain(float *row, const float *xs, int from, int w, float q, float xq, float dy2)
{
    for (int i = from; i < w; i++) {
        const float dx = xs[i] - xq;
        row[i] = row[i] + q / std::sqrt(dx * dx + dy2);
    }
}

void mapRows::add4(float *row, const float *xs, int w, float q, float xq, float dy2)
{
#if ZARION_X86
    addRow<__m128>(row, xs, w, q, xq, dy2);
#else
    addPlain(row, xs, 0, w, q, xq, dy2);
#endif
}

namespace {

int paintNone(uint32_t *, const float *, int, const uint32_t *, uint32_t, uint32_t) { return 0; }

// The vectors for the sums and for the colours: 128, 256 or 512 bits wide, as
// Lanes names the vectors of two, four or eight doubles.
struct RowKernels {
    mapRows::AddRow add;
    mapRows::PaintRow paint;
};

RowKernels rowKernels(Lanes lanes)
{
    if (lanes == Lanes::best || !lanesAvailable(lanes))
        lanes = lanesAvailable(Lanes::eight)  ? Lanes::eight
                : lanesAvailable(Lanes::four) ? Lanes::four
                                              : Lanes::two;
    switch (lanes) {
#if ZARION_X86
    case Lanes::eight:
        return {mapRows::add16, mapRows::paint16};
    case Lanes::four:
        return {mapRows::add8, CPU_HAS("avx2") ? mapRows::paint8 : paintNone};
#endif
    default:
        return {mapRows::add4, paintNone};
    }
}

// From the background grey at depth 0 to 0xFF in the hue's own channel and
// 0x40 in the other two at the deepest: one step of the other two channels
// for each step of depth, so that every depth has a colour of its own.
uint32_t shade(int depth, bool red)
{
    const int n = PotentialScale::steps;
    const uint32_t deep = 0xC0 + ((0xFF - 0xC0) * depth + n / 2) / n;
    const uint32_t pale = 0xC0 - (0xC0 - 0x40) * depth / n;
    return 0xFF000000 | (red ? deep << 16 | pale << 8 | pale : pale << 16 | pale << 8 | deep);
}

} // namespace

PotentialScale::PotentialScale(const TraceScene &sc)
{
    for (int s = 0; s < sc.n; s++)
        vs = std::max(vs, std::abs(double(sc.c[s].q)) / sc.R);
    v1 = vs / 256;
    if (!(vs > 0)) {
        depths.assign(1, 0);
        colours.assign(2, shade(0, true));
        return;
    }
    // |v| reaches step k at v1 (exp((k - 1/2) L / steps) - 1), L = log(1 + vs / v1);
    // each run of floats that share their top 17 bits takes the step of its
    // smallest, so the steps stay monotonic.
    const double L = std::log1p(vs / v1);
    double at[steps + 2];
    for (int k = 1; k <= steps; k++)
        at[k] = v1 * std::expm1((k - 0.5) * L / steps);
    at[steps + 1] = INFINITY;
    first = std::bit_cast<uint32_t>(float(at[1])) >> 15;
    const uint32_t last = std::bit_cast<uint32_t>(float(at[steps])) >> 15;
    // Runs below the first step, from it to the last, and above.
    depths.push_back(0);
    int k = 0;
    for (uint32_t b = first; b <= last + 1; b++) {
        const double v = std::bit_cast<float>(b << 15);
        while (at[k + 1] <= v)
            k++;
        depths.push_back(uint8_t(k));
    }
    // Each run's colour for either sign: the positive ones first.
    for (bool red : {true, false}) {
        for (uint8_t d : depths)
            colours.push_back(shade(d, red));
    }
}

int PotentialScale::depth(float v) const { return depths[run(v)]; }

uint32_t PotentialScale::colour(float v) const
{
    const uint32_t negative = std::bit_cast<uint32_t>(v) >> 31;
    return colours[depths.size() * negative + run(v)];
}

void PotentialScale::paint(uint32_t *out, const float *v, int w, Lanes lanes) const
{
    const int done =
        rowKernels(lanes).paint(out, v, w, colours.data(), first, uint32_t(depths.size()));
    for (int i = done; i < w; i++)
        out[i] = colour(v[i]);
}

float mapPotential(const TraceScene &sc, double x, double y)
{
    float v = 0;
    const float xs[1] = {float(x)};
    for (int s = 0; s < sc.n; s++) {
        if (sc.c[s].q == 0)
            continue;
        const float dy = float(y) - float(sc.c[s].y);
        mapRows::addPlain(&v, xs, 0, 1, float(sc.c[s].q), float(sc.c[s].x), dy * dy);
    }
    return v;
}

void potentialMap(const TraceScene &sc, uint32_t *pixels, int width, int height,
                  std::ptrdiff_t stride, double twipsPerPixel, Lanes lanes)
{
    const PotentialScale scale(sc);
    const auto add = rowKernels(lanes).add;
    std::vector<float> xs(std::size_t(std::max(width, 0)));
    for (int i = 0; i < width; i++)
        xs[i] = float((i + 0.5) * twipsPerPixel);
    // Each thread keeps its row of sums for the next picture.
    const auto row = [&](int j) {
        const double yc = (j + 0.5) * twipsPerPixel;
        if (scene::inStrip(yc, sc.H))
            return;
        thread_local std::vector<float> v;
        v.assign(xs.size(), 0.0f);
        for (int s = 0; s < sc.n; s++) {
            if (sc.c[s].q == 0)
                continue;
            const float dy = float(yc) - float(sc.c[s].y);
            add(v.data(), xs.data(), width, float(sc.c[s].q), float(sc.c[s].x), dy * dy);
        }
        scale.paint(pixels + j * stride, v.data(), width, lanes);
    };
    const int helpers = std::min(walk::processors(), std::max(height, 1)) - 1;
    walk::LentCrew crew(helpers);
    walk::shareOut(*crew, helpers, height, row);
}
