/*
 * Turns a point into the equipotential through it and a label of its value. levelThrough turns
 * down points on a circle or without a value, then has lineThrough set up a course for followLevel
 * to walk. Both ways of the walk append to one list of segments.
 */
#include "measure/Level.h"

#include "Scene.h"
#include "measure/Field.h"
#include "measure/ValueText.h"

namespace measure {

picture::Box reach()
{
    const double w = scene::clientWidth, h = scene::clientHeight;
    return {-w, -h, 2 * w, 2 * h};
}

std::vector<picture::Segment> lineThrough(const picture::Potential &pot, const TraceScene &sc,
                                          double x, double y, double v, const picture::Box &box)
{
    std::vector<picture::Segment> segs;
    picture::Course c;
    c.x = x, c.y = y, c.v = v, c.lmax = levelLength, c.box = box;
    // A point between a circle and its stop radius lies on a line that runs
    // round that charge.
    const double stop = scene::stopRadiusSquared(sc.R, sc.dl);
    // The nearest centre within the stop radius wins, the later slot on a tie. own is a slot of
    // the scene, not an index into Potential, which skips charges of value 0.
    double nearest = stop;
    for (int z = 0; z < sc.n; z++) {
        const double dx = sc.c[z].x - x, dy = sc.c[z].y - y, d = dx * dx + dy * dy;
        if (d <= nearest)
            nearest = d, c.own = z;
    }
    if (picture::followLevel(pot, sc, c, segs))
        return segs;
    c.turn = -1;
    picture::followLevel(pot, sc, c, segs);
    return segs;
}

uint32_t levelColour(double phi)
{
    return phi > 0 ? scene::red : phi < 0 ? scene::blue : scene::grey;
}

bool levelThrough(const picture::Potential &pot, const TraceScene &sc, double x, double y,
                  Level &line, Label &label)
{
    for (int z = 0; z < sc.n; z++) {
        const double dx = sc.c[z].x - x, dy = sc.c[z].y - y;
        if (dx * dx + dy * dy <= sc.R * sc.R)
            return false;
    }
    const FieldValue v = fieldAt(pot, x, y);
    if (!v.exists())
        return false;
    // v.phi is in volts, but lineThrough expects Potential's units, so its v stays NaN and the
    // line runs through the point itself.
    line = {v.phi, levelColour(v.phi), lineThrough(pot, sc, x, y)};
    label = labelling::beside(sc, x, y, voltText(v.phi), line.colour);
    return true;
}

} // namespace measure
