#include "window/Surface.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace {

// Cuts the segment a-b down to the box [0, w] x [0, h] (Liang-Barsky); false
// when nothing of it lies inside.
bool clip(double &ax, double &ay, double &bx, double &by, double w, double h)
{
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax, w - ax, ay, h - ay};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
    }
    const double x0 = ax, y0 = ay;
    ax = x0 + t0 * dx;
    ay = y0 + t0 * dy;
    bx = x0 + t1 * dx;
    by = y0 + t1 * dy;
    return true;
}

// The segment a-b cut to the box [0, w) x [0, h); false when nothing of it
// lies inside. So far out that the cut overflows, it could not be seen anyway.
bool cutToArea(double &ax, double &ay, double &bx, double &by, double w, double h)
{
    auto finite = [&] {
        return std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by);
    };
    if (!finite() || !clip(ax, ay, bx, by, w, h) || !finite())
        return false;
    // The cut ends may lie on the far edges, or a rounding past the near.
    const double right = std::nextafter(w, 0.0), bottom = std::nextafter(h, 0.0);
    ax = std::clamp(ax, 0.0, right);
    bx = std::clamp(bx, 0.0, right);
    ay = std::clamp(ay, 0.0, bottom);
    by = std::clamp(by, 0.0, bottom);
    return true;
}

} // namespace

void Surface::line(double x1, double y1, double x2, double y2, uint32_t c)
{
    // Nearly every segment of a build starts where the one before it ended,
    // lies inside the area and is about one pixel long. Its start pixel is
    // drawn and counted as changed already, and its start is kept already (a
    // start at -0 after an end at +0 is kept as +0: the picture shows no sign
    // of a zero): a million and a half segments draw only their middle and
    // their end, and keep only their end. Each point is a pair of doubles in
    // one register, so that the chain is stored and read back whole: a pair
    // stored as one and read back as two halves stalls the next call.
    const __m128d start = _mm_set_pd(y1, x1), end = _mm_set_pd(y2, x2);
    const __m128d a = chainDevice, b = _mm_mul_pd(end, twipScale);
    const __m128d reach = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(b, a));
    const __m128d chained =
        _mm_and_pd(_mm_cmpeq_pd(start, chainEnd), _mm_cmple_pd(reach, _mm_set1_pd(2)));
    const __m128d inside = _mm_and_pd(_mm_cmpge_pd(b, _mm_setzero_pd()), _mm_cmplt_pd(b, extent));
    if (_mm_movemask_pd(_mm_and_pd(chained, inside)) != 3 || c != chainColour || stale ||
        !chains.extend({float(x2), float(y2)})) {
        anyLine(x1, y1, x2, y2, c);
        return;
    }
    const QRgb v = chainPixel;
    const __m128i mid = _mm_cvttpd_epi32(_mm_mul_pd(_mm_add_pd(a, b), _mm_set1_pd(0.5)));
    const __m128i last = _mm_cvttpd_epi32(b);
    const int ix = _mm_cvtsi128_si32(last), iy = _mm_cvtsi128_si32(_mm_srli_si128(last, 4));
    px[_mm_cvtsi128_si32(_mm_srli_si128(mid, 4)) * stride + _mm_cvtsi128_si32(mid)] = v;
    px[iy * stride + ix] = v;
    // Tests, not min and max: the box seldom grows.
    if (ix < dx0)
        dx0 = ix;
    if (iy < dy0)
        dy0 = iy;
    if (ix >= dx1)
        dx1 = ix + 1;
    if (iy >= dy1)
        dy1 = iy + 1;
    chainEnd = end;
    chainDevice = b;
}

void Surface::anyLine(double x1, double y1, double x2, double y2, uint32_t c)
{
    breakChain();
    // A point in twips lies in the device pixel that covers it.
    double ax = x1 * k, ay = y1 * k, bx = x2 * k, by = y2 * k;
    const bool cut =
        !(ax >= 0 && ax < w && ay >= 0 && ay < h && bx >= 0 && bx < w && by >= 0 && by < h);
    if (cut) {
        // The rare segment that reaches past the area is cut to it first.
        if (!cutToArea(ax, ay, bx, by, w, h))
            return;
        keep(ax / k, ay / k, bx / k, by / k, c);
    } else {
        keep(x1, y1, x2, y2, c);
    }
    uint32_t *const to = pixels();
    // Straight into the raster, no painter: a build draws up to a million and
    // a half of these. Samples at most a pixel apart each way, ends included,
    // hit an unbroken chain of pixels; inside the area truncation is the floor.
    const QRgb v = rgb(c);
    const double dx = bx - ax, dy = by - ay;
    const double len = std::max(std::abs(dx), std::abs(dy));
    if (len <= 2) {
        // Nearly every segment of a build is about one pixel long: its two
        // ends and its middle are enough.
        const int ix0 = int(ax), iy0 = int(ay), ix1 = int(bx), iy1 = int(by);
        to[iy0 * stride + ix0] = v;
        to[int((ay + by) * 0.5) * stride + int((ax + bx) * 0.5)] = v;
        to[iy1 * stride + ix1] = v;
        touch(std::min(ix0, ix1), std::min(iy0, iy1), std::max(ix0, ix1) + 1,
              std::max(iy0, iy1) + 1);
        if (!cut) {
            chainEnd = _mm_set_pd(y2, x2);
            chainDevice = _mm_set_pd(by, bx);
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
        to[y * stride + x] = v;
    }
    const int ix0 = std::min(int(ax), right), iy0 = std::min(int(ay), bottom);
    const int ix1 = std::min(int(bx), right), iy1 = std::min(int(by), bottom);
    touch(std::min(ix0, ix1), std::min(iy0, iy1), std::max(ix0, ix1) + 1, std::max(iy0, iy1) + 1);
}
