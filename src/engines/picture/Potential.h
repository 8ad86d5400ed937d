#pragma once

#include <functional>
#include <vector>

#include "tracer/Tracer.h"

// What the true equipotentials, the field lines and the map share.
namespace picture {

// The potential of the scene, V(P) = sum of q(z) / |P - C(z)|, and its field
// E = -grad V = sum of q(z) (P - C(z)) / |P - C(z)|^3: the field the default
// walk steps across, with the potential it leaves out. A charge of value 0
// adds nothing to either, so only the others are kept.
class Potential {
public:
    explicit Potential(const TraceScene &sc);

    struct At {
        double v, ex, ey;
        double size; // sum of |q(z)| / |P - C(z)|: how far V's rounding reaches
    };
    At at(double x, double y) const;

    // The non-zero charges, in order.
    int n = 0;
    std::vector<double> x, y, q;
};

struct Segment {
    double x1, y1, x2, y2;
};

// Traces lines 0..n-1 with trace(i, segments) on every core and hands each to
// emit(i, segments) on the calling thread, in order, as soon as it and every
// line before it are done.
void tracedInOrder(int n, const std::function<void(int, std::vector<Segment> &)> &trace,
                   const std::function<void(int, const std::vector<Segment> &)> &emit);

} // namespace picture
