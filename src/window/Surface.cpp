#include "window/Surface.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <emmintrin.h>

#include "window/Twips.h"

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

void Surface::forget() { chains.clear(); }

std::vector<Surface::Segment> Surface::segments() const
{
    std::vector<Segment> list;
    list.reserve(chains.size());
    chains.forEach([&](const Segment &s, uint32_t) { list.push_back(s); });
    return list;
}

std::vector<Surface::Run> Surface::runs() const
{
    std::vector<Run> list;
    std::size_t i = 0;
    chains.forEach([&](const Segment &, uint32_t c) {
        if (list.empty() || list.back().colour != c)
            list.push_back({i, c});
        i++;
    });
    return list;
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
