#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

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

// From (x, y) through the n points of p, x and y after each other: f(x1, y1,
// x2, y2) for the segment to each point, but for those ending in the strip.
template <class F> void eachDrawnSegment(double x, double y, const double *p, int n, double H, F f)
{
    for (int k = 0; k < n; k++) {
        const double x2 = p[2 * k], y2 = p[2 * k + 1];
        if (!inStrip(y2, H))
            f(x, y, x2, y2);
        x = x2;
        y = y2;
    }
}

// The grid: a line every centimetre, 1440 twips to the inch.
constexpr double gridStep = 567;
constexpr uint32_t gridColour = 0x00A0A0A0;

// The grid's node nearest to (x, y) among those a drag can reach: x in
// [0, clientWidth], y in [H, clientHeight].
inline void snapToGrid(double &x, double &y, double H)
{
    const auto nearest = [](double v, double lo, double hi) {
        const double first = std::ceil(lo / gridStep), last = std::floor(hi / gridStep);
        return std::clamp(std::round(v / gridStep), first, last) * gridStep;
    };
    x = nearest(x, 0, clientWidth);
    y = nearest(y, H, clientHeight);
}

// The measuring tape, orange, and how far its ends' marks reach on each side.
constexpr uint32_t tapeColour = 0x000070E0;
constexpr double tapeTick = 60;

// The voltmeter's two probes and the field sensors: each a cross whose arms
// reach this far from its point, and a press this near the point takes it.
constexpr uint32_t voltmeterColour = 0x00A00070;
constexpr uint32_t sensorColour = 0x00905000;
constexpr double crossArm = 60;
constexpr double pointReach = 90;
constexpr int maxSensors = 20;

constexpr uint32_t red = 0x000000FF;
constexpr uint32_t blue = 0x00FF0000;
constexpr uint32_t magenta = 0x00FF00FF;
constexpr uint32_t grey = 0x00505050; // a selected charge
constexpr uint32_t black = 0x00000000;
constexpr uint32_t background = 0x00C0C0C0;
// Field lines, told apart from the black equipotentials and the charges.
constexpr uint32_t fieldLineColour = 0x00006400; // dark green

} // namespace scene

// A measuring tape from one point to the other, in twips.
struct Tape {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Tape &) const = default;
    double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// The voltmeter's probes, 1 and 2: it reads φ at each and φ1 − φ2.
struct Voltmeter {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Voltmeter &) const = default;
};

// A field sensor: it reads E and φ at its point.
struct Sensor {
    double x = 0, y = 0;
    bool operator==(const Sensor &) const = default;
};

// One charge of a scene: its centre in twips, client coordinates, and its
// value.
struct Charge {
    double x = 0;
    double y = 0;
    int16_t q = 0;
};

// A scene as a value, as a file, the undo history and zarion-trace hold one:
// its charges in order (the first is the one the user calls charge 1), and the
// density bar's value where the scene carries one (a file may; a snapshot of
// the charges does not).
struct Scene {
    std::vector<Charge> charges;
    std::optional<int> density;
    // The grid shown and the instruments placed, where a file says so; a
    // snapshot of the charges has none of them.
    bool grid = false;
    std::optional<Tape> tape = std::nullopt;
    std::optional<Voltmeter> voltmeter = std::nullopt;
    std::vector<Sensor> sensors = {};

    // Same charges and density, positions equal bit for bit: -0.0 is not
    // 0.0, and a NaN equals the same NaN.
    friend bool operator==(const Scene &a, const Scene &b)
    {
        auto same = [](double u, double v) {
            return std::bit_cast<uint64_t>(u) == std::bit_cast<uint64_t>(v);
        };
        if (a.charges.size() != b.charges.size() || a.density != b.density || a.grid != b.grid ||
            a.tape != b.tape || a.voltmeter != b.voltmeter || a.sensors != b.sensors)
            return false;
        for (std::size_t i = 0; i < a.charges.size(); i++) {
            const Charge &u = a.charges[i], &v = b.charges[i];
            if (!same(u.x, v.x) || !same(u.y, v.y) || u.q != v.q)
                return false;
        }
        return true;
    }
};

// Whether the charge table can hold the scene: 1..maxCharges charges, finite
// positions, values in minValue..maxValue, a density (if any) in
// 1..maxDensity.
inline bool fits(const Scene &s)
{
    if (s.charges.empty() || s.charges.size() > std::size_t(scene::maxCharges))
        return false;
    if (s.density && (*s.density < 1 || *s.density > scene::maxDensity))
        return false;
    for (const Charge &c : s.charges) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || c.q < scene::minValue ||
            c.q > scene::maxValue)
            return false;
    }
    return true;
}

// The length of a line for the density bar's value.
inline int32_t lineLength(const Scene &s) { return scene::lmaxUnit * s.density.value_or(1); }
