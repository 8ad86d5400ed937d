#include "measure/Family.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "measure/Field.h"
#include "measure/Level.h"
#include "measure/ValueText.h"

namespace measure {

namespace {

using picture::Segment;

// The potential sampled on a grid over the area below the strip, about this
// many twips apart: where a line of the family crosses between two nodes,
// it is followed from there, unless it already passed nearby.
constexpr double spacing = 60;

class Grid {
public:
    Grid(const picture::Potential &pot, const TraceScene &sc)
        : top(std::clamp(sc.H, 0.0, scene::clientHeight))
    {
        nx = int(std::lround(scene::clientWidth / spacing));
        ny = int(std::lround((scene::clientHeight - top) / spacing));
        if (ny < 1)
            return;
        gx = scene::clientWidth / nx;
        gy = (scene::clientHeight - top) / ny;
        v.resize(std::size_t(nx + 1) * std::size_t(ny + 1));
        for (int j = 0; j <= ny; j++) {
            for (int i = 0; i <= nx; i++)
                v[index(i, j)] = inCircle(sc, x(i), y(j)) ? NAN : pot.at(x(i), y(j)).v;
        }
    }

    static bool inCircle(const TraceScene &sc, double px, double py)
    {
        for (int z = 0; z < sc.n; z++) {
            const double dx = sc.c[z].x - px, dy = sc.c[z].y - py;
            if (dx * dx + dy * dy < sc.R * sc.R)
                return true;
        }
        return false;
    }

    double x(int i) const { return i * gx; }
    double y(int j) const { return top + j * gy; }
    std::size_t index(int i, int j) const { return std::size_t(j) * std::size_t(nx + 1) + i; }
    bool empty() const { return v.empty(); }

    double top, gx = 0, gy = 0;
    int nx = 0, ny = 0;    // cells across and down
    std::vector<double> v; // Potential's units; NaN inside a circle or without a value
};

// A line that runs close round a circle may pass between the grid's nodes:
// rays out of each circle find it. The potential along them is the same for
// every line of the family, so it is sampled once for all of them.
class Rays {
public:
    static constexpr int perCircle = 32;

    Rays(const picture::Potential &pot, const TraceScene &sc, const Grid &g)
    {
        for (int z = 0; z < sc.n; z++) {
            for (int k = 0; k < perCircle; k++) {
                const double a = k * 2 * std::numbers::pi / perCircle;
                const double ux = std::cos(a), uy = std::sin(a), cx = sc.c[z].x, cy = sc.c[z].y;
                add(pot, sc, g, cx + sc.R * ux, cy + sc.R * uy);
                for (double d = sc.R + sc.dl; d <= sc.R + 2 * spacing; d += sc.dl)
                    add(pot, sc, g, cx + d * ux, cy + d * uy);
                ends.push_back(samples.size());
            }
        }
    }

    // A point from the rim out, and its potential; NaN above the strip, off
    // the area or inside a circle.
    struct Sample {
        double x, y, u;
    };
    std::vector<Sample> samples;
    std::vector<std::size_t> ends; // where each ray's samples end, ray after ray

private:
    void add(const picture::Potential &pot, const TraceScene &sc, const Grid &g, double x, double y)
    {
        const bool off = x < 0 || x > scene::clientWidth || !(y > g.top) ||
                         y > scene::clientHeight || Grid::inCircle(sc, x, y);
        samples.push_back({x, y, off ? NAN : pot.at(x, y).v});
    }
};

// The pieces of one line of the family.
class Pieces {
public:
    Pieces(const picture::Potential &pot, const TraceScene &sc, const Grid &g, const Rays &r,
           double v)
        : pot(pot), sc(sc), g(g), r(r), v(v), covered(std::size_t(g.nx) * std::size_t(g.ny))
    {
        const double m = 2 * sc.dl;
        area = {-m, g.top - m, scene::clientWidth + m, scene::clientHeight + m};
    }

