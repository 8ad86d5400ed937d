/*
 * Checks traced field lines against geometry and a field sum worked out here, not against stored
 * output. A test fills a TestScene with charges, fieldLines() runs the tracer on it into a Lines
 * record, and the assertions then walk that record's segments. Where a line should follow the
 * field, its segments are compared with the plain sum in field(); where it should stop, its last
 * point is compared with the circles of radius 100 around the charges, the client area's edge and
 * the strip at the top. Scenes range from a lone charge, whose lines are known exactly, to seeded
 * random ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "LineRecord.h"
#include "Scenes.h"
#include "picture/FieldLines.h"

namespace {

// The record is new for each call, and its two lists run in parallel: slots[i] is the index of the
// charge that line i starts from, segs[i] the segments drawn for it.
Lines fieldLines(const TestScene &scene)
{
    Lines got;
    traceFieldLines(scene.trace(), got);
    return got;
}

// The field written out plainly.
void field(const TestScene &sc, double x, double y, double &ex, double &ey)
{
    // Sums q d / r^3 over the charges. On a charge's centre r is 0 and the sum turns into NaN,
    // which fails the callers' cosine checks.
    ex = ey = 0;
    for (int z = 0; z < sc.n(); z++) {
        const double dx = x - sc.at(z).x, dy = y - sc.at(z).y, r = std::hypot(dx, dy);
        ex += sc.at(z).q * dx / (r * r * r);
        ey += sc.at(z).q * dy / (r * r * r);
    }
}

double length(const Seg &s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); }

bool onEdge(double x, double y)
{
    // Lying on one of the four sides is enough; 1e-9 leaves room for the rounding of the point
    // where a line meets it.
    return std::abs(x) < 1e-9 || std::abs(y) < 1e-9 || std::abs(x - scene::clientWidth) < 1e-9 ||
           std::abs(y - scene::clientHeight) < 1e-9;
}

} // namespace

TEST(FieldLines, CountIsProportionalToTheCharge)
{
    // The expected counts are two thirds of the charge's magnitude, rounded to the nearest: 2
    // gives 1.33, so 1 line; 50 gives 33.3, so 33.
    const struct {
        int q, lines;
    } cases[] = {{12, 8}, {-12, 8}, {1, 1}, {-1, 1}, {2, 1}, {3, 2}, {6, 4}, {24, 16}, {50, 33}};
    for (const auto &c : cases)
        EXPECT_EQ(fieldLineCount(c.q), c.lines) << c.q;
}

TEST(FieldLines, LoneChargeSendsStraightLinesToTheEdge)
{
    // Outwards from either sign: along the field from +12, against it from
    // -12. Each starts on the circle and ends on the edge of the client area
    // (or, going up, where it enters the strip, whose segments are not drawn).
    for (int q : {12, -12}) {
        TestScene sc;
        sc.add(3000, 2500, q);
        // With a short limit the lines could stop in mid-window, and the end check below would
        // fail.
        sc.lmax = scene::lmaxTop;
        const Lines got = fieldLines(sc);
        ASSERT_EQ(got.slots, std::vector<int>(8, 0));
        for (int k = 0; k < 8; k++) {
            const std::vector<Seg> &segs = got.segs[k];
            ASSERT_FALSE(segs.empty());
            const double fi = 2 * std::numbers::pi * k / 8;
            EXPECT_NEAR(segs[0].x1, 3000 + 100 * std::cos(fi), 1e-9);
            EXPECT_NEAR(segs[0].y1, 2500 + 100 * std::sin(fi), 1e-9);
            for (const Seg &s : segs) {
                // Radial: the segment's direction is its start's from the centre.
                const double cross = (s.x2 - s.x1) * (s.y1 - 2500) - (s.y2 - s.y1) * (s.x1 - 3000);
                // Divided by both lengths, the cross product is the sine of the angle between
                // them, so the tolerance means the same near the charge and far from it.
                EXPECT_NEAR(cross / (length(s) * std::hypot(s.x1 - 3000, s.y1 - 2500)), 0, 1e-9);
                EXPECT_LE(length(s), scene::dl + 1e-12);
            }
            const Seg &end = segs.back();
            // y grows downwards, so k = 5, 6 and 7 go up. Their last drawn segment must end at
            // most 16 short of the strip. The small threshold keeps the level lines, k = 0 and 4,
            // with those that end on an edge whatever the rounding of the sine.
            if (std::sin(fi) < -1e-9)
                EXPECT_LE(end.y2 - 16, scene::stripHeight) << k;
            else
                EXPECT_TRUE(onEdge(end.x2, end.y2)) << k << " " << end.x2 << " " << end.y2;
        }
    }
}

TEST(FieldLines, DipoleLinesRunFromThePositiveToTheNegativeCircleAlongTheField)
{
    TestScene sc;
    sc.add(3000, 2500, 12);
    sc.add(3600, 2600, -12);
    sc.lmax = scene::lmaxTop;
    const Lines got = fieldLines(sc);
    // Total charge 0: the lines start on the positive charge.
    ASSERT_EQ(got.slots, std::vector<int>(8, 0));
    int arrived = 0;
    for (const std::vector<Seg> &segs : got.segs) {
        ASSERT_FALSE(segs.empty());
        for (std::size_t k = 0; k < segs.size(); k++) {
            const Seg &s = segs[k];
            EXPECT_LE(length(s), scene::dl + 1e-12);
            // A line may leave the drawn area through the strip and come out elsewhere, so the
            // join is checked only when the previous segment ended below it. There it must be
            // exact.
            if (k > 0 && segs[k - 1].y2 > scene::stripHeight) {
                EXPECT_EQ(s.x1, segs[k - 1].x2);
                EXPECT_EQ(s.y1, segs[k - 1].y2);
            }
            // Parallel to the field, pointing its way, within two degrees at
            // both ends.
            for (const double *p : {&s.x1, &s.x2}) {
                double ex, ey;
                // p[1] reads the member after the one p points to, so Seg must keep each y
                // directly behind its x.
                field(sc, p[0], p[1], ex, ey);
                const double c =
                    ((s.x2 - s.x1) * ex + (s.y2 - s.y1) * ey) / (length(s) * std::hypot(ex, ey));
                EXPECT_GT(c, std::cos(2.001 * std::numbers::pi / 180));
            }
            // Never inside the negative charge's circle before the end.
            EXPECT_GE(std::hypot(s.x2 - 3600, s.y2 - 2600), 100 - 1e-9);
        }
        const Seg &end = segs.back();
        if (std::abs(std::hypot(end.x2 - 3600, end.y2 - 2600) - 100) < 1e-9)
            arrived++;
        else
            EXPECT_TRUE(onEdge(end.x2, end.y2) || end.y2 - 16 <= scene::stripHeight);
    }
    // The lines that leave towards the negative charge reach its circle.
    EXPECT_GE(arrived, 4);
}

TEST(FieldLines, StartOnTheChargesOfTheTotalsSign)
{
    // For {12, -24} the total is -12, so the lines start on charge 1, and 24 gives 16 of them. In
    // {-6, 3, 2} the total of -1 picks charge 0, with 4 lines.
    const struct {
        std::vector<int> values;
        std::vector<int> slots; // a line each
    } cases[] = {
        {{12, -24}, std::vector<int>(16, 1)},
        {{-3, 6, 0}, std::vector<int>(4, 1)},
        {{-6, 3, 2}, std::vector<int>(4, 0)},
        {{3, -3, 3, -3}, {0, 0, 2, 2}}, // total 0: the positive ones
        {{0, 0}, {}},
    };
    for (const auto &c : cases) {
        TestScene sc;
        for (std::size_t i = 0; i < c.values.size(); i++)
            sc.add(1000 + 1500 * double(i), 2000 + 700 * double(i % 2), c.values[i]);
        const Lines got = fieldLines(sc);
        EXPECT_EQ(got.slots, c.slots);
        EXPECT_FALSE(got.elsewhere);
    }
}

TEST(FieldLines, StopAtLmax)
{
    TestScene sc;
    sc.add(3000, 2500, 12);
    sc.lmax = 300;
    const Lines got = fieldLines(sc);
    ASSERT_EQ(got.segs.size(), 8u);
    for (const std::vector<Seg> &segs : got.segs) {
        double total = 0;
        for (const Seg &s : segs)
            total += length(s);
        EXPECT_NEAR(total, 300, 1e-9);
        // The limit counts from the circle, not the centre: 100 + 300 = 400 for a straight line.
        EXPECT_NEAR(std::hypot(segs.back().x2 - 3000, segs.back().y2 - 2500), 400, 1e-6);
    }
}

TEST(FieldLines, RandomScenesFollowTheFieldAndEndOnACircleOrTheEdge)
{
    int circle = 0, edge = 0, other = 0;
    for (unsigned seed = 1; seed <= 30; seed++) {
        std::mt19937 g(seed);
        std::uniform_real_distribution<double> x(100, 7355), y(370, 5195);
        std::uniform_int_distribution<int> v(scene::minValue, scene::maxValue);
        TestScene sc;
        sc.lmax = scene::lmaxTop;
        // Since 7 and 20 share no factor, 30 seeds in a row reach every count from 2 to 21; seed 1
        // gives 9 charges, seed 20 gives 2.
        const int n = 2 + int(seed * 7 % 20);
        for (int i = 0; i < n; i++) {
            const double px = x(g);
            sc.add(px, y(g), v(g));
        }
        const Lines got = fieldLines(sc);
        for (std::size_t i = 0; i < got.slots.size(); i++) {
            // Lines from a negative charge run against the field, so the cosine below is
            // multiplied by this sign to be near 1 in both cases.
            const double sign = sc.at(got.slots[i]).q > 0 ? 1 : -1;
            // Reaching the circle of a charge of the other sign.
            auto reached = [&](double px, double py, double tolerance) {
                // A positive tolerance shrinks the circle, so a point resting on it does not count
                // as inside; a negative one widens it, so the same point counts as arrived.
                for (int z = 0; z < sc.n(); z++) {
                    if (sc.at(z).q * sign < 0 &&
                        std::hypot(px - sc.at(z).x, py - sc.at(z).y) < 100 - tolerance)
                        return true;
                }
                return false;
            };
            const std::vector<Seg> &segs = got.segs[i];
            for (const Seg &s : segs) {
                EXPECT_LE(length(s), scene::dl + 1e-12);
                EXPECT_FALSE(reached(s.x2, s.y2, 1e-9));
                for (const double *p : {&s.x1, &s.x2}) {
                    double ex, ey;
                    field(sc, p[0], p[1], ex, ey);
                    const double c = sign * ((s.x2 - s.x1) * ex + (s.y2 - s.y1) * ey) /
                                     (length(s) * std::hypot(ex, ey));
                    EXPECT_GT(c, std::cos(2.001 * std::numbers::pi / 180)) << seed;
                }
            }
            // A line with nothing drawn has no last segment to read and enters none of the three
            // tallies.
            if (segs.empty())
                continue;
            const Seg &end = segs.back();
            if (reached(end.x2, end.y2, -1e-9))
                circle++;
            else if (onEdge(end.x2, end.y2) || end.y2 - 16 <= scene::stripHeight)
                edge++;
            else
                other++; // where the field vanishes, or the strip's gap hides the end
        }
    }
    EXPECT_GT(circle, 100);
    EXPECT_GT(edge, 100);
    // Integer division: 450 lines ended on a circle or edge give a bound of 4, so at most 3 may
    // end otherwise.
    EXPECT_LT(other, (circle + edge) / 100);
}
