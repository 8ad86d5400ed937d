#include "picture/FieldLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "Scene.h"
#include "picture/Potential.h"

namespace {

using picture::Potential;
using picture::Segment;

// The most a segment may turn from the field at either end: two degrees.
const double sinTurn = std::sin(2 * std::numbers::pi / 180);
// A step that still fails at this length (twips) has met a point where the
// field vanishes or turns round: the line ends there.
constexpr double shortest = 1e-3;

struct Dir {
    double x, y;
};

class FieldLine {
public:
    FieldLine(const Potential &pot, const TraceScene &sc, double sign, std::vector<Segment> &out)
        : pot(pot), sc(sc), sign(sign), out(out)
    {
    }

    void trace(double sx, double sy)
    {
        x = sx, y = sy;
        if (end(x, y, x, y) < 1 || !along(x, y, d))
            return;
        double h = sc.dl;
        double l = 0;
        // As for the true equipotentials: a line needing sixteen times the
        // default walk's count of steps is stuck where the field vanishes.
        for (long n = 16 * long(sc.lmax / sc.dl) + 16; n > 0 && l < sc.lmax; n--) {
            const double step = std::min(h, sc.lmax - l);
            double nx, ny;
            Dir nd;
            const double got = stepFrom(step, nx, ny, nd);
            if (got == 0)
                return; // the field vanishes or turns round here
            const double t = end(x, y, nx, ny);
            if (t < 1) {
                draw(x + t * (nx - x), y + t * (ny - y));
                return;
            }
            draw(nx, ny);
            l += got;
            x = nx, y = ny, d = nd;
            h = std::min(sc.dl, 2 * got);
        }
    }

private:
    // The way the line runs at a point: with the field, or against it.
    bool along(double px, double py, Dir &u) const
    {
        const Potential::At a = pot.at(px, py);
        const double e = std::sqrt(a.ex * a.ex + a.ey * a.ey);
        u = {sign * a.ex / e, sign * a.ey / e};
        return e > 0 && std::isfinite(u.x) && std::isfinite(u.y);
    }

    // Within the allowed turn of direction u, and facing the same way.
    static bool parallel(Dir u, Dir v)
    {
        return u.x * v.x + u.y * v.y > 0 && std::abs(u.x * v.y - u.y * v.x) <= sinTurn;
    }

    // One step of at most h along the mean of the field's directions at its
    // two ends; its length, or 0 when no step is short enough.
    double stepFrom(double h, double &nx, double &ny, Dir &nd) const
    {
        for (; h > shortest; h /= 2) {
            Dir mid;
            if (!along(x + h * d.x, y + h * d.y, mid) || !parallel(d, mid))
                continue;
            const double ux = d.x + mid.x, uy = d.y + mid.y, u = std::sqrt(ux * ux + uy * uy);
            const Dir c{ux / u, uy / u};
            nx = x + h * c.x, ny = y + h * c.y;
            if (along(nx, ny, nd) && parallel(c, d) && parallel(c, nd))
                return h;
        }
        return 0;
    }

    // The fraction of the segment from a to b walked before it reaches the
    // circle of a charge of the other sign or leaves the client area; 1 when
    // it does neither.
    double end(double ax, double ay, double bx, double by) const
    {
        const double dx = bx - ax, dy = by - ay;
        double t = 1;
        for (int z = 0; z < pot.n; z++) {
            if (pot.q[z] * sign > 0)
                continue;
            // |a + t (b - a) - C| = R, the smaller root
            const double fx = ax - pot.x[z], fy = ay - pot.y[z];
            const double A = dx * dx + dy * dy, B = fx * dx + fy * dy;
            const double C = fx * fx + fy * fy - sc.R * sc.R;
            if (C <= 0)
                return 0;
            const double disc = B * B - A * C;
            if (B < 0 && disc >= 0)
                t = std::min(t, (C / (-B + std::sqrt(disc))));
        }
        const double w = scene::clientWidth, hgt = scene::clientHeight;
        if (ax < 0 || ax > w || ay < 0 || ay > hgt)
            return 0;
        if (bx < 0)
            t = std::min(t, ax / (ax - bx));
        if (bx > w)
            t = std::min(t, (w - ax) / (bx - ax));
        if (by < 0)
            t = std::min(t, ay / (ay - by));
        if (by > hgt)
            t = std::min(t, (hgt - ay) / (by - ay));
        return t;
    }

    void draw(double x2, double y2)
    {
        if (!scene::inStrip(y2, sc.H))
            out.push_back({x, y, x2, y2});
    }

    const Potential &pot;
    const TraceScene &sc;
    const double sign; // +1 along the field, -1 against it
    std::vector<Segment> &out;
    double x = 0, y = 0; // the current point
    Dir d{0, 0};         // the way the line runs there
};

struct Start {
    int slot;
    double x, y, sign;
};

std::vector<Start> starts(const TraceScene &sc)
{
    int total = 0;
    for (int s = 0; s < sc.n; s++)
        total += sc.c[s].q;
    const int from = total < 0 ? -1 : 1;
    std::vector<Start> all;
    for (int s = 0; s < sc.n; s++) {
        if (sc.c[s].q * from <= 0)
            continue;
        const int n = fieldLineCount(sc.c[s].q);
        for (int k = 0; k < n; k++) {
            const double fi = 2 * std::numbers::pi * k / n;
            all.push_back({s, sc.c[s].x + std::cos(fi) * sc.R, sc.c[s].y + std::sin(fi) * sc.R,
                           double(from)});
        }
    }
    return all;
}

} // namespace

int fieldLineCount(int q) { return std::max(1, int(std::lround(8.0 * std::abs(q) / 12))); }

void traceFieldLines(const TraceScene &sc, SegmentSink &sink)
{
    const Potential pot(sc);
    const std::vector<Start> all = starts(sc);
    picture::tracedInOrder(
        int(all.size()),
        [&](int i, std::vector<Segment> &segs) {
            FieldLine(pot, sc, all[i].sign, segs).trace(all[i].x, all[i].y);
        },
        [&](int i, const std::vector<Segment> &segs) {
            sink.line(all[i].slot);
            for (const Segment &s : segs)
                sink.segment(s.x1, s.y1, s.x2, s.y2);
        });
}
