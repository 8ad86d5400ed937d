#include "window/Surface.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <emmintrin.h>

#include "window/Twips.h"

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

} // namespace

Surface::Surface(QSize size, double ratio, uint32_t background, QRgb outline, const Circle &first)
    : bgColour(background), bg(rgb(background)), outline(outline)
{
    circles[1] = first;
    order.push_back(1);
    reshape(size, ratio);
}

void Surface::reshape(QSize size, double ratio)
{
    // The old picture, and beneath it what it shows without its segments.
    const QImage before = img;
    const double scale = ratio / dpr;
    if (!before.isNull())
        recompose(img.rect());
    const QImage beneath = img;

    area = size;
    img = QImage(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)),
                 QImage::Format_RGB32);
    dpr = ratio;
    k = devicePerTwip(ratio);
    w = img.width();
    h = img.height();
    twipScale = _mm_set1_pd(k);
    extent = _mm_set_pd(h, w);
    stride = img.bytesPerLine() / 4;
    stale = true;
    dx0 = dy0 = INT_MAX;
    dx1 = dy1 = INT_MIN;
    if (!backdropImg.isNull())
        backdropImg = fitted(std::move(backdropImg));
    recompose(img.rect());
    if (!before.isNull())
        carry(before, beneath, scale);
}

// Every pixel where the old picture differs from what lies beneath it is part
// of a segment; it covers the pixels of the new raster that its square does,
// at least one.
void Surface::carry(const QImage &before, const QImage &beneath, double scale)
{
    auto *to = reinterpret_cast<uint32_t *>(img.bits());
    stale = true;
    auto span = [scale](int i, int limit, int &from, int &to) {
        from = int(i * scale);
        to = std::min(std::max(from + 1, int((i + 1) * scale)), limit);
    };
    for (int y = 0; y < before.height(); y++) {
        const auto *old = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *under = reinterpret_cast<const QRgb *>(beneath.constScanLine(y));
        int y0, y1;
        span(y, img.height(), y0, y1);
        for (int x = 0; x < before.width(); x++) {
            if (old[x] == under[x])
                continue;
            int x0, x1;
            span(x, img.width(), x0, x1);
            for (int v = y0; v < y1; v++)
                for (int u = x0; u < x1; u++)
                    to[v * stride + u] = old[x];
        }
    }
}

void Surface::clear()
{
    backdropImg = QImage();
    forget();
    recompose(img.rect());
}

void Surface::setBackdrop(QImage image)
{
    backdropImg = fitted(std::move(image));
    forget();
    recompose(img.rect());
}

QImage Surface::fitted(QImage image) const
{
    if (image.size() != img.size())
        image = image.scaled(img.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_RGB32);
}

void Surface::forget()
{
    segs.clear();
    colourRuns.clear();
}

void Surface::line(double x1, double y1, double x2, double y2, uint32_t c)
{
    // Nearly every segment of a build starts where the one before it ended,
    // lies inside the area and is about one pixel long. Its start pixel is
    // already drawn and counted as changed: a million and a half segments
    // draw only their middle and their end. Each point is a pair of doubles
    // in one register, so that the chain is stored and read back whole: a
    // pair stored as one and read back as two halves stalls the next call.
    const __m128d start = _mm_set_pd(y1, x1), end = _mm_set_pd(y2, x2);
    const __m128d a = chainDevice, b = _mm_mul_pd(end, twipScale);
    const __m128d reach = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(b, a));
    const __m128d ok =
        _mm_and_pd(_mm_and_pd(_mm_cmpeq_pd(start, chainEnd), _mm_cmple_pd(reach, _mm_set1_pd(2))),
                   _mm_and_pd(_mm_cmpge_pd(b, _mm_setzero_pd()), _mm_cmplt_pd(b, extent)));
    if (_mm_movemask_pd(ok) != 3 || c != chainColour || stale) {
        anyLine(x1, y1, x2, y2, c);
        return;
    }
    // The chain's segments all went to the last run, of this colour.
    segs.push_back({float(x1), float(y1), float(x2), float(y2)});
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
        // The rare segment that reaches past the area is cut to it first. So
        // far out that the cut overflows, it could not be seen anyway.
        auto finite = [&] {
            return std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by);
        };
        if (!finite() || !clip(ax, ay, bx, by, w, h) || !finite())
            return;
        // The cut ends may lie on the far edges, or a rounding past the near.
        const double right = std::nextafter(w, 0.0), bottom = std::nextafter(h, 0.0);
        ax = std::clamp(ax, 0.0, right);
        bx = std::clamp(bx, 0.0, right);
        ay = std::clamp(ay, 0.0, bottom);
        by = std::clamp(by, 0.0, bottom);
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

