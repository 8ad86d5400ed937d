#pragma once

#include <cstdint>
#include <iosfwd>

struct TraceScene;
class SegmentSink;

// The lines to print: the build's walk (traceLines), the true equipotentials
// or the field lines; each calls the sink in slot order.
using TraceFn = void (*)(const TraceScene &, SegmentSink &);

// One text line a segment, "s x1 y1 x2 y2": the slot of its line and its ends,
// with enough digits to read back the same doubles.
void printSegments(const TraceScene &sc, TraceFn trace, std::ostream &out);

// "segments N", the number of segments drawn.
void printCount(const TraceScene &sc, TraceFn trace, std::ostream &out);

// The client area as SVG: the background, each charge's circle in the colour
// of its sign, then each line as a path in the given colour.
void printSvg(const TraceScene &sc, TraceFn trace, uint32_t colour, std::ostream &out);
