#pragma once

#include <algorithm>
#include <cmath>

// How a segment in device pixels is cut to the raster, for every way of
// drawing it.
namespace linecut {

// Cuts the segment a-b down to the box [0, w] x [0, h] (Liang-Barsky); false
// when nothing of it lies inside.
inline bool clip(double &ax, double &ay, double &bx, double &by, double w, double h)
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
inline bool cutToArea(double &ax, double &ay, double &bx, double &by, double w, double h)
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

// Both ends a pixel or more past the same edge, the segment at most 2^20
// pixels long across it: nothing of it lies inside, and the cut, whose
// roundings are far smaller than that margin, finds nothing either. Lines
// that leave the area go on past it for thousands of segments.
inline bool whollyPast(double ax, double ay, double bx, double by, double w, double h)
{
    const auto past = [](double a, double b, double size) {
        return std::abs(b - a) <= 0x1p20 &&
               ((a <= -1 && b <= -1) || (a >= size + 1 && b >= size + 1));
    };
    return past(ax, bx, w) || past(ay, by, h);
}

} // namespace linecut
