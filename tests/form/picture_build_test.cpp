/*
 * Compares a build with picture options against the plain build and against segments traced
 * directly from the same charges. The direct traces go into a sink that keeps them with a colour,
 * in the order the window should receive them, and the two lists are then compared bit by bit. The
 * recorded calls show where the parts fall between the two captions of the go button.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Rig.h"
#include "build/Picture.h"
#include "history/Restore.h"
#include "picture/FieldLines.h"
#include "picture/Precise.h"

namespace {

const std::initializer_list<Charge> dipole = {{3000, 2500, 12}, {3700, 2600, -12}, {5000, 1200, 0}};

// The segment call carries no colour, so the test sets this field before a trace and the sink
// stamps it on what follows.
struct Kept : SegmentSink {
    std::vector<FakeWindow::Segment> segs;
    uint32_t colour = 0;
    void segment(double x1, double y1, double x2, double y2) override
    {
        segs.push_back({x1, y1, x2, y2, colour});
    }
};

// Comparing bytes is stricter than ==, which would take 0.0 and -0.0 as equal. The coordinates are
// copied into plain arrays so that no padding is compared.
bool sameBits(const FakeWindow::Segment &a, const FakeWindow::Segment &b)
{
    const double pa[4] = {a.x1, a.y1, a.x2, a.y2}, pb[4] = {b.x1, b.y1, b.x2, b.y2};
    return std::memcmp(pa, pb, sizeof pa) == 0 && a.c == b.c;
}

} // namespace

TEST(PictureBuild, WithEveryOptionOffItIsTheBuildItself)
{
    Rig a, b;
    place(a, dipole);
    place(b, dipole);
    a.f.lmax = b.f.lmax = 8000;
    a.f.goClick();
    buildPicture(b.f, b.w, {});
    EXPECT_EQ(a.w.calls, b.w.calls);
    ASSERT_EQ(a.w.segments.size(), b.w.segments.size());
    for (std::size_t k = 0; k < a.w.segments.size(); k++)
        EXPECT_TRUE(sameBits(a.w.segments[k], b.w.segments[k])) << k;
    EXPECT_FALSE(b.w.shaded);
}

// Each option adds its part in its place: the map before any line, the
// equipotentials (true ones or the walk) in black, then the field lines in
// their own colour; the rest of the build stays.
TEST(PictureBuild, OptionsDrawTheirPartsInOrderBetweenStopAndBuild)
{
    const struct {
        PictureOptions o;
    } cases[] = {{{true, false, false}},
                 {{false, true, false}},
                 {{false, false, true}},
                 {{true, true, true}}};
    for (const auto &c : cases) {
        Rig r;
        place(r, dipole);
        r.f.lmax = 8000;
        r.w.shapes[1].fill = grey; // a selection's grey goes, as in every build
        buildPicture(r.f, r.w, c.o);

        Kept want;
        const Scene charges = take(r.f);
        const TraceScene sc = traceView(charges, r.f.lmax, r.w.qtxtH);
        want.colour = black;
        if (c.o.precise)
            tracePreciseLines(sc, want);
        else
            traceLines(sc, want);
        // From here to the end of the loop body this count hides the colour of the same name, so
        // the black lines have to be given their colour above.
        const std::size_t black = want.segs.size();
        want.colour = scene::fieldLineColour;
        if (c.o.fieldLines)
            traceFieldLines(sc, want);
        ASSERT_GT(black, 0u);
        ASSERT_EQ(r.w.segments.size(), want.segs.size());
        for (std::size_t k = 0; k < want.segs.size(); k++)
            ASSERT_TRUE(sameBits(r.w.segments[k], want.segs[k])) << k;

        EXPECT_EQ(r.w.calls.front(), "clear");
        EXPECT_EQ(r.w.calls.back(), "go строй");
        const auto stop = std::find(r.w.calls.begin(), r.w.calls.end(), "go стоп");
        // Must stop the test on failure, because the next call is read through this iterator.
        ASSERT_NE(stop, r.w.calls.end());
        if (c.o.map) {
            EXPECT_EQ(*(stop + 1), "shade 0") << "the map comes before every line";
        }
        EXPECT_EQ(r.w.shaded, c.o.map);
        for (int i = 1; i <= 3; i++)
            EXPECT_EQ(r.w.shapes[i].fill, qcolor(r.f.q[i]));
        EXPECT_EQ(r.w.goCaption, "строй");
    }
}
