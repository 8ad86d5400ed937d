#pragma once

#include <iosfwd>

struct TraceScene;

// The lines of every non-zero charge, traced as the build command traces them
// and printed in slot order.

// One text line a segment, "s x1 y1 x2 y2": the slot of its line and its ends,
// with enough digits to read back the same doubles.
void printSegments(const TraceScene &sc, std::ostream &out);

// "segments N", the number of segments drawn.
void printCount(const TraceScene &sc, std::ostream &out);

// The client area as SVG: the background, each charge's circle in the colour
// of its sign, then each line as a black path.
void printSvg(const TraceScene &sc, std::ostream &out);
