#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "LineRecord.h"
#include "Scenes.h"
#include "picture/Precise.h"

namespace {

Lines precise(const TestScene &scene)
{
    Lines got;
    tracePreciseLines(scene.trace(), got);
    return got;
}

// The potential and field written out plainly, in long double.
struct Field {
    long double v, ex, ey;
};
Field field(const TestScene &sc, double x, double y)
{
    Field f{0, 0, 0};
    for (int z = 0; z < sc.n(); z++) {
        const long double dx = x - sc.at(z).x, dy = y - sc.at(z).y,
                          r = std::sqrt(dx * dx + dy * dy);
        f.v += sc.at(z).q / r;
        f.ex += sc.at(z).q * dx / (r * r * r);
        f.ey += sc.at(z).q * dy / (r * r * r);
    }
    return f;
}

double length(const Seg &s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); }

} // namespace

TEST(PreciseLines, LoneChargeLineIsACircleThatClosesAfterOneTurn)
{
    for (int q : {12, -12, 1, 50}) {
        TestScene sc;
        sc.add(3000, 2500, q);
        sc.lmax = scene::lmaxTop;
        const Lines got = precise(sc);
        ASSERT_EQ(got.slots, std::vector<int>{0});
        const std::vector<Seg> &segs = got.segs[0];
        ASSERT_GT(segs.size(), 40u) << q;
        // It starts where the default walk does, going the same way round:
        // down on the screen for a positive charge, up for a negative one.
        EXPECT_EQ(segs[0].x1, 3120);
        EXPECT_EQ(segs[0].y1, 2500);
        EXPECT_EQ(segs[0].y2 > 2500, q > 0);
        EXPECT_EQ(segs.back().x2, 3120);
        EXPECT_EQ(segs.back().y2, 2500);
        double total = 0, turned = 0;
        for (std::size_t k = 0; k < segs.size(); k++) {
            const Seg &s = segs[k];
            EXPECT_NEAR(std::hypot(s.x2 - 3000, s.y2 - 2500), 120, 1e-6) << q << " " << k;
            EXPECT_LE(length(s), scene::dl);
            if (k > 0) {
                EXPECT_EQ(s.x1, segs[k - 1].x2);
                EXPECT_EQ(s.y1, segs[k - 1].y2);
            }
            total += length(s);
            turned += std::remainder(std::atan2(s.y2 - 2500, s.x2 - 3000) -
                                         std::atan2(s.y1 - 2500, s.x1 - 3000),
                                     2 * std::numbers::pi);
        }
        EXPECT_NEAR(total, 2 * std::numbers::pi * 120, 0.001 * 2 * std::numbers::pi * 120);
        // Once round, clockwise on the screen (y down) for a positive charge.
        EXPECT_NEAR(turned, q > 0 ? 2 * std::numbers::pi : -2 * std::numbers::pi, 1e-9);
    }
}

namespace {

// n charges of values from -50 to 50 (some 0) at random places below the strip.
TestScene randomScene(unsigned seed, int n, int32_t lmax)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> x(100, 7355), y(370, 5195);
    std::uniform_int_distribution<int> v(scene::minValue, scene::maxValue);
    TestScene sc;
    sc.lmax = lmax;
    for (int i = 0; i < n; i++) {
        const double px = x(g);
        sc.add(px, y(g), v(g));
    }
    return sc;
}

// The point lies within the stop radius of a charge other than itec.
bool blocked(const TestScene &sc, int itec, double x, double y)
{
    for (int p = 0; p < sc.n(); p++) {
        if (p != itec && std::pow(sc.at(p).x - x, 2) + std::pow(sc.at(p).y - y, 2) <=
                             std::pow(scene::R + scene::dl, 2))
            return true;
    }
    return false;
}

} // namespace

TEST(PreciseLines, RandomScenesKeepTheirPotentialAndCloseUnlessStopped)
{
    int closed = 0, stopped = 0;
    for (unsigned seed = 1; seed <= 40; seed++) {
        const TestScene sc = randomScene(seed, 2 + seed * 7 % 49, scene::lmaxTop);
        const Lines got = precise(sc);
        for (std::size_t i = 0; i < got.slots.size(); i++) {
            const int s = got.slots[i];
            const double x0 = sc.at(s).x + 120, y0 = sc.at(s).y;
            const long double v0 = field(sc, x0, y0).v;
            const std::vector<Seg> &segs = got.segs[i];
            for (const Seg &g : segs) {
                EXPECT_LE(std::abs(field(sc, g.x2, g.y2).v - v0), 1e-9 * std::abs(v0))
                    << seed << " " << s;
                EXPECT_LE(length(g), scene::dl);
                // The chord's middle lies within a fifteenth of a pixel of
                // the curve: its potential is off by at most |E| times that.
                const Field m = field(sc, (g.x1 + g.x2) / 2, (g.y1 + g.y2) / 2);
                EXPECT_LE(std::abs(m.v - v0), 1.0 * std::hypot(m.ex, m.ey)) << seed << " " << s;
            }
            if (blocked(sc, s, x0, y0)) {
                EXPECT_TRUE(segs.empty());
                continue;
            }
            ASSERT_FALSE(segs.empty()) << seed << " " << s;
            const Seg &end = segs.back();
            if (end.x2 == x0 && end.y2 == y0) {
                closed++;
                for (const Seg &g : segs)
                    EXPECT_FALSE(blocked(sc, s, g.x2, g.y2));
            } else {
                stopped++;
                EXPECT_TRUE(blocked(sc, s, end.x2, end.y2))
                    << "seed " << seed << ": line " << s << " neither closes nor stops at a charge";
            }
        }
    }
    // Both endings occur among these scenes.
    EXPECT_GT(closed, 20);
    EXPECT_GT(stopped, 20);
}

TEST(PreciseLines, EndLikeTheDefaultWalkWhenTheyCannotClose)
{
    // Two charges 200 apart: the left one's start point lies 80 from the
    // right one, so it gets no line; the right one's circles its neighbour.
    TestScene pair;
    pair.add(3000, 2500, 12);
    pair.add(3200, 2500, 12);
    pair.lmax = scene::lmaxTop;
    const Lines got = precise(pair);
    ASSERT_EQ(got.slots, (std::vector<int>{0, 1}));
    EXPECT_TRUE(got.segs[0].empty());
    EXPECT_EQ(got.segs[1].back().x2, 3320);
    EXPECT_EQ(got.segs[1].back().y2, 2500);

    // A short lmax: the line stops after lmax twips, short of its start.
    TestScene lone;
    lone.add(3000, 2500, 12);
    lone.lmax = 400;
    const Lines cut = precise(lone);
    double total = 0;
    for (const Seg &s : cut.segs[0])
        total += length(s);
    EXPECT_NEAR(total, 400, 0.01);
}

TEST(PreciseLines, SegmentsEndingInTheStripAreNotDrawn)
{
    // A circle of radius 120 around a charge 50 below the strip's edge: its
    // top runs through the strip, where no segment ends; the rest is drawn.
    TestScene sc;
    sc.add(3000, scene::stripHeight + 50, 12);
    const Lines got = precise(sc);
    ASSERT_FALSE(got.segs[0].empty());
    int gaps = 0;
    for (std::size_t k = 0; k < got.segs[0].size(); k++) {
        const Seg &s = got.segs[0][k];
        EXPECT_GT(s.y2, scene::stripHeight);
        if (k > 0 && (s.x1 != got.segs[0][k - 1].x2 || s.y1 != got.segs[0][k - 1].y2))
            gaps++;
    }
    EXPECT_EQ(gaps, 1);
}
