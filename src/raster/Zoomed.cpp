#include "Raster.h"

#include <utility>

#include "LineCut.h"

// What a raster shown larger than laid out needs: everything drawn anew at
// the new resolution, and segments wider than one device pixel, so that they
// stay visible from afar.

void Raster::redraw(PixelSize size, double ratio)
{
    std::vector<std::pair<Segment, uint32_t>> kept;
    kept.reserve(chains.size());
    chains.forEach([&](const Segment &s, uint32_t c) { kept.emplace_back(s, c); });
    chains.clear();
    // A map is shaded anew over the background, with nothing scaled into the
    // strip it leaves.
    if (mapCharges)
        backdropImg = Image();
    resize(size, ratio);
    if (mapCharges) {
        const TraceScene sc = mapScene;
        backdropImg = Image(width(), height(), bg);
        paintMap(sc);
        recompose(whole());
    }
    for (const auto &[s, c] : kept)
        line(s.x1, s.y1, s.x2, s.y2, c);
    // The labels over the lines, drawn at the new resolution too.
    for (const Label &l : std::exchange(texts, {}))
        label(l);
    liftMarks();
}

void Raster::widePath(double x, double y, const double *p, int n, double H, uint32_t c)
{
    scene::eachDrawnSegment(x, y, p, n, H, [&](double x1, double y1, double x2, double y2) {
        wideLine(x1, y1, x2, y2, c);
    });
}

// The pixels a one-pixel segment sets, each grown to a square of lineW on a
// side around it.
void Raster::wideLine(double x1, double y1, double x2, double y2, uint32_t c)
{
    breakChain();
    double ax = x1 * k, ay = y1 * k, bx = x2 * k, by = y2 * k;
    const bool inside =
        ax >= 0 && ax < w && ay >= 0 && ay < h && bx >= 0 && bx < w && by >= 0 && by < h;
    if (!inside) {
        if (linecut::whollyPast(ax, ay, bx, by, w, h) || !linecut::cutToArea(ax, ay, bx, by, w, h))
            return;
        keep(ax / k, ay / k, bx / k, by / k, c);
    } else {
        keep(x1, y1, x2, y2, c);
    }
    const uint32_t v = pixelOf(c);
    const int right = int(w) - 1, bottom = int(h) - 1, back = (lineW - 1) / 2;
    const double dx = bx - ax, dy = by - ay;
    const int n = int(std::max(std::abs(dx), std::abs(dy))) + 1;
    const double sx = dx / n, sy = dy / n;
    const auto stamp = [&](int x, int y) {
        const int u0 = std::max(x - back, 0), u1 = std::min(x - back + lineW - 1, right);
        const int v0 = std::max(y - back, 0), v1 = std::min(y - back + lineW - 1, bottom);
        for (int j = v0; j <= v1; j++)
            std::fill(px + std::ptrdiff_t(j) * rowWords + u0,
                      px + std::ptrdiff_t(j) * rowWords + u1 + 1, v);
        touch(u0, v0, u1 + 1, v1 + 1);
    };
    for (int i = 0; i <= n; i++)
        stamp(std::min(int(ax + i * sx), right), std::min(int(ay + i * sy), bottom));
}
