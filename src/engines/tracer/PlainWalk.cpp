/*
 * Repeats one scalar step: sum the field of all charges at the current point, end if another
 * charge is near, else move dl across the field and hand the segment to the sink. The order of the
 * floating-point operations is part of the result.
 */
#include "tracer/PlainWalk.h"

#include <cmath>

// Built, like the program's core, without contraction or fast-math.
void plainTraceLine(const TraceScene &sc, int k, SegmentSink &sink)
{
    const Charge *c = sc.c;
    const double R = sc.R;
    const double dl = sc.dl;
    const double stop = scene::stopRadiusSquared(R, dl);

    const double fi = 0;
    double x1 = c[k].x + std::cos(fi) * scene::startDistance(R);
    double y1 = c[k].y + std::sin(fi) * scene::startDistance(R);
    double l = 0;
    do {
        double e = 0, ex = 0, ey = 0;
        for (int z = 0; z < sc.n; z++) {
            const double X = x1, Y = y1;
            const double dx = X - c[z].x, dy = Y - c[z].y;
            e = c[z].q / (dx * dx + dy * dy);
            ex = ex + dx * e / std::sqrt(dx * dx + dy * dy);
            ey = ey + dy * e / std::sqrt(dx * dx + dy * dy);
        }
        // The line's own charge is skipped, as the start at 1.2 R may already lie within R + dl of
        // it.
        for (int p = 0; p < sc.n; p++) {
            if (p == k)
                continue;
            const double ax = c[p].x - x1, ay = c[p].y - y1;
            if (ax * ax + ay * ay <= stop)
                return;
        }
        e = std::sqrt(ex * ex + ey * ey);
        // (-ey, ex) / e is the unit vector across the field: with ex = 1 and ey = 0 the point
        // moves from (x1, y1) to (x1, y1 + dl).
        const double x2 = x1 - ey * dl / e;
        const double y2 = y1 + ex * dl / e;
        // On a charge's centre, or where the fields cancel exactly, the step
        // has no direction: the line ends there.
        if (!std::isfinite(x2) || !std::isfinite(y2))
            return;
        if (!scene::inStrip(y2, sc.H))
            sink.segment(x1, y1, x2, y2);
        l = l + dl;
        x1 = x2;
        y1 = y2;
    } while (!(l >= sc.lmax));
}
