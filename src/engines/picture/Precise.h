#pragma once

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
