#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

#include "LineCut.h"

using linecut::cutToArea;
using linecut::whollyPast;

// The pair is stored whole, as continues() reads it.
void Raster::breakChain() { _mm_store_pd(chainEnd, _mm_set1_pd(NAN)); }

bool Raster::continues(const double *start, uint32_t c) const
{
    return c == chainColour &&
           _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(start), _mm_load_pd(chainEnd))) == 3;
}

void Raster::line(double x1, double y1, double x2, double y2, uint32_t c)
{
    if (lineW > 1)
        return wideLine(x1, y1, x2, y2, c);
    const double start[2] = {x1, y1}, end[2] = {x2, y2};
    if (!continues(start, c) || chain(end, 0, 1, -INFINITY) == 0)
        anyLine(x1, y1, x2, y2, c);
}

void Raster::path(double x, double y, const double *p, int n, double H, uint32_t c)
{
    if (lineW > 1)
        return widePath(x, y, p, n, H, c);
    const double first[2] = {x, y};
    for (int k = 0; k < n; k++) {
        const double *start = k ? p + 2 * k - 2 : first;
        if (continues(start, c)) {
            k = chain(p, k, n, H);
            if (k == n)
                return;
            start = k ? p + 2 * k - 2 : first;
        }
        // The segment that ended the chain, one in the strip, or one that
        // starts where none ended.
        if (!scene::inStrip(p[2 * k + 1], H))
            anyLine(start[0], start[1], p[2 * k], p[2 * k + 1], c);
    }
}

// Nearly every segment of a build starts where the one before it ended, lies
// inside the area and is about one pixel long. Its start pixel is drawn and
// counted as changed already, and its start is kept already (a start at -0
// after an end at +0 is kept as +0: the picture shows no sign of a zero): a
// million and a half segments draw only their middle and their end, and keep
// only their end. These are drawn here, from point k of p on, as anyLine()
// would draw each, up to the first that is not so or ends at y <= H; where
// that one is is returned. What changes with each segment is held in
// registers and stored once: the changed box, the end of the kept points, the
// chain's end. The chain's ends are pairs of doubles, stored and read back
// whole: a pair stored as one and read back as two halves stalls the reads.
int Raster::chain(const double *p, int k, int n, double H)
{
    const __m128d scale = _mm_set1_pd(this->k), size = _mm_set_pd(h, w), two = _mm_set1_pd(2),
                  half = _mm_set1_pd(0.5);
    __m128d a = _mm_load_pd(chainDevice);
    int x0 = dx0, y0 = dy0, x1 = dx1, y1 = dy1;
    uint32_t *const to = px;
    const std::ptrdiff_t rows = rowWords;
    const uint32_t v = chainPixel;
    SegmentChains::Point *kept = chains.spare(), *const room = chains.spareEnd();
    const int from = k;
    for (; k < n && kept != room; k++) {
        if (scene::inStrip(p[2 * k + 1], H))
            break;
        const __m128d b = _mm_mul_pd(_mm_loadu_pd(p + 2 * k), scale);
        const __m128d reach = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(b, a));
        const __m128d ok =
            _mm_and_pd(_mm_cmple_pd(reach, two),
                       _mm_and_pd(_mm_cmpge_pd(b, _mm_setzero_pd()), _mm_cmplt_pd(b, size)));
        if (_mm_movemask_pd(ok) != 3)
            break;
        *kept++ = {float(p[2 * k]), float(p[2 * k + 1])};
        const __m128i mid = _mm_cvttpd_epi32(_mm_mul_pd(_mm_add_pd(a, b), half));
        const __m128i last = _mm_cvttpd_epi32(b);
        const int ix = _mm_cvtsi128_si32(last), iy = _mm_cvtsi128_si32(_mm_srli_si128(last, 4));
        to[_mm_cvtsi128_si32(_mm_srli_si128(mid, 4)) * rows + _mm_cvtsi128_si32(mid)] = v;
        to[iy * rows + ix] = v;
        x0 = std::min(x0, ix);
        y0 = std::min(y0, iy);
        x1 = std::max(x1, ix + 1);
        y1 = std::max(y1, iy + 1);
        a = b;
    }
    chains.filled(kept);
    dx0 = x0, dy0 = y0, dx1 = x1, dy1 = y1;
    if (k > from) {
        _mm_store_pd(chainEnd, _mm_loadu_pd(p + 2 * k - 2));
        _mm_store_pd(chainDevice, a);
    }
    return k;
}

void Raster::anyLine(double x1, double y1, double x2, double y2, uint32_t c)
{
    breakChain();
    // A point in twips lies in the device pixel that covers it.
    double ax = x1 * k, ay = y1 * k, bx = x2 * k, by = y2 * k;
    const bool cut =
        !(ax >= 0 && ax < w && ay >= 0 && ay < h && bx >= 0 && bx < w && by >= 0 && by < h);
    if (cut) {
        // A segment that reaches past the area is cut to it first.
        if (whollyPast(ax, ay, bx, by, w, h) || !cutToArea(ax, ay, bx, by, w, h))
            return;
        keep(ax / k, ay / k, bx / k, by / k, c);
    } else {
        keep(x1, y1, x2, y2, c);
    }
    uint32_t *const to = px;
    // Straight into the raster, no painter: a build draws up to a million and
    // a half of these. Samples at most a pixel apart each way, ends included,
    // hit an unbroken chain of pixels; inside the area truncation is the floor.
    const uint32_t v = pixelOf(c);
    const double dx = bx - ax, dy = by - ay;
    const double len = std::max(std::abs(dx), std::abs(dy));
    if (len <= 2) {
        // Nearly every segment of a build is about one pixel long: its two
        // ends and its middle are enough.
        const int ix0 = int(ax), iy0 = int(ay), ix1 = int(bx), iy1 = int(by);
        to[iy0 * rowWords + ix0] = v;
        to[int((ay + by) * 0.5) * rowWords + int((ax + bx) * 0.5)] = v;
        to[iy1 * rowWords + ix1] = v;
        touch(std::min(ix0, ix1), std::min(iy0, iy1), std::max(ix0, ix1) + 1,
              std::max(iy0, iy1) + 1);
        if (!cut) {
            _mm_store_pd(chainEnd, _mm_set_pd(y2, x2));
            _mm_store_pd(chainDevice, _mm_set_pd(by, bx));
            chainColour = c;
            chainPixel = v;
        }
        return;
    }
    const int n = int(len) + 1;
    const double sx = dx / n, sy = dy / n;
    // Rounding may carry a sample past the last pixel.
    const int right = int(w) - 1, bottom = int(h) - 1;
    for (int i = 0; i <= n; i++) {
        const int x = std::min(int(ax + i * sx), right), y = std::min(int(ay + i * sy), bottom);
        to[y * rowWords + x] = v;
    }
    const int ix0 = std::min(int(ax), right), iy0 = std::min(int(ay), bottom);
    const int ix1 = std::min(int(bx), right), iy1 = std::min(int(by), bottom);
    touch(std::min(ix0, ix1), std::min(iy0, iy1), std::max(ix0, ix1) + 1, std::max(iy0, iy1) + 1);
}
