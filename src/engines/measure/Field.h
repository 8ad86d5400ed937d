#pragma once

#include "picture/Potential.h"
#include "tracer/Tracer.h"

// The field of a scene in the units of a physics lesson: a charge of value 1
// stands for 1 nC, and 567 twips are 1 cm (1440 to the inch), so that
//   phi(P) = k sum of q(z) 1e-9 / r(z)   in volts, r(z) in metres,
//   E = -grad phi                        in volts per metre,
// with k = 8.9875517923e9 N m^2 / C^2. E's components are along the screen's
// axes: x to the right, y downwards.
namespace measure {

constexpr double coulombConstant = 8.9875517923e9;
constexpr double coulombsPerValue = 1e-9;
constexpr double twipsPerMetre = 56700;
// Potential gives sum q / r with r in twips: these take it, and its field, to
// volts and volts per metre.
constexpr double voltsPerUnit = coulombConstant * coulombsPerValue * twipsPerMetre;
constexpr double voltsPerMetrePerUnit = voltsPerUnit * twipsPerMetre;

// On a charge's centre neither phi nor E exists: all three are NaN there.
// Within about 1e-150 twips of one, a value too large for a double is
// infinite, with its sign, and the others are as they are.
struct FieldValue {
    double phi = 0, ex = 0, ey = 0;
    // All three finite.
    bool exists() const;
};

FieldValue fieldAt(const picture::Potential &pot, double x, double y);
FieldValue fieldAt(const TraceScene &sc, double x, double y);

} // namespace measure
