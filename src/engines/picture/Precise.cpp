#include "picture/Precise.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "picture/Potential.h"

namespace {

using picture::Potential;
using picture::Segment;

// The most a chord may stray from the curve it stands for: a fifteenth of a
// pixel at 96 dots per inch, where a pixel is 15 twips.
constexpr double stray = 1;
// A step that still fails at this length (twips) means the field vanishes or
// the curve folds back at this point: the line ends there.
constexpr double shortest = 1e-3;
constexpr double inf = std::numeric_limits<double>::infinity();

struct Dir {
    double x, y;
};

// The direction of the line at a point: the field turned by a right angle,
// clockwise on the screen, or the other way round where turn is -1.
bool tangent(const Potential::At &a, Dir &t, double turn)
{
    const double e = std::sqrt(a.ex * a.ex + a.ey * a.ey);
    t = {-a.ey / e * turn, a.ex / e * turn};
    return e > 0 && std::isfinite(t.x) && std::isfinite(t.y);
}

// Newton's method along the field: moves (x, y) onto V = v0 and leaves the
// potential and field there in a. Near its root V is off by a few roundings
// of its largest terms at most, so that is where it stops.
bool settle(const Potential &pot, double v0, double &x, double &y, Potential::At &a)
{
    constexpr double eps = std::numeric_limits<double>::epsilon();
    for (int k = 0; k < 12; k++) {
        a = pot.at(x, y);
        const double dv = v0 - a.v;
        const double e2 = a.ex * a.ex + a.ey * a.ey;
        if (!std::isfinite(dv) || !(e2 > 0) || !std::isfinite(e2))
            return false;
        if (std::abs(dv) <= 4 * eps * a.size || (k >= 4 && std::abs(dv) <= 64 * eps * a.size))
            return true;
        x -= dv * a.ex / e2;
        y -= dv * a.ey / e2;
    }
    return false;
}

// How far the chord from a to b can stray from a curve that leaves a along ta
// and reaches b along tb: the cubic with those ends and tangents, at angles a1
// and a2 to a chord of length c, strays c max(|a1|, |a2|) / 4 at most (c theta
// / 8 for an arc turning by theta). Infinite when the chord does not run the
// way the tangents do.
double strayOf(double ax, double ay, Dir ta, double bx, double by, Dir tb)
{
    const double cx = bx - ax, cy = by - ay;
    const double c = std::sqrt(cx * cx + cy * cy);
    const Dir u{cx / c, cy / c};
    if (!(c > 0) || ta.x * u.x + ta.y * u.y < 0.7 || u.x * tb.x + u.y * tb.y < 0.7)
        return inf;
    const double s1 = ta.x * u.y - ta.y * u.x, s2 = u.x * tb.y - u.y * tb.x;
    return c * std::max(std::abs(s1), std::abs(s2)) / 4;
}

class Line {
public:
    Line(const Potential &pot, const TraceScene &sc, const picture::Course &c,
         std::vector<Segment> &out)
        : pot(pot), sc(sc), k(c.own), turn(c.turn), lmax(c.lmax), box(c.box), out(out)
    {
        x0 = c.x, y0 = c.y, v0 = c.v;
    }

    // True when the line came back to its start.
    bool trace()
    {
        if (blocked(x0, y0))
            return false;
        // Settled on v0, a is already the potential where it settled.
        Potential::At a;
        if (!std::isnan(v0)) {
            if (!settle(pot, v0, x0, y0, a) || blocked(x0, y0))
                return false;
        } else {
            a = pot.at(x0, y0);
            v0 = a.v;
        }
        if (!std::isfinite(v0) || !tangent(a, t0, turn))
            return false;
        x = x0, y = y0, t = t0;
        // Short steps are few and brief; a line that takes sixteen times the
        // default walk's count of steps is stuck where the field all but
        // vanishes, and ends there.
        for (long n = 16 * long(lmax / sc.dl) + 16; n > 0 && step() && !blocked(x, y) && inside();
             n--) {
        }
        return closed;
    }

private:
    // Within the stop radius of another charge, of value 0 or not.
    bool blocked(double px, double py) const
    {
        const double stop = scene::stopRadiusSquared(sc.R, sc.dl);
        for (int p = 0; p < sc.n; p++) {
            const double ax = sc.c[p].x - px, ay = sc.c[p].y - py;
            if (p != k && ax * ax + ay * ay <= stop)
                return true;
        }
        return false;
    }

    bool inside() const { return x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1; }

    void draw(double x2, double y2)
    {
        if (!scene::inStrip(y2, sc.H))
            out.push_back({x, y, x2, y2});
    }

