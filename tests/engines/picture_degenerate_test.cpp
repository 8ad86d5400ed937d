// The true equipotentials, the field lines and the potential map on scenes
// where the potential or the field has no finite value somewhere: charges on
// top of each other, a start on a centre, fields that cancel, places far
// outside the window. Nothing non-finite may come out, and everything ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Scenes.h"
#include "picture/FieldLines.h"
#include "picture/PotentialMap.h"
#include "picture/Precise.h"

namespace {

struct Named {
    std::string what;
    TestScene scene;
    std::vector<int> silent; // charges (from 0) whose true equipotential is empty
};

std::vector<Named> scenes()
{
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    std::vector<Named> s;
    auto add = [&](std::string what, std::vector<int> silent) -> TestScene & {
        s.push_back({std::move(what), TestScene(), std::move(silent)});
        s.back().scene.lmax = scene::lmaxTop;
        return s.back().scene;
    };
    TestScene &together = add("five charges at one point", {});
    for (int v : {12, -12, 50, 0, 7})
        together.add(3000, 2500, v);
    TestScene &opposite = add("opposite charges at one point", {0, 1});
    opposite.add(3000, 2500, 12);
    opposite.add(3000, 2500, -12);
    TestScene &onCentre = add("start point on a centre", {0});
    onCentre.add(3000, 2500, 12);
    onCentre.add(3120, 2500, -12);
    // Halfway between two equal charges: no field at the first's start, nor
    // at the first field line's start.
    TestScene &cancel = add("zero field at the start", {0});
    cancel.add(3000, 2500, 12);
    cancel.add(3240, 2500, 12);
    TestScene &cancelCircle = add("zero field on a circle", {});
    cancelCircle.add(3000, 2500, 12);
    cancelCircle.add(3200, 2500, 12);
    TestScene &far = add("places far outside the window", {1, 3, 4, 5});
    far.add(-1e6, 3e6, 12);
    far.add(1e20, 2500, 12);
    far.add(1e15, -1e15, -50);
    far.add(1e300, 1e300, 12);
    far.add(-big, 0, -12);
    far.add(big, big, 12);
    far.add(tiny, tiny, 3);
    far.add(3000, 2500, -7);
    return s;
}

struct Check : SegmentSink {
    std::vector<int> slots;
    std::vector<long> count;
    long faults = 0;
    void line(int itec) override
    {
        slots.push_back(itec);
        count.push_back(0);
    }
    void segment(double x1, double y1, double x2, double y2) override
    {
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
            faults++;
        count.back()++;
    }
};

} // namespace

TEST(PictureDegenerateScenes, NothingNonFiniteAndEverythingEnds)
{
    for (const Named &n : scenes()) {
        const TraceScene sc = n.scene.trace();
        Check precise;
        tracePreciseLines(sc, precise);
        EXPECT_EQ(precise.faults, 0) << n.what;
        for (std::size_t i = 0; i < precise.slots.size(); i++) {
            const int s = precise.slots[i];
            if (std::find(n.silent.begin(), n.silent.end(), s) != n.silent.end()) {
                EXPECT_EQ(precise.count[i], 0) << n.what << ", line " << s;
            }
        }
        Check field;
        traceFieldLines(sc, field);
        EXPECT_EQ(field.faults, 0) << n.what;

        std::vector<uint32_t> pixels(100 * 80);
        potentialMap(sc, pixels.data(), 100, 80, 100, 75);
        for (std::size_t k = 100 * 4; k < pixels.size(); k++)
            ASSERT_EQ(pixels[k] >> 24, 0xFFu) << n.what;
    }
}

TEST(PictureDegenerateScenes, ZeroFieldOnACircleLeavesOutOnlyThatFieldLine)
{
    // Two charges of 12 200 apart: their circles touch where the fields
    // cancel, the start of the first's field line at angle 0 and of the
    // second's at angle 180 degrees; only those two are missing.
    TestScene sc;
    sc.add(3000, 2500, 12);
    sc.add(3200, 2500, 12);
    Check field;
    traceFieldLines(sc.trace(), field);
    ASSERT_EQ(field.slots.size(), 16u);
    for (std::size_t i = 0; i < 16; i++)
        EXPECT_EQ(field.count[i] > 0, i != 0 && i != 8 + 4) << i;
}
