#pragma once

#include "tracer/Tracer.h"

// Field lines start on the circles (radius R) of the charges whose sign is
// the sign of the total charge, or of the positive ones when it is zero:
// fieldLineCount(q) of them, evenly spaced in angle from the point on the
// right, clockwise on the screen. They follow the field, or go against it from
// a negative charge, in steps of at most dl, each short enough that the
// segment is parallel to the field within two degrees at both its ends. A
// field line ends where it reaches the circle of a charge of the other sign
// (its last segment ends on the circle), where it leaves the client area (its
// last segment ends on the edge), after lmax twips, or where the field
// vanishes. A segment that ends in the strip (y <= H) is walked but not drawn.
//
// sink.line(s) comes before the segments of each field line of charge s, the
// charges in order; the lines are traced on several threads, but the
// sink is called on the calling thread alone.
void traceFieldLines(const TraceScene &sc, SegmentSink &sink);

// In proportion to |q|: 8 for a charge of 12, and at least 1.
int fieldLineCount(int q);
