// The field in a lesson's units against its closed form, and the lines the
// measurements draw: each holds its potential at every vertex.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ClosedForm.h"
#include "Scenes.h"
#include "measure/Arrows.h"
#include "measure/Family.h"
#include "measure/Field.h"
#include "measure/Level.h"

namespace {

// Equal and opposite charges, so the potential is 0 wherever both are equally far. The points the
// tests pick lie off that line, since a tolerance taken relative to the potential would be 0 on
// it.
TestScene dipole()
{
    TestScene sc;
    sc.add(3000, 2500, 12);
    sc.add(4000, 2600, -12);
    return sc;
}

// The fourth charge is 0: it adds nothing to the potential, yet it still has a circle, which the
// arrow test checks along with the others.
TestScene three()
{
    TestScene sc;
    sc.add(2000, 1500, 30);
    sc.add(5200, 2000, -7);
    sc.add(3500, 4200, 12);
    sc.add(6000, 4500, 0);
    return sc;
}

// Asks fieldAt rather than the picture::Potential handed to levelThrough, so a line is checked by
// another call than the one that drew it.
double potentialAt(const TestScene &sc, double x, double y)
{
    return measure::fieldAt(sc.trace(), x, y).phi;
}

} // namespace

TEST(MeasureField, LoneChargeAndDipoleMatchTheClosedForm)
{
    TestScene lone;
    lone.add(3000, 2500, 12);
    const struct {
        const char *name;
        TestScene sc;
        double x, y;
    } cases[] = {
        {"lone, beside", lone, 3567, 2500},
        {"lone, diagonal", lone, 1234.5, 4321.25},
        {"lone, on the rim", lone, 3000, 2600},
        {"dipole, between", dipole(), 3500, 2400},
        {"dipole, outside", dipole(), 6500, 5000},
        {"dipole, near the negative", dipole(), 4120, 2650},
    };
    for (const auto &c : cases) {
        const measure::FieldValue got = measure::fieldAt(c.sc.trace(), c.x, c.y);
        const measure::FieldValue want = closedForm(c.sc, c.x, c.y);
        EXPECT_TRUE(got.exists()) << c.name;
        // Relative, so one bound serves near and far points. "dipole, between" is 509.9 from one
        // centre and 538.5 from the other, which keeps the wanted value, and so the bound, above
        // 0.
        EXPECT_NEAR(got.phi, want.phi, 1e-12 * std::abs(want.phi)) << c.name;
        // Both components are held to the size of the whole field: beside the lone charge ey is 0,
        // and a bound relative to it would allow no rounding at all.
        const double e = std::hypot(want.ex, want.ey);
        EXPECT_NEAR(got.ex, want.ex, 1e-12 * e) << c.name;
        EXPECT_NEAR(got.ey, want.ey, 1e-12 * e) << c.name;
    }
    // A lone 1 nC at 1 cm: k 1e-9 / 0.01 volts, the field along x, away.
    TestScene one;
    one.add(1000, 1000, 1);
    // 567 twips are 1 cm. The field of a lone charge is its potential over the distance: 898.755 /
    // 0.01 = 89875.5.
    const measure::FieldValue f = measure::fieldAt(one.trace(), 1567, 1000);
    EXPECT_NEAR(f.phi, 898.75517923, 1e-9);
    EXPECT_NEAR(f.ex, 89875.517923, 1e-7);
    EXPECT_EQ(f.ey, 0);
    // On a centre there is no value.
    EXPECT_FALSE(measure::fieldAt(dipole().trace(), 3000, 2500).exists());
    // Only the other three charges count here, and none of them is at this point, so the value is
    // finite even on the centre.
    EXPECT_TRUE(measure::fieldAt(three().trace(), 6000, 4500).exists()) << "a charge of 0";
}