    std::vector<Segment> trace()
    {
        std::size_t from = 0;
        for (const std::size_t end : r.ends) {
            ray(from, end);
            from = end;
        }
        for (int j = 0; j <= g.ny; j++) {
            for (int i = 0; i <= g.nx; i++) {
                if (i < g.nx)
                    crossing(i, j, i + 1, j, {i, j - 1}, {i, j});
                if (j < g.ny)
                    crossing(i, j, i, j + 1, {i - 1, j}, {i, j});
            }
        }
        return std::move(segs);
    }

private:
    struct Cell {
        int i, j;
    };

    bool inGrid(Cell c) const { return c.i >= 0 && c.j >= 0 && c.i < g.nx && c.j < g.ny; }
    std::size_t at(Cell c) const { return std::size_t(c.j) * std::size_t(g.nx) + c.i; }

    // The cell of the point and those round it.
    void cover(double x, double y)
    {
        const double fi = std::floor(x / g.gx), fj = std::floor((y - g.top) / g.gy);
        if (!(std::abs(fi) < 1e6 && std::abs(fj) < 1e6))
            return;
        for (int dj = -1; dj <= 1; dj++) {
            for (int di = -1; di <= 1; di++) {
                const Cell c{int(fi) + di, int(fj) + dj};
                if (inGrid(c))
                    covered[at(c)] = true;
            }
        }
    }

    // Along the ray from the circle's rim out to two grid spacings, where
    // V - v changes sign between two samples.
    void ray(std::size_t from, std::size_t end)
    {
        for (std::size_t k = from + 1; k < end; k++) {
            const Rays::Sample &p = r.samples[k - 1], &q = r.samples[k];
            const double fp = p.u - v, fq = q.u - v;
            if (!std::isnan(fp) && !std::isnan(fq) && (fp < 0) != (fq < 0)) {
                const double t = fp / (fp - fq);
                follow(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y));
            }
        }
    }

    // The line from a point near it, unless it passed there already.
    void follow(double sx, double sy)
    {
        const double fi = std::floor(sx / g.gx), fj = std::floor((sy - g.top) / g.gy);
        const Cell c{int(std::min<double>(fi, g.nx - 1)), int(std::min<double>(fj, g.ny - 1))};
        if (inGrid(c) && covered[at(c)])
            return;
        const std::vector<Segment> piece = lineThrough(pot, sc, sx, sy, v, area);
        cover(sx, sy);
        for (const Segment &s : piece) {
            cover(s.x1, s.y1);
            cover(s.x2, s.y2);
        }
        segs.insert(segs.end(), piece.begin(), piece.end());
    }

    // The edge between two nodes, between cells a and b.
    void crossing(int i0, int j0, int i1, int j1, Cell a, Cell b)
    {
        const double fa = g.v[g.index(i0, j0)] - v, fb = g.v[g.index(i1, j1)] - v;
        if (std::isnan(fa) || std::isnan(fb) || (fa < 0) == (fb < 0))
            return;
        if ((inGrid(a) && covered[at(a)]) || (inGrid(b) && covered[at(b)]))
            return;
        const double t = fa / (fa - fb);
        follow(g.x(i0) + t * (g.x(i1) - g.x(i0)), g.y(j0) + t * (g.y(j1) - g.y(j0)));
    }

    const picture::Potential &pot;
    const TraceScene &sc;
    const Grid &g;
    const Rays &r;
    const double v;
    picture::Box area;
    std::vector<bool> covered;
    std::vector<Segment> segs;
};

// The range over the grid's nodes, whose potential it holds already, and the
// circles' rims.
Range seenOn(const Grid &g, const picture::Potential &pot, const TraceScene &sc)
{
    Range r{INFINITY, -INFINITY};
    auto within = [&](double x, double y) {
        return x >= 0 && x <= scene::clientWidth && y > sc.H && y <= scene::clientHeight;
    };
    auto add = [&](double units) {
        const double v = units * voltsPerUnit;
        if (std::isfinite(v))
            r.lo = std::min(r.lo, v), r.hi = std::max(r.hi, v);
    };
    auto see = [&](double x, double y) {
        if (within(x, y))
            add(pot.at(x, y).v);
    };
    for (int j = 0; j <= g.ny && !g.empty(); j++) {
        for (int i = 0; i <= g.nx; i++) {
            const double v = g.v[g.index(i, j)];
            if (!std::isnan(v) && within(g.x(i), g.y(j)))
                add(v);
        }
    }
    // The potential is steepest on the circles themselves.
    for (int z = 0; z < sc.n; z++) {
        for (int k = 0; k < 64; k++) {
            const double a = k * std::numbers::pi / 32;
            const double x = sc.c[z].x + sc.R * std::cos(a), y = sc.c[z].y + sc.R * std::sin(a);
            if (!Grid::inCircle(sc, x, y))
                see(x, y);
        }
    }
    return r;
}

double power(int n)
{
    double p = 1;
    for (int k = 0; k < std::abs(n); k++)
        p *= 10;
    return p;
}

double multiple(long j, Step s)
{
    return s.n >= 0 ? double(j * s.m) * power(s.n) : double(j * s.m) / power(s.n);
}

} // namespace

