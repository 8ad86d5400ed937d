#pragma once

#include <iosfwd>
#include <vector>

#include "measure/Label.h"
#include "measure/Level.h"

struct TraceScene;

// What --probe, --through and --family print, from the same functions the
// window draws with.

// "phi Ex Ey": the potential in volts and the field in volts per metre (y
// downwards, as on the screen), with 17 significant digits; "nan nan nan"
// on a charge's centre, where none exists, and "inf" or "-inf" for a value
// that overflows beside it.
void printProbe(const TraceScene &sc, double x, double y, std::ostream &out);

// Lines of one potential each, with their labels.
struct Measured {
    std::vector<measure::Level> levels;
    std::vector<Label> labels;
};
// Empty on a circle.
Measured measuredThrough(const TraceScene &sc, double x, double y);
Measured measuredFamily(const TraceScene &sc);

// One text line a segment, "n x1 y1 x2 y2", n counting the lines from 1; with
// values, each line's segments come after a text line "value V", V in volts
// with the fewest digits that read back as the same double.
void printLevels(const Measured &m, bool values, std::ostream &out);
// "segments N".
void printLevelCount(const Measured &m, std::ostream &out);
// The client area as SVG: the background, the circles, each line in its
// colour, and the labels.
void printLevelSvg(const TraceScene &sc, const Measured &m, std::ostream &out);
