#include "picture/PotentialMap.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <thread>

// The map's sums are single precision, each pixel's terms added in slot
// order: every vector width below gives the same bits as the plain loop.

namespace {

// One charge's term added to a row of pixels whose centres lie at xs, all at
// the height whose distance from the charge squared is dy2.
void addPlain(float *row, const float *xs, int from, int w, float q, float xq, float dy2)
{
    for (int i = from; i < w; i++) {
        const float dx = xs[i] - xq;
        row[i] = row[i] + q / std::sqrt(dx * dx + dy2);
    }
}

#pragma GCC push_options
#pragma GCC target("avx512f")
// The masked square root: the plain one trips a false uninitialised warning
// in g++ 12.
void add16(float *row, const float *xs, int w, float q, float xq, float dy2)
{
    const __m512 vq = _mm512_set1_ps(q), vx = _mm512_set1_ps(xq), vy = _mm512_set1_ps(dy2);
    int i = 0;
    for (; i + 16 <= w; i += 16) {
        const __m512 dx = _mm512_sub_ps(_mm512_loadu_ps(xs + i), vx);
        const __m512 r2 = _mm512_add_ps(_mm512_mul_ps(dx, dx), vy);
        const __m512 t = _mm512_div_ps(vq, _mm512_maskz_sqrt_ps(__mmask16(0xFFFF), r2));
        _mm512_storeu_ps(row + i, _mm512_add_ps(_mm512_loadu_ps(row + i), t));
    }
    addPlain(row, xs, i, w, q, xq, dy2);
}
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx")
void add8(float *row, const float *xs, int w, float q, float xq, float dy2)
{
    const __m256 vq = _mm256_set1_ps(q), vx = _mm256_set1_ps(xq), vy = _mm256_set1_ps(dy2);
    int i = 0;
    for (; i + 8 <= w; i += 8) {
        const __m256 dx = _mm256_sub_ps(_mm256_loadu_ps(xs + i), vx);
        const __m256 r2 = _mm256_add_ps(_mm256_mul_ps(dx, dx), vy);
        const __m256 t = _mm256_div_ps(vq, _mm256_sqrt_ps(r2));
        _mm256_storeu_ps(row + i, _mm256_add_ps(_mm256_loadu_ps(row + i), t));
    }
    addPlain(row, xs, i, w, q, xq, dy2);
}
#pragma GCC pop_options

void add4(float *row, const float *xs, int w, float q, float xq, float dy2)
{
    const __m128 vq = _mm_set1_ps(q), vx = _mm_set1_ps(xq), vy = _mm_set1_ps(dy2);
    int i = 0;
    for (; i + 4 <= w; i += 4) {
        const __m128 dx = _mm_sub_ps(_mm_loadu_ps(xs + i), vx);
        const __m128 r2 = _mm_add_ps(_mm_mul_ps(dx, dx), vy);
        const __m128 t = _mm_div_ps(vq, _mm_sqrt_ps(r2));
        _mm_storeu_ps(row + i, _mm_add_ps(_mm_loadu_ps(row + i), t));
    }
    addPlain(row, xs, i, w, q, xq, dy2);
}

using AddRow = void (*)(float *, const float *, int, float, float, float);

AddRow widest()
{
    if (__builtin_cpu_supports("avx512f"))
        return add16;
    if (__builtin_cpu_supports("avx"))
        return add8;
    return add4;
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
    for (int s = 1; s <= sc.nq; s++)
        vs = std::max(vs, std::abs(double(sc.q[s])) / sc.R);
    v1 = vs / 256;
    for (int k = 0; k <= steps; k++) {
        reds[k] = shade(k, true);
        blues[k] = shade(k, false);
    }
    if (!(vs > 0))
        return;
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
    int k = 0;
    for (uint32_t b = first; b <= last + 1; b++) {
        const double v = std::bit_cast<float>(b << 15);
        while (at[k + 1] <= v)
            k++;
        depths.push_back(uint8_t(k));
    }
}

int PotentialScale::depth(float v) const
{
    const uint32_t b = (std::bit_cast<uint32_t>(v) & 0x7FFFFFFF) >> 15;
    if (depths.empty() || b < first || v != v)
        return 0;
    return depths[std::min<std::size_t>(b - first, depths.size() - 1)];
}

uint32_t PotentialScale::colour(float v) const { return v > 0 ? reds[depth(v)] : blues[depth(v)]; }

float mapPotential(const TraceScene &sc, double x, double y)
{
    float v = 0;
    const float xs[1] = {float(x)};
    for (int s = 1; s <= sc.nq; s++) {
        if (sc.q[s] == 0)
            continue;
        const float dy = float(y) - float(sc.yq[s]);
        addPlain(&v, xs, 0, 1, float(sc.q[s]), float(sc.xq[s]), dy * dy);
    }
    return v;
}

void potentialMap(const TraceScene &sc, uint32_t *pixels, int width, int height,
                  std::ptrdiff_t stride, double twipsPerPixel)
{
    const PotentialScale scale(sc);
    const AddRow add = widest();
    std::vector<float> xs(std::size_t(std::max(width, 0)));
    for (int i = 0; i < width; i++)
        xs[i] = float((i + 0.5) * twipsPerPixel);
    std::atomic<int> next{0};
    auto work = [&] {
        std::vector<float> v(xs.size());
        for (int j; (j = next.fetch_add(1)) < height;) {
            const double yc = (j + 0.5) * twipsPerPixel;
            if (yc <= sc.H)
                continue;
            std::fill(v.begin(), v.end(), 0.0f);
            for (int s = 1; s <= sc.nq; s++) {
                if (sc.q[s] == 0)
                    continue;
                const float dy = float(yc) - float(sc.yq[s]);
                add(v.data(), xs.data(), width, float(sc.q[s]), float(sc.xq[s]), dy * dy);
            }
            uint32_t *row = pixels + j * stride;
            for (int i = 0; i < width; i++)
                row[i] = scale.colour(v[i]);
        }
    };
    std::vector<std::thread> crew;
    const int threads = std::min(int(std::thread::hardware_concurrency()), std::max(height, 1));
    for (int t = 1; t < threads; t++) {
        try {
            crew.emplace_back(work);
        } catch (const std::system_error &) {
            break;
        }
    }
    work();
    for (std::thread &t : crew)
        t.join();
}
