#pragma once

#include <cstdint>

// The fixed quantities of the scene. Lengths are twips (1440 to the inch),
// colours 0x00BBGGRR (red in the low byte).
namespace scene {

// The client area, and the strip of controls along its top: no segment that
// ends in the strip is drawn, and no charge is placed in it.
constexpr double clientWidth = 7455;
constexpr double clientHeight = 5295;
constexpr double stripHeight = 270;

// A charge's circle is 2 R across; a line walks in steps of dl.
constexpr double R = 100;
constexpr double dl = 16;

// A scene holds at most this many charges.
constexpr int maxCharges = 50;

// The values a charge can take, and what the add commands give it.
constexpr int minValue = -50;
constexpr int maxValue = 50;
constexpr int addedValue = 12;

// A line is lmaxUnit twips long for each step of the density bar (1..maxDensity).
constexpr int32_t lmaxUnit = 2000;
constexpr int maxDensity = 256;
constexpr int32_t lmaxTop = lmaxUnit * maxDensity;
// The most steps a line can take.
constexpr int maxSteps = int(lmaxTop / dl);

// A pixel is 15 twips at every scale: twips are 1440 to the logical inch,
// pixels 96; a device pixel ratio takes the step on to the screen.
constexpr int twipsPerPixel = 1440 / 96;

// A charge's line starts this far to the right of its centre: outside the
// circle, whose radius is R.
inline double startDistance(double R) { return R * 1.2; }

// The square of the distance from another charge's centre within which a
// line ends: one step beyond the circle.
inline double stopRadiusSquared(double R, double dl) { return (R + dl * 1) * (R + dl * 1); }

// A segment that ends at height y in the strip of height H is walked but not
// drawn. A NaN end lies nowhere and is not in the strip.
inline bool inStrip(double y, double H) { return y <= H; }

constexpr uint32_t red = 0x000000FF;
constexpr uint32_t blue = 0x00FF0000;
constexpr uint32_t magenta = 0x00FF00FF;
constexpr uint32_t grey = 0x00505050; // a selected charge
constexpr uint32_t black = 0x00000000;
constexpr uint32_t background = 0x00C0C0C0;
// Field lines, told apart from the black equipotentials and the charges.
constexpr uint32_t fieldLineColour = 0x00006400; // dark green

} // namespace scene