    // Once the line has left its start, the step that can reach the start
    // point ends there and closes the line. True when it did.
    bool closes(double &h)
    {
        const double dx = x0 - x, dy = y0 - y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (!away || d > h || t.x * dx + t.y * dy <= 0 || t.x * t0.x + t.y * t0.y < 0.7)
            return false;
        if (std::max(strayOf(x, y, t, x0, y0, t0), offCurve(x0, y0)) <= stray) {
            draw(x0, y0);
            closed = true;
            return true;
        }
        h = d / 2; // come nearer along the curve first
        return false;
    }

    // How far the middle of the chord to (bx, by) lies from the curve, to
    // first order.
    double offCurve(double bx, double by) const
    {
        const Potential::At m = pot.at((x + bx) / 2, (y + by) / 2);
        const double d = std::abs(m.v - v0) / std::sqrt(m.ex * m.ex + m.ey * m.ey);
        return std::isfinite(d) ? d : inf;
    }

    // One segment along the curve; false when the line ends.
    bool step()
    {
        double h = std::min(next, lmax - l);
        bool last = h >= lmax - l;
        if (closes(h))
            return false;
        last = last && h >= lmax - l;
        for (;;) {
            // The tangent turned by half the turn of the last step: on a
            // circle this is the chord's own direction.
            const double phi = bend * h / 2;
            const Dir d{t.x * std::cos(phi) - t.y * std::sin(phi),
                        t.x * std::sin(phi) + t.y * std::cos(phi)};
            const double px = x + h * d.x, py = y + h * d.y;
            double nx = px, ny = py, s = inf;
            Potential::At a;
            Dir tn;
            if (settle(pot, v0, nx, ny, a) && tangent(a, tn, turn) &&
                std::hypot(nx - px, ny - py) <= h / 2)
                s = std::max(strayOf(x, y, t, nx, ny, tn), offCurve(nx, ny));
            const double c = std::hypot(nx - x, ny - y);
            if (s <= stray && c <= sc.dl) {
                bend = std::atan2(t.x * tn.y - t.y * tn.x, t.x * tn.x + t.y * tn.y) / c;
                draw(nx, ny);
                l += c;
                x = nx, y = ny, t = tn;
                away = away || std::hypot(x - x0, y - y0) > 2 * sc.dl;
                // A chord's stray grows as its length squared.
                next = std::min(sc.dl, h * std::min(2.0, 0.9 * std::sqrt(stray / s)));
                return !last && l < lmax;
            }
            if (h <= shortest)
                return false;
            h = c > sc.dl && s <= stray ? h * 0.99 * sc.dl / c
                                        : h * std::clamp(0.9 * std::sqrt(stray / s), 0.1, 0.5);
            last = false;
        }
    }

    const Potential &pot;
    const TraceScene &sc;
    const int k;       // the charge whose line it is, never an obstacle; or -1
    const double turn; // 1: clockwise on the screen; -1: the other way
    const double lmax; // the line's length at most
    const picture::Box box;
    std::vector<Segment> &out;
    double x0 = 0, y0 = 0, v0 = 0; // the start point and its potential
    Dir t0{0, 0};
    double x = 0, y = 0; // the current point
    Dir t{0, 0};
    double l = 0;        // length so far
    double next = sc.dl; // the length the next step tries first
    double bend = 0;     // turn per twip over the last step
    bool away = false;   // the line has left its start point's neighbourhood
    bool closed = false;
};

} // namespace

bool picture::followLevel(const Potential &pot, const TraceScene &sc, const Course &c,
                          std::vector<Segment> &out)
{
    return Line(pot, sc, c, out).trace();
}

void tracePreciseLines(const TraceScene &sc, SegmentSink &sink)
{
    const Potential pot(sc);
    std::vector<int> lines;
    for (int s = 0; s < sc.n; s++) {
        if (sc.c[s].q != 0)
            lines.push_back(s);
    }
    picture::tracedInOrder(
        int(lines.size()),
        [&](int i, std::vector<Segment> &segs) {
            const int k = lines[i];
            const double fi = 0;
            picture::Course c;
            c.x = sc.c[k].x + std::cos(fi) * scene::startDistance(sc.R);
            c.y = sc.c[k].y + std::sin(fi) * scene::startDistance(sc.R);
            c.own = k;
            c.lmax = sc.lmax;
            followLevel(pot, sc, c, segs);
        },
        [&](int i, const std::vector<Segment> &segs) {
            sink.line(lines[i]);
            for (const Segment &s : segs)
                sink.segment(s.x1, s.y1, s.x2, s.y2);
        });
}
