/*
 * Sends presses, moves, releases and double-clicks to the form and checks marks, positions,
 * selection, captions and VQ. A press marks the circles it hits by setting their tag to "1", a
 * move drags a marked one, and a release sets the tags back to "0". A double-click selects a
 * charge or ends the selection, and it also makes the charge it hits the current one, which VQ
 * then edits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Rig.h"

namespace {

// As the window delivers it: press, release, double-click, release.
void doubleClick(Rig &r, float x, float y)
{
    // dblClick takes no position, so the point has to reach the form through the mouse events
    // before it. The second press comes as the double-click itself, without another mouseDown.
    r.f.mouseDown(1, 0, x, y);
    r.f.mouseUp(1, 0, x, y);
    r.f.dblClick();
    r.f.mouseUp(1, 0, x, y);
}

using Texts = std::vector<std::string>;

// One tag for each charge in slot order, "1" for a marked circle.
Texts tags(const Rig &r)
{
    Texts t;
    for (int i = 1; i <= r.f.nq; i++)
        t.push_back(r.w.shapes[i].tag);
    return t;
}

} // namespace

TEST(Press, HitsInsideAndOnTheEdge)
{
    // The radius is 100 and the edge counts. (-60, 80) hits since 3600 + 6400 is exactly 10000,
    // while (71, 71) misses with 5041 + 5041 = 10082, though it lies within the square around the
    // circle.
    const struct {
        float dx, dy;
        bool hit;
    } cases[] = {
        {0, 0, true},    {100, 0, true},  {0, -100, true}, {-60, 80, true},
        {60, -80, true}, {101, 0, false}, {0, 101, false}, {71, 71, false},
    };
    for (const auto &c : cases) {
        Rig r;
        place(r, {{3000, 2000, -12}});
        r.f.mouseDown(1, 0, 3000 + c.dx, 2000 + c.dy);
        EXPECT_EQ(r.w.shapes[1].tag, c.hit ? "1" : "0") << c.dx << "," << c.dy;
        // On a miss the caption is still the one load wrote, which has no blank before the index
        // and shows 12 although the charge is now -12.
        EXPECT_EQ(r.w.qtxt, c.hit ? "q( 1)=-12" : "q(1)= 12") << c.dx << "," << c.dy;
        EXPECT_EQ(r.f.xm, 3000 + c.dx);
        EXPECT_EQ(r.f.ym, 2000 + c.dy);
    }
}

TEST(Press, ShowsTheChargeButLeavesTheCurrentOne)
{
    Rig r;
    place(r, {{1000, 1000, 12}, {3000, 1000, -12}});
    // The press uses button 2 with shift 1, and the caption changes as for a plain press.
    r.f.mouseDown(2, 1, 3000, 1000);
    EXPECT_EQ(r.w.qtxt, "q( 2)=-12");
    EXPECT_EQ(r.f.ich, 1);
    // VQ edits the charge in ich, which is still 1 although the label shows charge 2.
    r.w.setVQValue(5);
    EXPECT_EQ(r.f.q[1], 5);
    EXPECT_EQ(r.f.q[2], -12);
    EXPECT_EQ(r.w.qtxt, "q( 1)= 5");
}

TEST(Press, OverlappingCircles)
{
    // 1 and 2 overlap; a press between them reaches both.
    Rig r;
    place(r, {{2000, 2000, 12}, {2100, 2000, -12}, {5000, 3000, 12}});
    // The point is 50 from either centre, so both circles get marked.
    r.f.mouseDown(1, 0, 2050, 2000);
    EXPECT_EQ(tags(r), (Texts{"1", "1", "0"}));
    EXPECT_EQ(r.w.qtxt, "q( 2)=-12") << "the label ends with the higher index";

    r.f.mouseMove(1, 0, 3000, 3000);
    EXPECT_EQ(r.f.xq[1], 3000) << "the lower index is dragged";
    EXPECT_EQ(r.f.xq[2], 2100);
    EXPECT_EQ(r.w.shapes[2].left, 2000);

    r.f.mouseUp(1, 0, 3000, 3000); // far from circle 2
    EXPECT_EQ(tags(r), (Texts{"0", "0", "0"}));
    r.f.mouseMove(0, 0, 4000, 4000);
    EXPECT_EQ(r.f.xq[1], 3000);
    EXPECT_EQ(r.f.xq[2], 2100) << "nothing follows the pointer once the button is up";

    Rig d;
    place(d, {{2000, 2000, 12}, {2100, 2000, -12}});
    doubleClick(d, 2050, 2000);
    EXPECT_TRUE(d.f.sel);
    EXPECT_EQ(d.f.qsel, 1) << "the double-click takes the lower index";
    EXPECT_EQ(d.f.ich, 1);
    EXPECT_EQ(d.w.shapes[1].fill, grey);
    EXPECT_EQ(d.w.shapes[2].fill, 0x00FF0000u);
    EXPECT_EQ(d.w.qtxt, "q( 1)= 12");
}

TEST(Move, CentreFollowsThePointerWithinTheClientArea)
{
    // Client area 7455 x 5295; the strip is as high as qtxt.
    const struct {
        // The centre is what gets clamped, not the circle's edge: x to 0..7455 and y to H..5295.
        // At (-1, 99999) it lands on (0, 5295), with part of the circle outside the area.
        float x, y, H;
        float cx, cy;
    } cases[] = {
        {3500.5f, 2500.25f, 270, 3500.5f, 2500.25f},
        {0, 270, 270, 0, 270},
        {7455, 5295, 270, 7455, 5295},
        {-40, 2500, 270, 0, 2500},
        {9000, 2500, 270, 7455, 2500},
        {3500, 100, 270, 3500, 270},
        {3500, -300, 270, 3500, 270},
        {3500, 6000, 270, 3500, 5295},
        {-1, 99999, 270, 0, 5295},
        {3500, 100, 300, 3500, 300},
    };
    for (const auto &c : cases) {
        Rig r;
        place(r, {{3000, 2000, 12}});
        // Changed after the charge is placed, so the move has to use the current height of the
        // strip. A pointer at y 100 then stops at 300 instead of 270.
        r.w.qtxtH = c.H;
        r.f.mouseDown(1, 0, 3050, 2030); // off-centre: no offset is kept
        r.w.calls.clear();
        r.f.mouseMove(1, 0, c.x, c.y);
        EXPECT_EQ(r.f.xq[1], c.cx) << c.x << "," << c.y;
        EXPECT_EQ(r.f.yq[1], c.cy) << c.x << "," << c.y;
        EXPECT_EQ(r.w.shapes[1].left, c.cx - 100) << c.x << "," << c.y;
        EXPECT_EQ(r.w.shapes[1].top, c.cy - 100) << c.x << "," << c.y;
        EXPECT_EQ(asSeen(r.w.calls), (Texts{"{left 1, top 1}"}));
    }
}

TEST(Move, WithNothingMarkedChangesNothing)
{
    Rig r;
    place(r, {{3000, 2000, 12}, {5000, 2000, 12}});
    // This press hits no circle, and the move then ends right on the centre of circle 1. Passing
    // over a circle must not pick it up.
    r.f.mouseDown(1, 0, 100, 4000);
    r.f.mouseMove(1, 0, 3000, 2000);
    // The calls are not cleared after the press, so this covers the missed press as well as the
    // move.
    EXPECT_TRUE(r.w.calls.empty());
    EXPECT_EQ(r.f.xq[1], 3000);
    EXPECT_EQ(r.f.yq[1], 2000);
}

TEST(Release, UnmarksEveryCircleWherever)
{
    const struct {
        const char *what;
        float x, y;
    } cases[] = {
        {"on circle 1", 1000, 1000},
        {"on circle 3", 5000, 3000},
        {"on the background", 4000, 4500},
        {"outside the window", -500, -500},
    };
    for (const auto &c : cases) {
        Rig r;
        place(r, {{1000, 1000, 12}, {3000, 1000, -12}, {5000, 3000, 12}});
        r.f.mouseDown(1, 0, 1000, 1000);
        // A second press without a release leaves the first mark in place, so two circles far
        // apart are marked at once.
        r.f.mouseDown(1, 0, 5000, 3000);
        ASSERT_EQ(tags(r), (Texts{"1", "0", "1"}));
        r.f.mouseUp(1, 0, c.x, c.y);
        EXPECT_EQ(tags(r), (Texts{"0", "0", "0"})) << c.what;
        r.f.mouseMove(0, 0, 2000, 2000);
        EXPECT_EQ(r.f.xq[1], 1000) << c.what;
        EXPECT_EQ(r.f.xq[3], 5000) << c.what;
    }
}

TEST(DoubleClick, SelectsOrReleases)
{
    // 1 red at (1000,1000), 2 blue at (3000,1000), 3 magenta at (5000,3000).
    // Before each double-click a plain click on circle 2 has happened.
    const struct {
        const char *what;
        int selected; // 0: nothing selected, ich 1
        float x, y;
        bool sel;
        // Ending a selection sets qsel back to 1, whichever charge was hit, while ich goes to the
        // one under the pointer. In "release 1 on 2" circle 1 gets its red back and charge 2
        // becomes current.
        int qsel, ich;
        uint32_t fill1, fill2, fill3;
        const char *qtxt;
    } cases[] = {
        {"select 2", 0, 3000, 1000, true, 2, 2, red, grey, magenta, "q( 2)=-12"},
        {"select 3", 0, 5000, 3000, true, 3, 3, red, blue, grey, "q( 3)= 0"},
        {"release 2 on 2", 2, 3000, 1000, false, 2, 2, red, blue, magenta, "q( 2)=-12"},
        {"release 1 on 2", 1, 3050, 1000, false, 1, 2, red, blue, magenta, "q( 2)=-12"},
        {"background, none selected", 0, 4000, 4500, false, 1, 1, red, blue, magenta, "q( 1)= 12"},
        {"background, 2 selected", 2, 4000, 4500, true, 2, 2, red, grey, magenta, "q( 2)=-12"},
    };
    for (const auto &c : cases) {
        Rig r;
        place(r, {{1000, 1000, 12}, {3000, 1000, -12}, {5000, 3000, 0}});
        r.f.sel = c.selected != 0;
        r.f.qsel = c.selected ? c.selected : 1;
        r.f.ich = int16_t(c.selected ? c.selected : 1);
        if (c.selected)
            r.w.shapes[c.selected].fill = grey;
        // Leaves the caption of charge 2 showing without making it current. A double-click on the
        // background must then bring back the caption of the current charge, "q( 1)= 12" when
        // nothing is selected.
        r.f.mouseDown(1, 0, 3000, 1000);
        r.f.mouseUp(1, 0, 3000, 1000);

        doubleClick(r, c.x, c.y);

        EXPECT_EQ(r.f.sel, c.sel) << c.what;
        EXPECT_EQ(r.f.qsel, c.qsel) << c.what;
        EXPECT_EQ(r.f.ich, c.ich) << c.what;
        EXPECT_EQ(r.w.shapes[1].fill, c.fill1) << c.what;
        EXPECT_EQ(r.w.shapes[2].fill, c.fill2) << c.what;
        EXPECT_EQ(r.w.shapes[3].fill, c.fill3) << c.what;
        EXPECT_EQ(r.w.qtxt, c.qtxt) << c.what;
        // VQ's Change writes into q[ich], so ich has to move before VQ does. Otherwise the new
        // charge's value would be stored in the old one.
        EXPECT_EQ(r.w.vq, r.f.q[c.ich]) << c.what;
        EXPECT_EQ(r.f.q[2], -12) << c.what;
    }
}

TEST(DoubleClick, SetsVQAfterTheCaptionAndRunsItsChangeNested)
{
    const struct {
        int16_t vq;
        std::vector<std::string> calls;
    } cases[] = {
        {12, {"fill 2", "qtxt q( 2)=-12", "setVQ -12", "qtxt q( 2)=-12"}},
        {-12, {"fill 2", "qtxt q( 2)=-12", "setVQ -12"}},
    };
    for (const auto &c : cases) {
        Rig r;
        place(r, {{1000, 1000, 12}, {3000, 1000, -12}});
        // Assigned directly, so no Change runs here. Starting from 12, the double-click alters VQ
        // and its Change writes the caption a second time; starting from -12, VQ stays and the
        // caption is written once.
        r.w.vq = c.vq;
        r.f.mouseDown(1, 0, 3000, 1000);
        r.f.mouseUp(1, 0, 3000, 1000);
        r.w.calls.clear();
        r.f.dblClick();
        EXPECT_EQ(r.w.calls, c.calls) << c.vq;
        EXPECT_EQ(r.f.q[2], -12) << c.vq;
        EXPECT_EQ(r.f.cq[2], blue) << c.vq;
    }
}

TEST(DoubleClick, ReleaseShowsTheValueSetMeanwhile)
{
    const struct {
        int16_t v;
        uint32_t fill;
    } cases[] = {{0, magenta}, {-3, blue}, {40, red}};
    for (const auto &c : cases) {
        Rig r;
        place(r, {{1000, 1000, 12}, {3000, 1000, -12}});
        doubleClick(r, 1000, 1000);
        // The charge is selected and current, so its value and stored colour change under the grey
        // fill. The second double-click must show that new colour: after 0 the circle turns
        // magenta, not the red it had before it was selected.
        r.w.setVQValue(c.v);
        EXPECT_EQ(r.w.shapes[1].fill, grey) << c.v << ": a value change recolours nothing";
        doubleClick(r, 1000, 1000);
        EXPECT_FALSE(r.f.sel) << c.v;
        EXPECT_EQ(r.w.shapes[1].fill, c.fill) << c.v;
        EXPECT_EQ(r.w.qtxt, chargeCaption(1, c.v)) << c.v;
    }
}
