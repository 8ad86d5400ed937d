/*
 * Checks the field lines a build draws: their shape and length, where they stop, what the strip
 * hides, and the order of the window calls around them. Most tests place charges, run goClick for
 * all lines or field for the one chosen by itec, and read back what the fake window recorded. The
 * undefined-step cases call traceLine directly with a sink of their own. The expected numbers
 * share one geometry: a line starts 120 to the right of its charge's centre, advances 16 a step,
 * and the strip ends at y = 270.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Rig.h"
#include "tracer/Tracer.h"

namespace {

double dist(double x, double y, const Charge &c) { return std::hypot(x - c.x, y - c.y); }

// True for an empty list as well, so a test that expects no line has to check for that separately.
bool allFinite(const std::vector<FakeWindow::Segment> &segs)
{
    for (const auto &s : segs)
        if (!std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) ||
            !std::isfinite(s.y2))
            return false;
    return true;
}

// Keeps traced segments without a window. The tracer hands over no colour, so the recorded one is
// just filled in as 0.
struct Collect : SegmentSink {
    std::vector<FakeWindow::Segment> segs;
    void segment(double x1, double y1, double x2, double y2) override
    {
        segs.push_back({x1, y1, x2, y2, 0});
    }
};

} // namespace

TEST(Field, LoneChargeSpiralsOutward)
{
    // A lone charge's line is a spiral whose n-th point lies sqrt(120² + 16²·n)
    // from the centre; the sign only decides which way it turns.
    const struct {
        int16_t q;
        // Length allowed for one line; at 16 a step, 2000 gives 125 segments and 4000 gives 250.
        int32_t lmax;
        size_t segments;
        // Each step is at right angles to the radius, so the squared radius grows by 256 a step:
        // 14400 + 256·125 = 46400, and 14400 + 256·250 = 78400, which is 280².
        double endRadius;
        double firstDy;
    } cases[] = {
        {12, 2000, 125, std::sqrt(46400.0), 16},
        {-12, 2000, 125, std::sqrt(46400.0), -16},
        {50, 2000, 125, std::sqrt(46400.0), 16},
        {12, 4000, 250, 280, 16},
    };
    for (const auto &c : cases) {
        Rig r;
        const Charge ch{3000, 2500, c.q};
        place(r, {ch});
        r.f.lmax = c.lmax;
        r.f.goClick();
        const auto &segs = r.w.segments;
        ASSERT_EQ(segs.size(), c.segments) << c.q << " " << c.lmax;
        EXPECT_EQ(segs[0].x1, 3120);
        EXPECT_EQ(segs[0].y1, 2500);
        EXPECT_EQ(segs[0].x2, 3120);
        EXPECT_EQ(segs[0].y2, 2500 + c.firstDy);
        EXPECT_NEAR(dist(segs.back().x2, segs.back().y2, ch), c.endRadius, 1e-6);
        // Each segment must begin exactly where the last one ended, while its length is allowed a
        // little rounding.
        for (size_t k = 1; k < segs.size(); k++) {
            EXPECT_EQ(segs[k].x1, segs[k - 1].x2);
            EXPECT_EQ(segs[k].y1, segs[k - 1].y2);
            EXPECT_NEAR(std::hypot(segs[k].x2 - segs[k].x1, segs[k].y2 - segs[k].y1), 16, 1e-9);
        }
        for (const auto &s : segs)
            EXPECT_EQ(s.c, 0u);
    }
}

TEST(Field, ChargeWithinStopRadiusOfStartPointGetsNoLine)
{
    Rig r;
    // The first line would start at x = 3120, only 80 from the second charge, so it is not drawn.
    // The second starts at 3320, 320 from the first charge, and is.
    place(r, {{3000, 2500, 12}, {3200, 2500, 12}});
    r.f.itec = 1;
    r.f.field();
    EXPECT_TRUE(r.w.segments.empty());
    r.f.itec = 2;
    r.f.field();
    EXPECT_FALSE(r.w.segments.empty());
}

TEST(Field, LineRunningIntoAChargeEndsJustOutsideIt)
{
    // The spiral of the first charge passes below it within reach of the
    // second, which lies in its way.
    Rig r;
    // Its value is 0, so it stops the line without bending it, and the walk up to there is the
    // lone spiral.
    const Charge obstacle{3000, 2700, 0};
    place(r, {{3000, 2500, 12}, obstacle});
    r.f.lmax = 4000;
    r.f.itec = 1;
    r.f.field();
    const auto &segs = r.w.segments;
    ASSERT_FALSE(segs.empty());
    // A full line would have 250 segments (4000 / 16), so fewer means it was cut short.
    ASSERT_LT(segs.size(), 250u);
    const double d = dist(segs.back().x2, segs.back().y2, obstacle);
    // The walk ends at the first point no more than 116 away. The point before was farther than
    // 116 and a step is 16, so the end cannot come closer than 100.
    EXPECT_GT(d, 100);
    EXPECT_LE(d, 116);
    // Leaves out the last segment, whose end is the one point allowed within 116.
    for (size_t k = 0; k + 1 < segs.size(); k++)
        EXPECT_GT(dist(segs[k].x2, segs[k].y2, obstacle), 116);
}

TEST(Field, ZeroChargeGetsNoLineButStillStopsOthersAndTurnsMagenta)
{
    Rig r;
    place(r, {{3000, 2500, 0}, {2800, 2500, 12}});
    r.f.goClick();
    EXPECT_TRUE(r.w.segments.empty()) << "the zero charge sits 80 from the other's start";
    EXPECT_EQ(r.w.shapes[1].fill, 0x00FF00FFu);
    EXPECT_EQ(r.w.shapes[2].fill, 0x000000FFu);
}

TEST(Field, SegmentsEndingInTheStripAreSkippedButTheWalkGoesOn)
{
    // Centred just below the strip, the spiral's top lies inside it.
    Rig r;
    // The strip's edge is 130 above this centre. The radius starts at 120 and grows past 200, so
    // the line goes in and out of the strip.
    place(r, {{3000, 400, 12}});
    r.f.goClick();
    Rig free;
    place(free, {{3000, 2500, 12}});
    free.f.goClick();
    const auto &segs = r.w.segments;
    ASSERT_LT(segs.size(), 125u);
    ASSERT_GT(segs.size(), 0u);
    bool gap = false, startsInStrip = false;
    for (size_t k = 0; k < segs.size(); k++) {
        EXPECT_GT(segs[k].y2, 270);
        // A segment that does not start at the previous one's end shows that steps between them
        // were walked but not drawn.
        if (k > 0 && segs[k].x1 != segs[k - 1].x2)
            gap = true;
        if (segs[k].y1 <= 270)
            startsInStrip = true;
    }
    EXPECT_TRUE(gap);
    EXPECT_TRUE(startsInStrip) << "a segment leaving the strip is drawn";
    // The hidden steps still count: the drawn segments are exactly the free
    // spiral's, moved up, less those ending in the strip.
    std::vector<FakeWindow::Segment> want;
    // The loop works on copies, moved up by 2100, the difference between the centres at 2500 and
    // 400.
    for (auto s : free.w.segments) {
        s.y1 -= 2100;
        s.y2 -= 2100;
        // The small margin keeps rounding between the two runs from counting a point on the
        // strip's edge differently.
        if (s.y2 > 270 + 1e-6)
            want.push_back(s);
    }
    ASSERT_EQ(segs.size(), want.size());
    for (size_t k = 0; k < segs.size(); k++) {
        EXPECT_NEAR(segs[k].x1, want[k].x1, 1e-6);
        EXPECT_NEAR(segs[k].y2, want[k].y2, 1e-6);
    }
}

TEST(Field, UndefinedStepEndsTheLineWithNothingNonFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *what;
        std::vector<Charge> charges;
        double R;
    } cases[] = {
        // The start point is the midpoint of two equal charges: no field.
        {"zero field", {{3000, 2500, 12}, {3240, 2500, 12}}, 100},
        // With no radius the walk starts on its own charge's centre.
        {"on own centre", {{3000, 2500, 12}}, 0},
        // Every term underflows: the field is exactly zero far away.
        {"far away", {{1e300, 1e300, 12}, {-1e300, 1e300, 12}}, 100},
        {"infinite place", {{inf, 2500, 12}, {3000, 2500, 12}}, 100},
    };
    for (const auto &c : cases) {
        Scene s;
        for (const auto &ch : c.charges)
            s.charges.push_back({ch.x, ch.y, ch.q});
        const int n = int(s.charges.size());
        for (int k = 0; k < n; k++) {
            Collect sink;
            traceLine({s.charges.data(), n, c.R, 16, 512000, 270}, k, sink);
            EXPECT_TRUE(allFinite(sink.segs)) << c.what << " line " << k;
            if (k == 0) {
                EXPECT_TRUE(sink.segs.empty()) << c.what;
            }
        }
    }
}

TEST(Build, ClearsRecoloursThenTracesInSlotOrder)
{
    Rig r;
    place(r, {{1500, 1500, 12}, {5000, 4000, -12}});
    // Makes slot 1 look selected. The build must replace the grey fill but leave sel and qsel as
    // they are.
    r.w.setShapeFill(1, grey);
    r.f.sel = true;
    r.f.qsel = 1;
    r.f.ich = 1;
    r.w.segments.push_back({0, 0, 1, 1, 0}); // a line of an earlier build
    r.w.calls.clear();
    r.f.goClick();
    // Segments are not in this list, so the two captions stand next to each other although the
    // lines are drawn between them.
    EXPECT_EQ(r.w.calls, (std::vector<std::string>{"clear", "fill 1", "repaint 1", "fill 2",
                                                   "repaint 2", "go стоп", "go строй"}));
    EXPECT_EQ(r.w.shapes[1].fill, 0x000000FFu);
    EXPECT_EQ(r.w.shapes[2].fill, 0x00FF0000u);
    EXPECT_TRUE(r.f.sel);
    EXPECT_EQ(r.f.qsel, 1);
    // Two lines of 125 each; the earlier line is gone. Index 125 is the first segment of slot 2,
    // at 5000 + 120.
    ASSERT_EQ(r.w.segments.size(), 250u);
    EXPECT_EQ(r.w.segments[0].x1, 1620);
    EXPECT_EQ(r.w.segments[125].x1, 5120);
    EXPECT_EQ(r.w.goCaption, "строй");
}

TEST(Build, CaptionReadsStopWhileLinesAreDrawn)
{
    // Looks at the caption at the moment of each draw, which the recorded calls cannot show.
    struct Watch : FakeWindow {
        int drawnUnderStop = 0, drawnOtherwise = 0;
        void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override
        {
            (goCaption == "стоп" ? drawnUnderStop : drawnOtherwise)++;
            FakeWindow::drawSegment(x1, y1, x2, y2, c);
        }
    } w;
    Form1 f(w);
    f.load();
    f.goClick();
    // load leaves one charge to trace, and 125 is its full line, so every segment came under the
    // stop caption.
    EXPECT_EQ(w.drawnUnderStop, 125);
    EXPECT_EQ(w.drawnOtherwise, 0);
}

TEST(Build, AllChargesZeroDrawsNothing)
{
    Rig r;
    place(r, {{1500, 1500, 0}, {5000, 4000, 0}});
    r.f.goClick();
    EXPECT_TRUE(r.w.segments.empty());
    EXPECT_EQ(r.w.shapes[1].fill, 0x00FF00FFu);
    EXPECT_EQ(r.w.shapes[2].fill, 0x00FF00FFu);
    EXPECT_EQ(r.w.goCaption, "строй");
}

TEST(Clear, ErasesLinesAndNothingElse)
{
    Rig r;
    r.f.load();
    r.f.goClick();
    // Set after the build, which would have recoloured the circle, so a clear that touched the
    // fill or the selection would show.
    r.w.setShapeFill(1, grey);
    r.f.sel = true;
    const std::string text = r.w.qtxt;
    r.f.clearClick();
    EXPECT_TRUE(r.w.segments.empty());
    EXPECT_EQ(r.w.shapes[1].fill, grey);
    EXPECT_TRUE(r.f.sel);
    EXPECT_EQ(r.w.qtxt, text);
}