void Surface::create(int n)
{
    circles[n] = circles[1];
    circles[n].exists = true;
    circles[n].visible = false;
    order.push_back(n);
    recompose(box(circles[n]));
}

void Surface::destroy(int n)
{
    const QRect before = box(circles[n]);
    circles[n] = Circle{};
    order.erase(std::find(order.begin(), order.end(), n));
    recompose(before);
}

void Surface::raise(int i)
{
    order.erase(std::find(order.begin(), order.end(), i));
    order.push_back(i);
    recompose(box(circles[i]));
}

QRect Surface::takeDirty()
{
    breakChain(); // the chain's start pixels are no longer counted
    if (dx0 >= dx1 || dy0 >= dy1)
        return {};
    const int x0 = int(std::floor(dx0 / dpr)), y0 = int(std::floor(dy0 / dpr));
    const int x1 = int(std::ceil(dx1 / dpr)), y1 = int(std::ceil(dy1 / dpr));
    dx0 = dy0 = INT_MAX;
    dx1 = dy1 = INT_MIN;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// The box's corner falls on the nearest pixel boundary and its size is rounded
// on its own, so that boxes of one size in twips are all one size on screen
// wherever they stand.
QRect Surface::box(const Circle &c) const
{
    const int x0 = int(std::lround(c.left * k)), y0 = int(std::lround(c.top * k));
    const int x1 = x0 + int(std::lround(c.width * k));
    const int y1 = y0 + int(std::lround(c.height * k));
    if (x1 <= x0 || y1 <= y0)
        return {};
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void Surface::recompose(QRect r)
{
    breakChain(); // its end pixel may be gone
    r &= img.rect();
    if (r.isEmpty())
        return;
    QPainter p(&img);
    p.setClipRect(r);
    if (backdropImg.isNull())
        p.fillRect(r, QColor(bg));
    else
        p.drawImage(r, backdropImg, r);
    p.setPen(QPen(QColor(outline), 0)); // cosmetic: one device pixel
    // The largest circle that fits the box, centred in it; an aliased
    // ellipse covers one pixel more than its rectangle each way.
    struct Disc {
        QRect rect;
        uint32_t fill;
    };
    Disc discs[scene::maxCharges];
    int n = 0;
    for (int i : order) {
        const Circle &c = circles[i];
        const QRect b = box(c);
        if (!c.visible || !b.intersects(r))
            continue;
        const int d = std::min(b.width(), b.height());
        const int x = b.x() + (b.width() - d) / 2, y = b.y() + (b.height() - d) / 2;
        discs[n++] = {QRect(x, y, d - 1, d - 1), c.fill};
    }
    for (int i = 0; i < n; i++) {
        // A disc drawn later in the same rectangle sets every pixel this one
        // would, opaque and with the same outline: charges stacked on one
        // point would otherwise cost an ellipse each, at every recolouring.
        bool hidden = false;
        for (int j = i + 1; j < n && !hidden; j++)
            hidden = discs[j].rect == discs[i].rect;
        if (hidden)
            continue;
        p.setBrush(QColor(rgb(discs[i].fill)));
        p.drawEllipse(discs[i].rect);
    }
    p.end();
    stale = true; // the painter may have given the raster new memory
    touch(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}
