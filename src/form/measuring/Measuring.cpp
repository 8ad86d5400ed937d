/*
 * Feeds the table's charges to the measuring code and turns its results into readouts, segments
 * and labels. Each function takes the charges anew on every call, so a result fits the table as it
 * stands then.
 */
#include "measuring/Measuring.h"

#include <cmath>

#include "Form1.h"
#include "build/Build.h"
#include "measure/Arrows.h"
#include "measure/Family.h"
#include "measure/Field.h"
#include "measure/Level.h"
#include "measure/Marks.h"
#include "measure/ValueText.h"

ProbeReadout probeReadout(const Form1 &f, Window &w, double x, double y)
{
    const Readout r = readout(measure::fieldAt(TableScene(f, w), x, y));
    return {r.phi, r.field, r.ux, r.uy};
}

bool drawLineThrough(Form1 &f, Window &w, double x, double y)
{
    // A temporary would be gone by the next line, leaving sc referring to nothing.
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
    // Lines are drawn as each level arrives, while the labels only gather for the caller to draw.
    measure::traceFamily(sc, [&](const measure::Level &l) {
        for (const picture::Segment &s : l.segs)
            w.drawSegment(s.x1, s.y1, s.x2, s.y2, l.colour);
        measure::labelLevel(sc, l, labels);
    });
}

void drawArrows(Form1 &f, Window &w)
{
    for (const measure::Arrow &a : measure::fieldArrows(TableScene(f, w))) {
        // An arrow is three segments, all in its own colour.
        picture::Segment s[3];
        measure::arrowSegments(a, s);
        for (const picture::Segment &g : s)
            w.drawSegment(g.x1, g.y1, g.x2, g.y2, a.colour);
    }
}
