#include "Raster.h"

#include "PictureAnswer.h"

#include "picture/PotentialMap.h"

#include <algorithm>
#include <cstring>

namespace {

std::shared_ptr<uint32_t[]> fresh(std::size_t words)
{
    // Every pixel is set before it is read: no need to clear them first.
    return std::shared_ptr<uint32_t[]>(new uint32_t[std::max<std::size_t>(words, 1)]);
}

} // namespace

Raster::Raster(PixelSize size, double ratio, uint32_t background, uint32_t outline,
               const Circle &first)
    : bgColour(background), bg(pixelOf(background)), outline(outline)
{
    circles[1] = first;
    order.push_back(1);
    reshape(size, ratio);
}

void Raster::renew()
{
    const std::size_t words = std::size_t(rowWords) * std::size_t(height());
    std::shared_ptr<uint32_t[]> to = fresh(words);
    std::memcpy(to.get(), px, words * sizeof *px);
    buf = std::move(to);
    px = buf.get();
    breakChain();
}

void Raster::reshape(PixelSize size, double ratio)
{
    // The old picture, and beneath it what it shows without its segments.
    const int oldWidth = width(), oldHeight = height();
    const double scale = ratio / dpr;
    std::shared_ptr<uint32_t[]> before;
    if (buf) {
        before = buf;
        renew();
        recompose(whole());
    }
    const std::shared_ptr<uint32_t[]> beneath = buf;
    resize(size, ratio);
    if (before)
        carry(before.get(), beneath.get(), oldWidth, oldHeight, scale);
    // Text scaled a pixel at a time would lose its smoothness: the labels
    // are drawn anew over what was carried, at the new resolution.
    for (const Label &l : texts)
        labelPixels(l, whole());
}

void Raster::resize(PixelSize size, double ratio)
{
    area = size;
    dpr = ratio;
    k = ratio / scene::twipsPerPixel;
    w = std::ceil(size.width * ratio);
    h = std::ceil(size.height * ratio);
    rowWords = width();
    buf = fresh(std::size_t(width()) * std::size_t(height()));
    px = buf.get();
    breakChain();
    dx0 = dy0 = INT_MAX;
    dx1 = dy1 = INT_MIN;
    if (!backdropImg.empty() && (backdropImg.width != width() || backdropImg.height != height()))
        backdropImg = scaled(backdropImg.pixels.data(), backdropImg.width, backdropImg.height,
                             backdropImg.width, width(), height());
    recompose(whole());
}

// Every pixel where the old picture differs from what lies beneath it is part
// of a segment; it covers the pixels of the new raster that its square does,
// at least one. The old rows are as wide as the old raster.
void Raster::carry(const uint32_t *before, const uint32_t *beneath, int oldWidth, int oldHeight,
                   double scale)
{
    auto span = [scale](int i, int limit, int &from, int &to) {
        from = int(i * scale);
        to = std::min(std::max(from + 1, int((i + 1) * scale)), limit);
    };
    for (int y = 0; y < oldHeight; y++) {
        const uint32_t *old = before + std::ptrdiff_t(y) * oldWidth;
        const uint32_t *under = beneath + std::ptrdiff_t(y) * oldWidth;
        int y0, y1;
        span(y, height(), y0, y1);
        for (int x = 0; x < oldWidth; x++) {
            if (old[x] == under[x])
                continue;
            int x0, x1;
            span(x, width(), x0, x1);
            for (int v = y0; v < y1; v++)
                for (int u = x0; u < x1; u++)
                    px[v * rowWords + u] = old[x];
        }
    }
}

void Raster::clear()
{
    backdropImg = Image();
    mapCharges.reset();
    chains.clear();
    texts.clear();
    recompose(whole());
}

void Raster::setBackdrop(const uint32_t *from, int width, int height, std::ptrdiff_t stride)
{
    mapCharges.reset();
    if (width == this->width() && height == this->height()) {
        backdropImg = Image(width, height, 0);
        for (int y = 0; y < height; y++)
            std::memcpy(backdropImg.row(y), from + std::ptrdiff_t(y) * stride,
                        std::size_t(width) * sizeof *from);
    } else {
        backdropImg = scaled(from, width, height, stride, this->width(), this->height());
    }
    showBackdrop();
}

void Raster::showBackdrop()
{
    chains.clear();
    texts.clear();
    recompose(whole());
}

std::vector<Raster::Segment> Raster::segments() const
{
    std::vector<Segment> list;
    list.reserve(chains.size());
    chains.forEach([&](const Segment &s, uint32_t) { list.push_back(s); });
    return list;
}

std::vector<Raster::Run> Raster::runs() const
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

void Raster::create(int n)
{
    circles[n] = circles[1];
    circles[n].exists = true;
    circles[n].visible = false;
    order.push_back(n);
    recompose(box(circles[n]));
}

void Raster::destroy(int n)
{
    const PixelRect before = box(circles[n]);
    circles[n] = Circle{};
    order.erase(std::find(order.begin(), order.end(), n));
    recompose(before);
}

