#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "measure/Label.h"
#include "measure/Level.h"
#include "picture/Potential.h"
#include "tracer/Tracer.h"

// A family of true equipotentials at equal steps of the potential over the
// area below the strip, each labelled with its value where it has room.
namespace measure {

// The least and the greatest potential (volts) seen in the area below the
// strip outside the circles; lo > hi when nothing is seen there.
struct Range {
    double lo, hi;
};
Range rangeSeen(const picture::Potential &pot, const TraceScene &sc);

// A step of 1, 2 or 5 times a power of ten, m 10^n volts, that puts about 10
// to 20 values in the range, the nearest to 14 it can.
struct Step {
    int m = 0, n = 0;
    double volts() const;
};
// m is 0 when the range is empty or not finite.
Step familyStep(Range r);
// Every whole multiple of the step in the range, rising: each the nearest
// double to j m 10^n, so equal steps apart to rounding.
std::vector<double> familyValues(Range r, Step s);

// The family's lines in the order of their values, handed to emit on the
// calling thread; they are traced on every core.
void traceFamily(const TraceScene &sc, const std::function<void(const Level &)> &emit);

// Labels of the line's value on its pieces long enough to hold one, each
// where it has room beside the labels placed so far; appended to placed.
void labelLevel(const TraceScene &sc, const Level &l, std::vector<Label> &placed);

} // namespace measure
