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
// g++ 12 takes the undefined vectors inside the AVX-512 intrinsics for
// uninitialised ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void add16(float *row, const float *xs, int w, float q, float xq, float dy2)
{
    const __m512 vq = _mm512_set1_ps(q), vx = _mm512_set1_ps(xq), vy = _mm512_set1_ps(dy2);
    int i = 0;
    for (; i + 16 <= w; i += 16) {
        const __m512 dx = _mm512_sub_ps(_mm512_loadu_ps(xs + i), vx);
        const __m512 r2 = _mm512_add_ps(_mm512_mul_ps(dx, dx), vy);
        const __m512 t = _mm512_div_ps(vq, _mm512_sqrt_ps(r2));
        _mm512_storeu_ps(row + i, _mm512_add_ps(_mm512_loadu_ps(row + i), t));
    }
    addPlain(row, xs, i, w, q, xq, dy2);
}

// The colours of a row of potentials, each picked from the table by the
// run its float's top bits fall in, as PotentialScale::colour picks it.
int paint16(uint32_t *out, const float *v, int w, const uint32_t *colours, uint32_t first,
            uint32_t runs)
{
    const __m512i magnitude = _mm512_set1_epi32(0x7FFFFFFF), inf = _mm512_set1_epi32(0x7F800000);
    const __m512i start = _mm512_set1_epi32(int(first) - 1), top = _mm512_set1_epi32(int(runs) - 1);
    const __m512i blue = _mm512_set1_epi32(int(runs)), zero = _mm512_setzero_si512();
    int i = 0;
    for (; i + 16 <= w; i += 16) {
        const __m512i bits = _mm512_castps_si512(_mm512_loadu_ps(v + i));
        const __m512i b = _mm512_and_si512(bits, magnitude);
        __m512i run = _mm512_sub_epi32(_mm512_srli_epi32(b, 15), start);
        run = _mm512_min_epi32(_mm512_max_epi32(run, zero), top);
        run = _mm512_mask_mov_epi32(run, _mm512_cmpgt_epi32_mask(b, inf), zero);
        run = _mm512_add_epi32(run, _mm512_and_si512(_mm512_srai_epi32(bits, 31), blue));
        _mm512_storeu_si512(out + i, _mm512_i32gather_epi32(run, colours, 4));
    }
    return i;
}
#pragma GCC diagnostic pop
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2")
int paint8(uint32_t *out, const float *v, int w, const uint32_t *colours, uint32_t first,
           uint32_t runs)
{
    const __m256i magnitude = _mm256_set1_epi32(0x7FFFFFFF), inf = _mm256_set1_epi32(0x7F800000);
    const __m256i start = _mm256_set1_epi32(int(first) - 1), top = _mm256_set1_epi32(int(runs) - 1);
    const __m256i blue = _mm256_set1_epi32(int(runs)), zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= w; i += 8) {
        const __m256i bits = _mm256_castps_si256(_mm256_loadu_ps(v + i));
        const __m256i b = _mm256_and_si256(bits, magnitude);
        __m256i run = _mm256_sub_epi32(_mm256_srli_epi32(b, 15), start);
        run = _mm256_min_epi32(_mm256_max_epi32(run, zero), top);
        run = _mm256_andnot_si256(_mm256_cmpgt_epi32(b, inf), run);
        run = _mm256_add_epi32(run, _mm256_and_si256(_mm256_srai_epi32(bits, 31), blue));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i),
                            _mm256_i32gather_epi32(reinterpret_cast<const int *>(colours), run, 4));
    }
    return i;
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

int paintNone(uint32_t *, const float *, int, const uint32_t *, uint32_t, uint32_t) { return 0; }

// The vectors for the sums and for the colours: 128, 256 or 512 bits wide, as
// Lanes names the vectors of two, four or eight doubles.
struct Kernels {
    void (*add)(float *, const float *, int, float, float, float);
    int (*paint)(uint32_t *, const float *, int, const uint32_t *, uint32_t, uint32_t);
};

Kernels kernels(Lanes lanes)
{
    if (lanes == Lanes::best || !lanesAvailable(lanes))
        lanes = lanesAvailable(Lanes::eight)  ? Lanes::eight
                : lanesAvailable(Lanes::four) ? Lanes::four
                                              : Lanes::two;
    const bool gather = __builtin_cpu_supports("avx2");
    switch (lanes) {
    case Lanes::eight:
        return {add16, paint16};
    case Lanes::four:
        return {add8, gather ? paint8 : paintNone};
    default:
        return {add4, paintNone};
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
        kernels(lanes).paint(out, v, w, colours.data(), first, uint32_t(depths.size()));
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
        addPlain(&v, xs, 0, 1, float(sc.c[s].q), float(sc.c[s].x), dy * dy);
    }
    return v;
}

void potentialMap(const TraceScene &sc, uint32_t *pixels, int width, int height,
                  std::ptrdiff_t stride, double twipsPerPixel, Lanes lanes)
{
    const PotentialScale scale(sc);
    const auto add = kernels(lanes).add;
    std::vector<float> xs(std::size_t(std::max(width, 0)));
    for (int i = 0; i < width; i++)
        xs[i] = float((i + 0.5) * twipsPerPixel);
    std::atomic<int> next{0};
    auto work = [&] {
        std::vector<float> v(xs.size());
        for (int j; (j = next.fetch_add(1)) < height;) {
            const double yc = (j + 0.5) * twipsPerPixel;
            if (scene::inStrip(yc, sc.H))
                continue;
            std::fill(v.begin(), v.end(), 0.0f);
            for (int s = 0; s < sc.n; s++) {
                if (sc.c[s].q == 0)
                    continue;
                const float dy = float(yc) - float(sc.c[s].y);
                add(v.data(), xs.data(), width, float(sc.c[s].q), float(sc.c[s].x), dy * dy);
            }
            scale.paint(pixels + j * stride, v.data(), width, lanes);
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