void Raster::raise(int i)
{
    order.erase(std::find(order.begin(), order.end(), i));
    order.push_back(i);
    recompose(box(circles[i]));
}

PictureAnswer Raster::takePicture()
{
    PictureAnswer p;
    p.size = area;
    p.ratio = dpr;
    p.pixels.assign(px, px + std::size_t(rowWords) * std::size_t(height()));
    p.kept = std::move(chains);
    chains = SegmentChains();
    p.labels = std::move(texts);
    p.backdrop = std::move(backdropImg);
    p.mapCharges = std::move(mapCharges);
    p.mapScene = mapScene;
    p.grid = gridOn;
    p.marks = marksNow;
    std::copy(std::begin(circles), std::end(circles), p.circles);
    p.order = order;
    return p;
}

bool Raster::show(PictureAnswer &&p)
{
    const std::size_t words = std::size_t(rowWords) * std::size_t(height());
    const bool backdropFits =
        p.backdrop.empty() || (p.backdrop.width == width() && p.backdrop.height == height() &&
                               p.backdrop.pixels.size() == words);
    if (p.size != area || p.ratio != dpr || p.pixels.size() != words || !backdropFits)
        return false;
    std::memcpy(px, p.pixels.data(), words * sizeof *px);
    std::swap(chains, p.kept);
    texts = std::move(p.labels);
    backdropImg = std::move(p.backdrop);
    mapCharges = std::move(p.mapCharges);
    if (mapCharges) {
        mapScene = p.mapScene;
        mapScene.c = mapCharges->data();
    }
    breakChain();
    touch(0, 0, width(), height());
    // The grid or the tools changed since the picture was asked for: shown as
    // they are now.
    if (p.grid != gridOn)
        recompose(whole());
    else
        recomposeChanged(p.marks, marksNow);
    // What the pixels show of a circle is its box, its fill and whether it
    // shows at all; a new stacking may change any overlap.
    const bool restacked = p.order != order;
    for (int i = 1; i <= scene::maxCharges; i++) {
        const Circle &a = p.circles[i], &b = circles[i];
        const bool seen = a.exists && a.visible, shown = b.exists && b.visible;
        if (restacked || seen != shown || (shown && (box(a) != box(b) || a.fill != b.fill))) {
            recompose(box(a));
            recompose(box(b));
        }
    }
    return true;
}

PixelRect Raster::takeDirty()
{
    breakChain(); // the chain's start pixels are no longer counted
    if (dx0 >= dx1 || dy0 >= dy1)
        return {};
    const int x0 = int(std::floor(dx0 / dpr)), y0 = int(std::floor(dy0 / dpr));
    const int x1 = int(std::ceil(dx1 / dpr)), y1 = int(std::ceil(dy1 / dpr));
    dx0 = dy0 = INT_MAX;
    dx1 = dy1 = INT_MIN;
    return {x0, y0, x1 - x0, y1 - y0};
}

// The box's corner falls on the nearest pixel boundary and its size is rounded
// on its own, so that boxes of one size in twips are all one size on screen
// wherever they stand.
PixelRect Raster::box(const Circle &c) const
{
    const int x0 = int(std::lround(c.left * k)), y0 = int(std::lround(c.top * k));
    const int x1 = x0 + int(std::lround(c.width * k));
    const int y1 = y0 + int(std::lround(c.height * k));
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void Raster::recompose(PixelRect r)
{
    breakChain(); // its end pixel may be gone
    r = r & whole();
    if (r.empty())
        return;
    for (int y = r.y; y < r.bottom(); y++) {
        uint32_t *to = px + std::ptrdiff_t(y) * rowWords + r.x;
        if (backdropImg.empty())
            std::fill_n(to, r.width, bg);
        else
            std::memcpy(to, backdropImg.row(y) + r.x, std::size_t(r.width) * sizeof *to);
    }
    if (gridOn)
        drawGrid(r);
    drawCircles(r);
    for (const Marks &m : marksNow)
        drawMarks(m, r);
    touch(r.x, r.y, r.right(), r.bottom());
}

void Raster::setMarks(std::vector<Marks> m)
{
    std::swap(m, marksNow);
    recomposeChanged(m, marksNow);
}

void Raster::liftMarks()
{
    for (const Marks &m : marksNow) {
        for (const Label &l : m.labels) {
            breakChain(); // pixels change
            labelPixels(l, whole());
        }
    }
}

void Raster::recomposeChanged(const std::vector<Marks> &before, const std::vector<Marks> &after)
{
    // Marks of one place and one look stay; a sensor moved is two boxes.
    const std::size_t n = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < n; i++) {
        const Marks *a = i < before.size() ? &before[i] : nullptr;
        const Marks *b = i < after.size() ? &after[i] : nullptr;
        if (a && b && *a == *b)
            continue;
        if (a)
            recompose(marksBox(*a));
        if (b)
            recompose(marksBox(*b));
    }
}

