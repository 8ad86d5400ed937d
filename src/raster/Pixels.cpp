#include "Pixels.h"

#include <cmath>

namespace {

// Along a row of the disc of d pixels across, t = 2i + 1 - d counts from its
// middle in half pixels, as a = 2 row + 1 - d does down the rows; the row's
// pixels are those with |t| at most the number returned, -1 for a row outside
// the box. The circle runs through the middles of the box's edge pixels and a
// third of a pixel beyond: wide enough that a disc meets each edge of its box
// along more than a pixel, narrow enough that a disc two pixels wider behind
// another on the same centre shows its fill round it, not only its outline.
// In half pixels that is t^2 + a^2 <= (d - 1 + 2/3)^2, in integers
// throughout, so the disc is symmetric each way and across its diagonals.
int halfSpan(int row, int d)
{
    if (row < 0 || row >= d)
        return -1;
    const long a = 2L * row + 1 - d;
    const long room = ((3L * d - 1) * (3L * d - 1) - 9 * a * a) / 9; // t^2 at most this
    long s = long(std::sqrt(double(room)));
    while (s * s > room)
        s--;
    while ((s + 1) * (s + 1) <= room)
        s++;
    // t has the parity of d - 1.
    return int(s - ((s ^ long(d - 1)) & 1));
}

void setSpan(uint32_t *row, int from, int to, const PixelRect &clip, uint32_t v)
{
    from = std::max(from, clip.x);
    to = std::min(to, clip.right());
    if (from < to)
        std::fill(row + from, row + to, v);
}

uint32_t mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d, double fx, double fy)
{
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const auto ch = [shift](uint32_t p) { return double(p >> shift & 0xFF); };
        const double top = ch(a) + (ch(b) - ch(a)) * fx;
        const double bottom = ch(c) + (ch(d) - ch(c)) * fx;
        out |= uint32_t(std::lround(top + (bottom - top) * fy)) << shift;
    }
    return out;
}

// Where each pixel of the target samples the source along one axis: the
// nearest source pixel at or before its centre, and how far on to the next.
struct Sample {
    int at, next;
    double frac;
};

std::vector<Sample> samples(int from, int to)
{
    std::vector<Sample> s(std::size_t(std::max(to, 0)));
    for (int i = 0; i < to; i++) {
        const double c = std::clamp((i + 0.5) * from / to - 0.5, 0.0, double(from - 1));
        const int at = int(c);
        s[std::size_t(i)] = {at, std::min(at + 1, from - 1), c - at};
    }
    return s;
}

} // namespace

void drawDisc(uint32_t *px, std::ptrdiff_t stride, const PixelRect &box, const PixelRect &clip,
              uint32_t fill, uint32_t outline)
{
    const int d = std::min(box.width, box.height);
    const PixelRect square{box.x + (box.width - d) / 2, box.y + (box.height - d) / 2, d, d};
    const PixelRect rows = square & clip;
    for (int y = rows.y; y < rows.bottom(); y++) {
        const int j = y - square.y;
        const int m = halfSpan(j, d);
        // Inside both neighbouring rows and a pixel in from the row's ends.
        const int inner = std::min({halfSpan(j - 1, d), halfSpan(j + 1, d), m - 2});
        uint32_t *row = px + std::ptrdiff_t(y) * stride;
        const auto from = [&](int t) { return square.x + (t + d - 1) / 2; };
        setSpan(row, from(-m), from(m) + 1, clip, outline);
        if (inner >= 0)
            setSpan(row, from(-inner), from(inner) + 1, clip, fill);
    }
}

Image scaled(const uint32_t *from, int width, int height, std::ptrdiff_t stride, int toWidth,
             int toHeight)
{
    Image out(toWidth, toHeight, 0xFF000000u);
    if (width <= 0 || height <= 0)
        return out;
    const std::vector<Sample> xs = samples(width, toWidth), ys = samples(height, toHeight);
    for (int y = 0; y < toHeight; y++) {
        const Sample &sy = ys[std::size_t(y)];
        const uint32_t *r0 = from + std::ptrdiff_t(sy.at) * stride;
        const uint32_t *r1 = from + std::ptrdiff_t(sy.next) * stride;
        uint32_t *to = out.row(y);
        for (int x = 0; x < toWidth; x++) {
            const Sample &sx = xs[std::size_t(x)];
            to[x] = mix(r0[sx.at], r0[sx.next], r1[sx.at], r1[sx.next], sx.frac, sy.frac);
        }
    }
    return out;
}
