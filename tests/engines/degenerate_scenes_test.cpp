// Scenes where the field sum or the step has no finite value somewhere:
// charges on top of each other, a walk that lands on a centre, fields that
// cancel, places far outside the window. Whatever happens there, nothing
// non-finite may reach the surface and every line must end in time.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tracer/Tracer.h"

namespace {

struct Degenerate {
    std::string what;
    int32_t lmax = 2000;
    Scene charges;
    std::set<int> silent; // lines (of charges from 0) that must end before their first step

    Degenerate(std::string what, int32_t lmax) : what(std::move(what)), lmax(lmax) {}
    Degenerate &add(double cx, double cy, int16_t v)
    {
        charges.charges.push_back({cx, cy, v});
        return *this;
    }
    int n() const { return int(charges.charges.size()); }
    TraceScene trace(double R, double dl, double H) const
    {
        return {charges.charges.data(), n(), R, dl, lmax, H};
    }
};

// Counts each line's passes and checks each segment as it comes. With no strip
// (H at minus infinity) every pass that steps draws, so segments are passes
// and each starts where the last one ended.
struct Passes : SegmentSink {
    bool gapless = false;
    int itec = 0;
    int total = 0;
    std::vector<int> count = std::vector<int>(51, 0);
    std::vector<std::string> faults;
    double px = 0, py = 0;

    void line(int i) override { itec = i; }
    void segment(double x1, double y1, double x2, double y2) override
    {
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
            faults.push_back("line " + std::to_string(itec) + ": a segment not finite");
        else if (gapless && count[itec] > 0 && (x1 != px || y1 != py))
            faults.push_back("line " + std::to_string(itec) + ": a step that does not join");
        count[itec]++;
        total++;
        px = x2;
        py = y2;
    }
};

std::vector<Degenerate> scenes()
{
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    std::vector<Degenerate> s;

    s.emplace_back("five charges at one point", 2000);
    for (int16_t v : {12, -12, 50, 0, 7})
        s.back().add(3000, 2500, v);

    // Equal and opposite on one spot: no field anywhere.
    s.emplace_back("opposite charges at one point", 2000);
    s.back().add(3000, 2500, 12).add(3000, 2500, -12).silent = {0, 1};

    // The first line starts on the second charge's centre.
    s.emplace_back("start point on a centre", 2000);
    s.back().add(3000, 2500, 12).add(3120, 2500, -12).silent = {0};

    // The first line starts halfway between two equal charges.
    s.emplace_back("zero field at the start", 2001);
    s.back().add(3000, 2500, 12).add(3240, 2500, 12).silent = {0};

    s.emplace_back("fifty charges in a grid, longest lines", 512000);
    for (int i = 0; i < 50; i++)
        s.back().add(400 + 700 * (i % 10), 600 + 1000 * (i / 10), int16_t(i % 2 ? -12 : 12));

    s.emplace_back("fifty charges scattered, values -50..50", 32000);
    std::mt19937 gen(5);
    for (int i = 0; i < 50; i++)
        s.back().add(std::uniform_real_distribution<double>(0, 7455)(gen),
                     std::uniform_real_distribution<double>(270, 5295)(gen),
                     int16_t(std::uniform_int_distribution<int>(-50, 50)(gen)));

    s.emplace_back("all values zero", 512000);
    for (int i = 0; i < 50; i++)
        s.back().add(100 + 140 * i, 300 + 90 * i, 0);

    // Out here 120 twips are lost in the rounding, so a line starts on its own
    // centre; further out the squares overflow and the terms vanish.
    s.emplace_back("places far outside the window", 16000);
    s.back()
        .add(-1e6, 3e6, 12)
        .add(1e20, 2500, 12)
        .add(1e15, -1e15, -50)
        .add(1e300, 1e300, 12)
        .add(-big, 0, -12)
        .add(big, big, 12)
        .add(tiny, tiny, 3)
        .add(3000, 2500, -7)
        .silent = {1, 3, 4, 5};
    return s;
}

} // namespace

TEST(DegenerateScenes, NothingNonFiniteAndEveryLineEndsInTime)
{
    for (const Degenerate &sc : scenes()) {
        const double dl = 16;
        const int most = int(std::ceil(sc.lmax / dl));
        for (double H : {-std::numeric_limits<double>::infinity(), 270.0}) {
            const TraceScene ts = sc.trace(100, dl, H);
            Passes p;
            p.gapless = H < 0;
            traceLines(ts, p);
            const std::string how = sc.what + (H < 0 ? "" : ", strip 270");
            EXPECT_EQ(p.faults, std::vector<std::string>{}) << how;
            for (int i = 0; i < sc.n(); i++) {
                EXPECT_LE(p.count[i], most) << how << ", line " << i;
                if (sc.charges.charges[i].q == 0 || sc.silent.count(i)) {
                    EXPECT_EQ(p.count[i], 0) << how << ", line " << i;
                }
            }
        }
    }
}

TEST(DegenerateScenes, LineOfAZeroChargeEndsAtOnce)
{
    // The build never traces a charge of value 0; traced alone, it has no
    // field, and its line must still end with nothing drawn.
    Degenerate sc("a lone zero", 512000);
    sc.add(3000, 2500, 0);
    Passes p;
    traceLine(sc.trace(100, 16, 270), 0, p);
    EXPECT_EQ(p.total, 0);
    EXPECT_EQ(p.faults, std::vector<std::string>{});
}
