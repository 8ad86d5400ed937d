/*
 * Checks the coloured picture of the potential, from single values up to whole buffers.
 * potentialMap paints a scene into pixels, mapPotential gives the potential at one place, and
 * PotentialScale, built from the same scene, turns a potential into a shade. The last two together
 * are the reference for the vector code at each width the processor offers; they are themselves
 * held to a long double sum and to the rules of the scale. Random scenes come from fixed seeds, so
 * a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "Scenes.h"
#include "picture/PotentialMap.h"

namespace {

// Pixels are 0xAARRGGBB. The shift binds tighter than &, so this reads (c >> 16) & 0xFF.
int red(uint32_t c) { return c >> 16 & 0xFF; }
int green(uint32_t c) { return c >> 8 & 0xFF; }
int blue(uint32_t c) { return c & 0xFF; }

TestScene randomScene(unsigned seed, int n)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> x(100, 7355), y(370, 5195);
    std::uniform_int_distribution<int> v(scene::minValue, scene::maxValue);
    TestScene sc;
    for (int i = 0; i < n; i++) {
        const double px = x(g);
        sc.add(px, y(g), v(g));
    }
    return sc;
}

// Its top byte is 0x12, while painted pixels have 0xFF there, so no painted colour can be mistaken
// for it.
constexpr uint32_t untouched = 0x12345678;

} // namespace

// With the vectors of every width this processor has.
TEST(PotentialMap, EachPixelBelowTheStripTakesTheColourOfThePotentialAtItsCentre)
{
    const struct {
        TestScene scene;
        int width, height, stride;
        double twipsPerPixel;
    } cases[] = {
        {randomScene(3, 50), 497, 353, 497, 15},
        {randomScene(4, 7), 101, 77, 128, 7.5}, // odd widths, padded rows, a finer screen
        {randomScene(5, 1), 33, 40, 40, 150},
    };
    for (const auto &c : cases) {
        for (Lanes lanes : {Lanes::best, Lanes::two, Lanes::four, Lanes::eight}) {
            // A width the processor lacks is passed over without a failure, so a pass covers only
            // the widths of the machine it ran on.
            if (!lanesAvailable(lanes))
                continue;
            const TraceScene sc = c.scene.trace();
            std::vector<uint32_t> pixels(std::size_t(c.stride) * c.height, untouched);
            potentialMap(sc, pixels.data(), c.width, c.height, c.stride, c.twipsPerPixel, lanes);
            // The comparison below is exact: a width whose sum rounds across the edge between two
            // shades fails.
            const PotentialScale scale(sc);
            for (int j = 0; j < c.height; j++) {
                // A pixel is judged at its centre: with 15 twips to the pixel, row 20 stands for y
                // = 307.5.
                const double y = (j + 0.5) * c.twipsPerPixel;
                for (int i = 0; i < c.stride; i++) {
                    const uint32_t got = pixels[std::size_t(j) * c.stride + i];
                    // Both the padding at the end of each row and the rows whose centre lies in
                    // the strip must be left as they were.
                    if (i >= c.width || y <= scene::stripHeight)
                        ASSERT_EQ(got, untouched) << i << " " << j;
                    else
                        ASSERT_EQ(got,
                                  scale.colour(mapPotential(sc, (i + 0.5) * c.twipsPerPixel, y)))
                            << i << " " << j;
                }
            }
        }
    }
}

// The vectors paint a row of potentials as colour() paints each: the far
// ends of the scale on either side, zeros of both signs, infinities and NaN
// (two opposite charges on one point), and values on every step.
TEST(PotentialMap, RowsAreColouredAsEachPotentialIsAtEveryWidth)
{
    const TestScene scene = randomScene(6, 12);
    const TraceScene sc = scene.trace();
    const PotentialScale scale(sc);
    std::vector<float> v = {0.0f,  -0.0f,  INFINITY,        -INFINITY,
                            NAN,   -NAN,   1e-30f,          -1e-30f,
                            1e30f, -1e30f, float(scale.vs), float(-scale.vs)};
    for (int k = 0; k <= 4 * PotentialScale::steps; k++) {
        // Runs the logarithmic scale backwards: k = 0 gives 0, k = 2 * steps gives v1 * (vs / v1)
        // = vs, and larger k go on past the saturated end. Odd k fall halfway between steps.
        const float at = float(scale.v1 * std::expm1(k * std::log1p(scale.vs / scale.v1) /
                                                     (2 * PotentialScale::steps)));
        // The neighbouring floats are added because a shade changes between two adjacent values,
        // where a vector version is likeliest to differ.
        v.insert(v.end(), {at, -at, std::nextafter(at, 0.0f), -std::nextafter(at, INFINITY)});
    }
    for (Lanes lanes : {Lanes::two, Lanes::four, Lanes::eight}) {
        if (!lanesAvailable(lanes))
            continue;
        std::vector<uint32_t> out(v.size(), untouched);
        scale.paint(out.data(), v.data(), int(v.size()), lanes);
        for (std::size_t i = 0; i < v.size(); i++)
            ASSERT_EQ(out[i], scale.colour(v[i]))
                << "potential " << v[i] << ", lanes " << int(lanes);
    }
}

TEST(PotentialMap, PotentialIsTheSumOverTheChargesToSinglePrecision)
{
    const TestScene scene = randomScene(9, 50);
    const TraceScene sc = scene.trace();
    std::mt19937 g(1);
    std::uniform_real_distribution<double> x(0, 7455), y(270, 5295);
    for (int k = 0; k < 2000; k++) {
        const double px = x(g), py = y(g);
        // size adds up the magnitudes and sets the tolerance. Where charges cancel, as in 0.5 -
        // 0.4999, the sum is small but keeps the rounding of its large terms, so a bound relative
        // to v would be too tight.
        long double v = 0, size = 0;
        for (int z = 0; z < sc.n; z++) {
            const long double r = std::hypot(px - sc.c[z].x, py - sc.c[z].y);
            v += sc.c[z].q / r;
            size += std::abs(sc.c[z].q) / r;
        }
        EXPECT_NEAR(mapPotential(sc, px, py), double(v), double(1e-5 * size));
    }
}

TEST(PotentialMap, ScaleIsMonotonicRedAboveZeroBlueBelowGreyAtZero)
{
    TestScene scene;
    scene.add(2000, 2000, 50);
    scene.add(5000, 3000, -1);
    const PotentialScale scale(scene.trace());
    EXPECT_EQ(scale.colour(0.0f), 0xFFC0C0C0u);
    EXPECT_EQ(scale.colour(-0.0f), 0xFFC0C0C0u);
    // Saturated from the potential on the strongest charge's circle on.
    EXPECT_EQ(scale.depth(float(50.0 / 100)), PotentialScale::steps);
    EXPECT_EQ(scale.depth(1e30f), PotentialScale::steps);
    EXPECT_EQ(scale.depth(INFINITY), PotentialScale::steps);
    int last = 0;
    // Factors of 1.001 cover thirteen powers of ten in about 30 000 values, ending well past the
    // saturation at 0.5; last carries the previous depth, so a single step back fails.
    for (double v = 1e-12; v < 10; v *= 1.001) {
        const int k = scale.depth(float(v));
        ASSERT_GE(k, last) << v;
        ASSERT_EQ(scale.depth(float(-v)), k) << v;
        last = k;
        const uint32_t up = scale.colour(float(v)), down = scale.colour(float(-v));
        // Equal shades: red in place of blue, the third channel the same.
        ASSERT_EQ(red(up), blue(down));
        ASSERT_EQ(blue(up), red(down));
        ASSERT_EQ(green(up), green(down));
        ASSERT_EQ(up >> 24, 0xFFu);
        if (k > 0) {
            ASSERT_GT(red(up), green(up));
            ASSERT_EQ(green(up), blue(up));
        } else {
            // Depth 0 is the same grey on both sides, so a tiny potential shows no sign.
            ASSERT_EQ(up, 0xFFC0C0C0u);
        }
    }
    EXPECT_EQ(last, PotentialScale::steps);
    // The weak charge stays readable beside the strong one: its own term
    // alone on its circle is a tenth of a shade scale above grey.
    EXPECT_GT(scale.depth(float(-1.0 / 100)), PotentialScale::steps / 10);
}

TEST(PotentialMap, LoneChargesSurroundingsGrowPalerOutwards)
{
    for (int q : {12, -12}) {
        TestScene scene;
        scene.add(3000, 2500, q);
        const int w = 497, h = 353;
        std::vector<uint32_t> pixels(std::size_t(w) * h);
        potentialMap(scene.trace(), pixels.data(), w, h, w, 15);
        // One above the largest channel value, so the first pixel passes whatever its shade.
        int last = 256;
        // Along the row through the centre, rightwards from the circle.
        const int j = 2500 / 15;
        // Starts at column 207, whose centre at 3112.5 is the first beyond the rim at 3100.
        for (int i = 3100 / 15 + 1; i < w; i++) {
            const uint32_t c = pixels[std::size_t(j) * w + i];
            const int deep = q > 0 ? red(c) : blue(c), pale = q > 0 ? blue(c) : red(c);
            EXPECT_GT(deep, pale) << i;
            // Not strict, since neighbouring pixels may share a shade.
            EXPECT_LE(deep, last) << i;
            last = deep;
        }
        EXPECT_LT(last, 0xFF);
    }
}

TEST(PotentialMap, NoChargesLeaveItGrey)
{
    TestScene scene;
    // A charge of 0 leaves the scale without any span, which must still give grey.
    scene.add(2000, 2000, 0);
    std::vector<uint32_t> pixels(50 * 40);
    potentialMap(scene.trace(), pixels.data(), 50, 40, 50, 150);
    // k / 50 is the row, by whole division. The buffer starts out as 0, so the strip's rows must
    // still be 0.
    for (std::size_t k = 0; k < pixels.size(); k++)
        EXPECT_EQ(pixels[k], (k / 50 + 0.5) * 150 <= scene::stripHeight ? 0u : 0xFFC0C0C0u);
}