// Each line of the family keeps its value at every vertex; the values are
// whole multiples of a step of 1, 2 or 5 times a power of ten.
TEST(MeasureFamily, LinesHoldEquallySpacedValuesAtEveryVertex)
{
    for (const TestScene &sc : {dipole(), three(), scattered(12, 2000, 5)}) {
        const picture::Potential pot(sc.trace());
        const measure::Range r = measure::rangeSeen(pot, sc.trace());
        const measure::Step step = measure::familyStep(r);
        // m is 0 when a range gives no step, as the next test shows. Stopping here keeps v / s
        // below from dividing by 0.
        ASSERT_TRUE(step.m == 1 || step.m == 2 || step.m == 5);
        const double s = step.volts();
        EXPECT_EQ(s, std::pow(10.0, step.n) * step.m);
        std::vector<measure::Level> levels;
        // Levels arrive one at a time and are kept, because the spacing check needs each one's
        // predecessor. They must come in rising order.
        measure::traceFamily(sc.trace(), [&](const measure::Level &l) { levels.push_back(l); });
        ASSERT_GE(levels.size(), 8u);
        ASSERT_LE(levels.size(), 25u);
        for (std::size_t k = 0; k < levels.size(); k++) {
            const double v = levels[k].value;
            EXPECT_GE(v, r.lo);
            EXPECT_LE(v, r.hi);
            EXPECT_EQ(v / s, std::round(v / s)) << v;
            if (k > 0) {
                // The first term allows for rounding in large values, the second keeps the bound
                // above 0 when v is 0.
                EXPECT_NEAR(v - levels[k - 1].value, s, 1e-12 * std::abs(v) + 1e-12 * s);
            }
            EXPECT_EQ(levels[k].colour, measure::levelColour(v));
            // The zero line is held to a part of the step instead.
            const double tol = 1e-9 * (v != 0 ? std::abs(v) : s);
            // Misses are counted and reported once per line, so a line gone astray gives one
            // failure instead of one for each segment.
            std::size_t off = 0;
            for (const picture::Segment &g : levels[k].segs) {
                off += std::abs(potentialAt(sc, g.x2, g.y2) - v) > tol;
                EXPECT_LE(std::hypot(g.x2 - g.x1, g.y2 - g.y1), scene::dl + 1e-9);
            }
            EXPECT_EQ(off, 0u) << "line " << v << " of " << levels[k].segs.size();
        }
        // The two lines next to the extremes are drawn: the family spans the range.
        EXPECT_FALSE(levels.front().segs.empty());
        EXPECT_FALSE(levels.back().segs.empty());
    }
}

TEST(MeasureFamily, StepPutsAboutTenToTwentyValuesInTheRange)
{
    // In these cases the step is the largest 1, 2 or 5 times a power of ten not above a tenth of
    // the width: 3 to 250 is 247 wide, a tenth is 24.7, the step is 20, and 20 to 240 makes 12
    // values.
    const struct {
        measure::Range r;
        int m, n;
    } cases[] = {
        {{-50000, 50000}, 1, 4}, {{0, 1}, 1, -1},      {{3, 250}, 2, 1},
        {{-7, -6.2}, 5, -2},     {{12.5, 12.5}, 0, 0}, {{1, NAN}, 0, 0},
    };
    for (const auto &c : cases) {
        const measure::Step s = measure::familyStep(c.r);
        EXPECT_EQ(s.m, c.m) << c.r.lo << " " << c.r.hi;
        // A range without width or with a NaN end has no step, so its n means nothing and no
        // values are asked for.
        if (s.m != 0) {
            EXPECT_EQ(s.n, c.n) << c.r.lo << " " << c.r.hi;
            const std::size_t n = measure::familyValues(c.r, s).size();
            EXPECT_GE(n, 10u);
            EXPECT_LE(n, 21u);
        }
    }
    // Values of a step below 1 are the nearest doubles to their decimals.
    const std::vector<double> v = measure::familyValues({0.05, 0.35}, {1, -1});
    // Compared exactly: 3 * 0.1 is 0.30000000000000004 in doubles, so plain multiples of the step
    // would fail here.
    EXPECT_EQ(v, (std::vector<double>{0.1, 0.2, 0.3}));
}

TEST(MeasureThrough, LinePassesThroughItsPointAndHoldsItsPotential)
{
    TestScene lone;
    lone.add(1000, 1000, 12);
    const struct {
        const char *name;
        TestScene sc;
        double x, y;
        bool closes;
    } cases[] = {
        {"dipole, round the positive", dipole(), 2700, 2300, true},
        {"dipole, far out", dipole(), 6800, 800, true},
        {"three charges", three(), 3000, 3000, true},
        {"lone, a circle too big for the reach", lone, 7000, 5000, false},
        {"just outside a circle", dipole(), 3105, 2500, true},
    };
    for (const auto &c : cases) {
        const picture::Potential pot(c.sc.trace());
        measure::Level line;
        Label value;
        ASSERT_TRUE(measure::levelThrough(pot, c.sc.trace(), c.x, c.y, line, value)) << c.name;
        ASSERT_GT(line.segs.size(), 10u) << c.name;
        const double v0 = potentialAt(c.sc, c.x, c.y);
        EXPECT_EQ(line.value, v0) << c.name;
        // Both ends of every segment are looked at, since an open line need not finish at the
        // point it was asked to pass through.
        double nearest = INFINITY;
        for (const picture::Segment &g : line.segs) {
            nearest = std::min(
                {nearest, std::hypot(g.x1 - c.x, g.y1 - c.y), std::hypot(g.x2 - c.x, g.y2 - c.y)});
            EXPECT_LE(std::abs(potentialAt(c.sc, g.x2, g.y2) - v0), 1e-9 * std::abs(v0)) << c.name;
        }
        EXPECT_LE(nearest, 1e-6) << c.name;
        const picture::Segment &last = line.segs.back();
        // Exact equality on purpose: a closed line must end on the very coordinates it was asked
        // for, not merely near them, and an open one must not.
        EXPECT_EQ(last.x2 == c.x && last.y2 == c.y, c.closes) << c.name;
        EXPECT_TRUE(labelling::hasRoom(c.sc.trace(), value, {})) << c.name;
    }
    // On a circle, or its rim, there is no line.
    measure::Level line;
    Label value;
    const TestScene d = dipole();
    // 3100 is exactly 100 from the centre, and the rim counts as the circle; 3105 above is far
    // enough out to get its line.
    EXPECT_FALSE(
        measure::levelThrough(picture::Potential(d.trace()), d.trace(), 3100, 2500, line, value));
    EXPECT_FALSE(
        measure::levelThrough(picture::Potential(d.trace()), d.trace(), 3000, 2500, line, value));
}

