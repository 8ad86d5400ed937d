#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "picture/Potential.h"
#include "tracer/Tracer.h"

// The true equipotential of every non-zero charge, in order: the curve
// V(P) = V0 through the default walk's start point (1.2 R to the right of the
// centre), followed the same way round, first along (-Ey, Ex) / |E|, i.e.
// clockwise on the screen. Each step goes at most dl along the tangent and is
// then pulled back onto V0 along the field until V is V0 to rounding; steps
// shrink where the curve bends or the field is weak, so no chord strays from
// the curve by more than a fifteenth of a pixel. Once the line comes back to
// its start point, its last segment ends exactly there and the line stops.
// Otherwise it ends as the default walk's does: at a point within R + dl of
// another charge's centre (the traced charge is never an obstacle), after
// lmax twips, or where the field vanishes. A segment that ends in the strip
// (y <= H) is walked but not drawn.
//
// sink.line(s) comes before the segments of charge s's line; the lines are
// traced on several threads, but the sink is called on the calling thread
// alone.
void tracePreciseLines(const TraceScene &sc, SegmentSink &sink);

namespace picture {

// Where a line may run: it ends at the first point outside.
struct Box {
    double x0 = -std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1;
};

// One true equipotential as a charge's line above is followed, from any start.
struct Course {
    double x = 0, y = 0; // the start
    // The potential the line keeps, as Potential gives it: the start is first
    // pulled onto it along the field. NaN: the start's own potential.
    double v = std::numeric_limits<double>::quiet_NaN();
    int own = -1;    // a charge that is never an obstacle, or none
    double turn = 1; // 1: clockwise on the screen first; -1: the other way
    double lmax = 0; // the length at most
    Box box;
};

// Appends the line's drawn segments to out; true when it came back to its
// start and closed there.
bool followLevel(const Potential &pot, const TraceScene &sc, const Course &c,
                 std::vector<Segment> &out);

} // namespace picture
