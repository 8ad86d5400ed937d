#include "measure/Arrows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Scene.h"
#include "measure/Field.h"

namespace measure {

namespace {

// The grid points along one axis of the span from a to b, spacing apart and
// centred in it, at least half an arrow from either end.
std::vector<double> points(double a, double b)
{
    std::vector<double> p;
    const double room = b - a - arrowLength;
    if (!(room >= 0))
        return p;
    const int n = int(std::floor(room / arrowSpacing)) + 1;
    const double first = a + (b - a - (n - 1) * arrowSpacing) / 2;
    for (int k = 0; k < n; k++)
        p.push_back(first + k * arrowSpacing);
    return p;
}

// The arrow, half its length each way, keeps a pixel clear of every circle.
bool nearCircle(const TraceScene &sc, double x, double y)
{
    const double clear = sc.R + arrowLength / 2 + scene::twipsPerPixel;
    for (int z = 0; z < sc.n; z++) {
        const double dx = sc.c[z].x - x, dy = sc.c[z].y - y;
        if (dx * dx + dy * dy < clear * clear)
            return true;
    }
    return false;
}

uint32_t shade(double e, double lo, double hi)
{
    const double t = hi > lo ? (std::log(e) - lo) / (hi - lo) : 1;
    const auto g = uint32_t(std::lround(0xA0 * (1 - std::clamp(t, 0.0, 1.0))));
    return g | g << 8 | g << 16;
}

} // namespace

std::vector<Arrow> fieldArrows(const TraceScene &sc)
{
    const picture::Potential pot(sc);
    std::vector<Arrow> arrows;
    const double top = std::max(sc.H, 0.0) + scene::twipsPerPixel;
    for (double y : points(top, scene::clientHeight)) {
        for (double x : points(0, scene::clientWidth)) {
            const FieldValue f = fieldAt(pot, x, y);
            const double e = std::hypot(f.ex, f.ey);
            if (nearCircle(sc, x, y) || !(e > 0) || !std::isfinite(e))
                continue;
            arrows.push_back({x, y, f.ex / e, f.ey / e, e, 0});
        }
    }
    double lo = INFINITY, hi = -INFINITY;
    for (const Arrow &a : arrows)
        lo = std::min(lo, std::log(a.e)), hi = std::max(hi, std::log(a.e));
    for (Arrow &a : arrows)
        a.colour = shade(a.e, lo, hi);
    return arrows;
}

void arrowSegments(const Arrow &a, picture::Segment out[3])
{
    // The barbs are a quarter of the arrow long, 25 degrees off the shaft.
    const double h = arrowLength / 2, b = arrowLength / 4;
    const double c = std::cos(25 * std::numbers::pi / 180),
                 s = std::sin(25 * std::numbers::pi / 180);
    const double tx = a.x + a.ux * h, ty = a.y + a.uy * h;
    out[0] = {a.x - a.ux * h, a.y - a.uy * h, tx, ty};
    out[1] = {tx, ty, tx - b * (a.ux * c - a.uy * s), ty - b * (a.uy * c + a.ux * s)};
    out[2] = {tx, ty, tx - b * (a.ux * c + a.uy * s), ty - b * (a.uy * c - a.ux * s)};
}

} // namespace measure
