/*
 * Measures the field of the charges now in the table and shows the results: values and a direction
 * at a point, the level line through a point, a family of lines, and arrows. Each function takes a
 * fresh TableScene, leaves the computing to the measure functions, and turns what comes back into
 * text or segments.
 */
#include "measuring/Measuring.h"

#include <cmath>

#include "Form1.h"
#include "build/Build.h"
#include "measure/Arrows.h"
#include "measure/Family.h"
#include "measure/Field.h"
#include "measure/Level.h"
#include "measure/ValueText.h"

namespace {

// A value too large for a double, beside a charge's centre, reads as
// infinite; none at all (on the centre) as a dash.
std::string valueOrInfinity(double v, std::string (*text)(double))
{
    if (std::isinf(v))
        return v < 0 ? "−∞" : "∞";
    return text(v);
}

} // namespace

ProbeReadout probeReadout(const Form1 &f, Window &w, double x, double y)
{
    const measure::FieldValue v = measure::fieldAt(TableScene(f, w), x, y);
    // hypot is infinite when either component is, even if the other is NaN, so the second branch
    // below has to test for NaN itself.
    const double e = std::hypot(v.ex, v.ey);
    ProbeReadout r{"φ = " + valueOrInfinity(v.phi, voltText),
                   "E = " + valueOrInfinity(e, fieldStrengthText)};
    // Where the field is zero or NaN neither branch runs, and r keeps the direction it was made
    // with.
    if (e > 0 && std::isfinite(e)) {
        r.ux = v.ex / e, r.uy = v.ey / e;
    } else if (std::isinf(e) && !std::isnan(v.ex) && !std::isnan(v.ey)) {
        // Too strong for a double: the way it points is that of its
        // infinite components.
        const double ux = std::isinf(v.ex) ? std::copysign(1.0, v.ex) : 0;
        const double uy = std::isinf(v.ey) ? std::copysign(1.0, v.ey) : 0;
        // With ex = ∞ and ey = -∞, ux and uy are 1 and -1 and n is √2, so the direction is about
        // (0.71, -0.71). A finite component counts as 0 beside an infinite one.
        const double n = std::hypot(ux, uy);
        r.ux = ux / n, r.uy = uy / n;
    }
    return r;
}

bool drawLineThrough(Form1 &f, Window &w, double x, double y)
{
    const TableScene table(f, w);
    const TraceScene &sc = table;
    measure::Level line;
    Label value;
    if (!measure::levelThrough(picture::Potential(sc), sc, x, y, line, value))
        return false;
    for (const picture::Segment &s : line.segs)
        w.drawSegment(s.x1, s.y1, s.x2, s.y2, line.colour);
    w.drawLabel(value);
    return true;
}

void drawFamily(Form1 &f, Window &w, std::vector<Label> &labels)
{
    const TableScene table(f, w);
    const TraceScene &sc = table;
    measure::traceFamily(sc, [&](const measure::Level &l) {
        for (const picture::Segment &s : l.segs)
            w.drawSegment(s.x1, s.y1, s.x2, s.y2, l.colour);
        // Only gathered here: the caller draws the labels once its other layers are done.
        measure::labelLevel(sc, l, labels);
    });
}

void drawArrows(Form1 &f, Window &w)
{
    for (const measure::Arrow &a : measure::fieldArrows(TableScene(f, w))) {
        picture::Segment s[3];
        measure::arrowSegments(a, s);
        for (const picture::Segment &g : s)
            w.drawSegment(g.x1, g.y1, g.x2, g.y2, a.colour);
    }
}
