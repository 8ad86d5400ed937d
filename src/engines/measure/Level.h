#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "measure/Label.h"
#include "picture/Precise.h"

// True equipotentials through given points, followed as "Точные линии"
// follows a charge's line: V is the line's value to rounding at every vertex,
// no chord strays from the curve by more than a fifteenth of a pixel, and a
// line that comes back to its start closes there.
namespace measure {

// How far a line through a point may run each way.
constexpr double levelLength = 200000;

// The client area widened by its own size on every side: a line that leaves
// the area and comes back within it is followed back in.
picture::Box reach();

// The line of potential v (Potential's units) through the point, pulled onto
// v first, or through the point itself where v is NaN. It is followed
// clockwise on the screen and, unless it closes, the other way too: the
// segments of the first way, then those of the second, each way ending where
// it leaves the box, comes within R + dl of a charge's centre (the nearest,
// when the start lies that near it, is no obstacle) or after levelLength. A
// segment that ends in the strip is walked but not drawn. Nothing where there
// is no value.
std::vector<picture::Segment> lineThrough(const picture::Potential &pot, const TraceScene &sc,
                                          double x, double y,
                                          double v = std::numeric_limits<double>::quiet_NaN(),
                                          const picture::Box &box = reach());

// The colour of a line of potential phi: red above 0, blue below, grey at 0.
uint32_t levelColour(double phi);

// A line of one potential.
struct Level {
    double value = 0; // volts
    uint32_t colour = 0;
    // Its pieces, one after another: a piece starts where a segment does not
    // start at the end of the last one.
    std::vector<picture::Segment> segs;
};

// The line through (x, y) in the colour of its value, and the label of its
// value beside the point. False, with neither, on a circle (within R of a
// charge's centre) or where no value exists.
bool levelThrough(const picture::Potential &pot, const TraceScene &sc, double x, double y,
                  Level &line, Label &label);

} // namespace measure