PixelRect Raster::marksBox(const Marks &m) const
{
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Label &l : m.labels) {
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x + labelling::width(l.text));
        y1 = std::max(y1, l.y + labelling::height);
    }
    for (const Marks::Line &l : m.lines) {
        x0 = std::min({x0, l.x1, l.x2});
        y0 = std::min({y0, l.y1, l.y2});
        x1 = std::max({x1, l.x1, l.x2});
        y1 = std::max({y1, l.y1, l.y2});
    }
    if (!(x0 <= x1 && y0 <= y1))
        return {};
    // A pixel and the line's width to spare all round.
    const int pad = lineW + 1;
    const int u0 = int(std::floor(x0 * k)) - pad, v0 = int(std::floor(y0 * k)) - pad;
    const int u1 = int(std::ceil(x1 * k)) + pad, v1 = int(std::ceil(y1 * k)) + pad;
    return PixelRect{u0, v0, u1 - u0, v1 - v0} & whole();
}

void Raster::stroke(double x1, double y1, double x2, double y2, uint32_t p, const PixelRect &r)
{
    const double ax = x1 * k, ay = y1 * k, bx = x2 * k, by = y2 * k;
    const int n = std::max(1, int(std::ceil(std::max(std::abs(bx - ax), std::abs(by - ay)))));
    const int w = std::max(1, lineW), back = (w - 1) / 2;
    for (int i = 0; i <= n; i++) {
        const int u = int(std::floor(ax + (bx - ax) * i / n)) - back;
        const int v = int(std::floor(ay + (by - ay) * i / n)) - back;
        const PixelRect dot = PixelRect{u, v, w, w} & r;
        for (int y = dot.y; y < dot.bottom(); y++)
            std::fill_n(px + std::ptrdiff_t(y) * rowWords + dot.x, dot.width, p);
    }
}

void Raster::drawMarks(const Marks &m, const PixelRect &r)
{
    const uint32_t p = pixelOf(m.colour);
    for (const Marks::Line &l : m.lines)
        stroke(l.x1, l.y1, l.x2, l.y2, p, r);
    for (const Label &l : m.labels)
        labelPixels(l, r);
}

void Raster::setGrid(bool on, double H)
{
    if (on == gridOn && H == gridH)
        return;
    gridOn = on;
    gridH = H;
    recompose(whole());
}

void Raster::drawGrid(const PixelRect &r)
{
    const uint32_t p = pixelOf(scene::gridColour);
    const auto fill = [&](int x0, int y0, int x1, int y1) {
        const PixelRect f = PixelRect{x0, y0, x1 - x0, y1 - y0} & r;
        for (int y = f.y; y < f.bottom(); y++)
            std::fill_n(px + std::ptrdiff_t(y) * rowWords + f.x, f.width, p);
    };
    // One device pixel wide at any scale, the upright lines from the pixel
    // below the strip's edge.
    const int top = int(std::lround(gridH * k)) + 1;
    eachGridLine(gridH, [&](double x1, double y1, double x2, double) {
        if (x1 == x2) {
            const int c = int(std::lround(x1 * k));
            fill(c, top, c + 1, height());
        } else {
            const int c = int(std::lround(y1 * k));
            fill(0, c, width(), c + 1);
        }
    });
    drawMarks(scaleBar(), r);
}

void Raster::drawCircles(const PixelRect &r)
{
    struct Disc {
        PixelRect box;
        uint32_t fill;
    };
    Disc discs[scene::maxCharges];
    int n = 0;
    for (int i : order) {
        const Circle &c = circles[i];
        const PixelRect b = box(c);
        if (!c.visible || !b.intersects(r))
            continue;
        // The largest circle that fits the box, centred in it.
        const int d = std::min(b.width, b.height);
        discs[n++] = {{b.x + (b.width - d) / 2, b.y + (b.height - d) / 2, d, d}, c.fill};
    }
    for (int i = 0; i < n; i++) {
        // A disc drawn later on the same square sets every pixel this one
        // would, opaque and with the same outline: charges stacked on one
        // point would otherwise cost a disc each, at every recolouring.
        bool hidden = false;
        for (int j = i + 1; j < n && !hidden; j++)
            hidden = discs[j].box == discs[i].box;
        if (!hidden)
            drawDisc(px, rowWords, discs[i].box, r, pixelOf(discs[i].fill), outline);
    }
}

void Raster::shadePotential(const TraceScene &sc)
{
    if (backdropImg.empty())
        backdropImg = Image(width(), height(), bg);
    paintMap(sc);
    showBackdrop();
}

void Raster::paintMap(const TraceScene &sc)
{
    const double twipsPerDevicePixel = scene::twipsPerPixel / ratio();
    // sc may be a view of the charges kept: copied before they are replaced.
    std::vector<Charge> charges(sc.c, sc.c + sc.n);
    mapCharges = std::move(charges);
    mapScene = sc;
    mapScene.c = mapCharges->data();
    potentialMap(mapScene, backdropImg.pixels.data(), backdropImg.width, backdropImg.height,
                 backdropImg.width, twipsPerDevicePixel);
}
