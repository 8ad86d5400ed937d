#pragma once

#include <cstdint>
#include <vector>

#include "picture/Potential.h"
#include "tracer/Tracer.h"

// Arrows along the field on a regular grid below the strip, all of one
// length, each centred on its grid point; shaded by log |E| from a light grey
// where the field is weakest of them to black where it is strongest.
namespace measure {

constexpr double arrowSpacing = 450; // twips between grid points, about
constexpr double arrowLength = 270;

struct Arrow {
    double x, y;   // the grid point, twips
    double ux, uy; // E's direction, a unit vector
    double e;      // |E|, volts per metre
    uint32_t colour;
};

// The arrows of every grid point whose arrow would reach neither into a
// circle nor into the strip, and where the field has a direction.
std::vector<Arrow> fieldArrows(const TraceScene &sc);

// The shaft from tail to tip, and the two barbs of the head.
void arrowSegments(const Arrow &a, picture::Segment out[3]);

} // namespace measure