// Labels keep clear of the circles, inside the area, apart from each other.
TEST(MeasureFamily, LabelsHaveRoomWhereTheyArePlaced)
{
    for (const TestScene &sc : {dipole(), three(), scattered(20, 2000, 9)}) {
        std::vector<Label> labels;
        measure::traceFamily(sc.trace(), [&](const measure::Level &l) {
            // The same vector goes through all the calls, so each level is handed the labels
            // already placed for the levels before it.
            measure::labelLevel(sc.trace(), l, labels);
        });
        ASSERT_FALSE(labels.empty());
        for (std::size_t k = 0; k < labels.size(); k++) {
            std::vector<Label> others = labels;
            // A label would collide with itself, so it is taken out first. The rest include labels
            // placed later, so each pair is checked both ways.
            others.erase(others.begin() + std::ptrdiff_t(k));
            EXPECT_TRUE(labelling::hasRoom(sc.trace(), labels[k], others)) << labels[k].text;
        }
    }
}

TEST(MeasureArrows, GridArrowsKeepOutOfCirclesAndShadeByStrength)
{
    for (const TestScene &sc : {dipole(), three(), scattered(30, 2000, 3)}) {
        const std::vector<measure::Arrow> arrows = measure::fieldArrows(sc.trace());
        ASSERT_GT(arrows.size(), 40u);
        for (const measure::Arrow &a : arrows) {
            picture::Segment s[3];
            measure::arrowSegments(a, s);
            EXPECT_NEAR(std::hypot(s[0].x2 - s[0].x1, s[0].y2 - s[0].y1), measure::arrowLength,
                        1e-9);
            const measure::FieldValue f = measure::fieldAt(sc.trace(), a.x, a.y);
            // The dot product equals the product of the lengths only when the segment points along
            // the field; an arrow turned round would give the negative.
            EXPECT_NEAR((s[0].x2 - s[0].x1) * f.ex + (s[0].y2 - s[0].y1) * f.ey,
                        measure::arrowLength * std::hypot(f.ex, f.ey), 1e-9 * a.e * 300);
            for (const picture::Segment &g : s) {
                // A straight segment has its smallest y at one of its ends, so checking the two
                // ends covers all of it.
                EXPECT_GT(std::min(g.y1, g.y2), sc.H);
                // No point of the segment within R of a centre.
                for (int z = 0; z < sc.n(); z++) {
                    const double dx = g.x2 - g.x1, dy = g.y2 - g.y1;
                    // The nearest point of the segment, held between its ends. From (0, 0) to
                    // (300, 0) with a centre at (400, 50), t is 1.33, cut to 1: the distance is
                    // 111.8, not the 50 to the endless line.
                    const double t = std::clamp(
                        ((sc.at(z).x - g.x1) * dx + (sc.at(z).y - g.y1) * dy) / (dx * dx + dy * dy),
                        0.0, 1.0);
                    EXPECT_GT(std::hypot(g.x1 + t * dx - sc.at(z).x, g.y1 + t * dy - sc.at(z).y),
                              scene::R);
                }
            }
        }
        // Stronger is never lighter; the weakest and strongest span the shades.
        for (const measure::Arrow &a : arrows) {
            for (const measure::Arrow &b : arrows) {
                if (a.e < b.e) {
                    // The shades run from 0xA0A0A0 to 0, so the low byte is enough to compare
                    // them. Equal shades pass, as different strengths may share one.
                    EXPECT_GE(a.colour & 0xFF, b.colour & 0xFF);
                }
            }
        }
        const auto [weak, strong] = std::minmax_element(arrows.begin(), arrows.end(),
                                                        [](auto &a, auto &b) { return a.e < b.e; });
        EXPECT_EQ(weak->colour, 0xA0A0A0u);
        EXPECT_EQ(strong->colour, 0u);
    }
    // Arrow grid points stand about 450 twips apart.
    const std::vector<measure::Arrow> a = measure::fieldArrows(three().trace());
    // Relies on the arrows running along x first, with no grid point left out between the first
    // two.
    EXPECT_EQ(a[1].x - a[0].x, measure::arrowSpacing);
}