double Step::volts() const { return multiple(1, *this); }

Range rangeSeen(const picture::Potential &pot, const TraceScene &sc)
{
    return seenOn(Grid(pot, sc), pot, sc);
}

Step familyStep(Range r)
{
    Step best;
    const double span = r.hi - r.lo;
    if (!(span > 0) || !std::isfinite(span))
        return best;
    double score = INFINITY;
    const int n0 = int(std::floor(std::log10(span / 20)));
    for (int n = n0 - 1; n <= n0 + 2; n++) {
        for (int m : {1, 2, 5}) {
            const Step s{m, n};
            const double count = std::floor(r.hi / s.volts()) - std::ceil(r.lo / s.volts()) + 1;
            const double off = std::abs(std::log(std::max(count, 0.5) / 14));
            if (off < score)
                score = off, best = s;
        }
    }
    return best;
}

std::vector<double> familyValues(Range r, Step s)
{
    std::vector<double> values;
    if (s.m == 0)
        return values;
    const long j1 = long(std::floor(r.hi / s.volts()));
    for (long j = long(std::ceil(r.lo / s.volts())); j <= j1; j++)
        values.push_back(multiple(j, s));
    return values;
}

void traceFamily(const TraceScene &sc, const std::function<void(const Level &)> &emit)
{
    const picture::Potential pot(sc);
    const Grid g(pot, sc);
    if (g.empty())
        return;
    const Range r = seenOn(g, pot, sc);
    const std::vector<double> values = familyValues(r, familyStep(r));
    const Rays rays(pot, sc, g);
    picture::tracedInOrder(
        int(values.size()),
        [&](int i, std::vector<Segment> &segs) {
            segs = Pieces(pot, sc, g, rays, values[i] / voltsPerUnit).trace();
        },
        [&](int i, const std::vector<Segment> &segs) {
            emit(Level{values[i], levelColour(values[i]), segs});
        });
}

void labelLevel(const TraceScene &sc, const Level &l, std::vector<Label> &placed)
{
    const std::string text = voltText(l.value);
    const double w = labelling::width(text);
    // Where each piece starts, and its vertices.
    std::size_t from = 0;
    for (std::size_t k = 1; k <= l.segs.size(); k++) {
        if (k < l.segs.size() && l.segs[k].x1 == l.segs[k - 1].x2 &&
            l.segs[k].y1 == l.segs[k - 1].y2)
            continue;
        std::vector<double> along{0};
        for (std::size_t s = from; s < k; s++) {
            const Segment &g = l.segs[s];
            along.push_back(along.back() + std::hypot(g.x2 - g.x1, g.y2 - g.y1));
        }
        // A piece shorter than three labels has no room for one; the middle
        // of it is tried first, then points a third of a label apart both
        // ways.
        const double length = along.back();
        for (double d = 0; length >= 3 * w && d <= length / 2; d += w / 3) {
            bool done = false;
            for (double at : {length / 2 + d, length / 2 - d}) {
                const std::size_t s = std::size_t(
                    std::lower_bound(along.begin() + 1, along.end(), at) - along.begin() - 1);
                const Segment &g = l.segs[from + std::min(s, k - from - 1)];
                const Label t{g.x2 - w / 2, g.y2 - labelling::height / 2, text, l.colour};
                if (!done && labelling::hasRoom(sc, t, placed)) {
                    placed.push_back(t);
                    done = true;
                }
            }
            if (done)
                break;
        }
        from = k;
    }
}

} // namespace measure
