#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tracer/Tracer.h"

// The colours of the potential map: the background grey 0xC0C0C0 at V = 0,
// shades of red for V > 0 and of blue for V < 0, deeper as
// log(1 + |V| / v1) / log(1 + vs / v1) grows from 0 to 1, in 128 steps. vs is
// the potential on the circle of the strongest charge from its own term, so
// the map saturates near the charges; below v1 = vs / 256 the depth grows in
// proportion to |V| instead, so a charge of 1 beside one of 50 still shows,
// and so does a charge far away. The depth is read from |V| rounded down to 8
// bits of mantissa: a step function of V, the same on both sides but for the
// hue, and monotonic from deepest blue through grey to deepest red.
class PotentialScale {
public:
    explicit PotentialScale(const TraceScene &sc);
    // 0xFFRRGGBB.
    uint32_t colour(float v) const;
    // The colours of a row of w potentials.
    void paint(uint32_t *out, const float *v, int w, Lanes lanes = Lanes::best) const;
    static constexpr int steps = 128;
    // 0 (grey) to steps (deepest).
    int depth(float v) const;

    double vs = 0, v1 = 0;

private:
    // The run of floats |v| lies in: 0 below the first step or for NaN (two
    // opposite charges on one point), then one for each value of the top 17
    // bits from first on, the last for all above.
    std::size_t run(float v) const
    {
        const uint32_t b = std::bit_cast<uint32_t>(v) & 0x7FFFFFFF;
        if (b > 0x7F800000 || b >> 15 < first)
            return 0;
        return std::min<std::size_t>((b >> 15) - first + 1, depths.size() - 1);
    }

    uint32_t first = 0;            // the top bits of the first step's |v|
    std::vector<uint8_t> depths;   // of each run
    std::vector<uint32_t> colours; // of each run, for v > 0 and then for v < 0
};

// The potential the map shows at a point: the sum of q(z) / |P - C(z)| over
// the charges in order, in single precision.
float mapPotential(const TraceScene &sc, double x, double y);

// Fills each pixel whose centre lies below the strip (y > H in twips) with
// the colour of mapPotential at its centre, 0xFFRRGGBB. Pixel (i, j) is
// pixels[j * stride + i] and its centre lies at ((i + 0.5) twipsPerPixel,
// (j + 0.5) twipsPerPixel) in client twips; pixels in the strip are left as
// they are. The rows are shared among all cores. The vectors of each width
// (Lanes, the width in doubles: four floats for two doubles) give the same
// pixels; best is the widest this processor has.
void potentialMap(const TraceScene &sc, uint32_t *pixels, int width, int height,
                  std::ptrdiff_t stride, double twipsPerPixel, Lanes lanes = Lanes::best);
