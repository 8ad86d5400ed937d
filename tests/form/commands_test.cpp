/*
 * Drives the add and delete commands on a loaded Rig and checks the charge table, the circles and
 * the recorded window calls. The helpers grow the table through the add commands themselves, so
 * the slots and circles under test are in step before a delete. Delete tests copy the form and the
 * window first, and expectCompacted then compares slots and circles with the ones they should have
 * come from. Random numbers are queued in the window before a click, two for an add that succeeds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Rig.h"

namespace {

constexpr float below1 = 0.99999994f; // the largest float under 1

using Click = void (Form1::*)();

// Grows a loaded table to n charges through the add commands, alternating the
// sign, each charge at its own place.
void grow(Rig &r, int n)
{
    // The loop ends only because a click raises nq by one. A full table refuses the click, so n
    // must not exceed 50.
    while (r.f.nq < n) {
        // Dividing by 64 is exact in a float. The first add, with nq at 1, gets 1/64 and 63/64,
        // and later ones move right and up.
        const float k = float(r.f.nq) / 64;
        r.w.randoms.push_back(k);
        r.w.randoms.push_back(1 - k);
        // Load leaves one charge of 12, so slot 2 becomes -12, slot 3 becomes 12, and so on: even
        // slots are negative.
        if (r.f.nq % 2)
            r.f.addqmClick();
        else
            r.f.addqClick();
    }
}

std::vector<std::string> calls(std::initializer_list<const char *> l)
{
    return {l.begin(), l.end()};
}

// A delete command and what it must leave: the count after it, and the calls
// the window sees.
struct Deletion {
    const char *what;
    int nq;
    bool sel;
    // Also becomes ich in readyToDelete, so that the tests can see the delete reset qsel while ich
    // keeps its number.
    int qsel;
    int after;
    std::vector<std::string> seen;
};

// Writes the selection straight into the fields instead of double-clicking, so no circle turns
// grey and no caption changes except where this function does it.
void readyToDelete(Rig &r, const Deletion &c)
{
    r.f.load();
    grow(r, c.nq);
    // Tell the circles apart by what must stay with them and by what must
    // move: tag, size, stacking place against position and shown fill.
    for (int k = 1; k <= c.nq; k++)
        r.w.shapes[k].width = r.w.shapes[k].height = float(200 + k);
    r.w.shapes[2].tag = "1";
    // No charge value gives grey, so a circle that ends up grey must have copied its neighbour's
    // shown fill and not worked out a colour from q. With four charges and slot 2 deleted, circle
    // 3 has to end grey.
    r.w.shapes[c.nq].fill = grey;
    // Puts 2 last in the stacking order, so the order no longer follows the index and a circle
    // that was restacked would be noticed.
    r.w.bringShapeToFront(2);
    r.f.sel = c.sel;
    r.f.qsel = c.qsel;
    r.f.ich = int16_t(c.qsel);
    // One line of drawing, there to show that a delete leaves the picture as it is.
    r.w.segments.push_back({0, 0, 1, 1, 0});
}

// The charges above the deleted one move down a slot, and their circles take
// the place and fill of the circle above while keeping their own tag, size and
// stacking.
void expectCompacted(const Rig &r, const FakeWindow &before, const Form1 &old, const Deletion &c)
{
    const Form1 &f = r.f;
    // False for a refused delete. Then from equals k throughout, and the checks demand an
    // unchanged table.
    const bool gone = c.after < c.nq;
    EXPECT_EQ(r.w.shapes[c.nq].exists, !gone) << c.what;
    for (int k = 1; k <= f.nq; k++) {
        // With four charges and slot 2 deleted, slot 1 keeps its own content, slot 2 takes that of
        // 3, and slot 3 that of 4.
        const int from = gone && k >= c.qsel ? k + 1 : k;
        EXPECT_EQ(f.xq[k], old.xq[from]) << c.what << " slot " << k;
        EXPECT_EQ(f.yq[k], old.yq[from]) << c.what << " slot " << k;
        EXPECT_EQ(f.q[k], old.q[from]) << c.what << " slot " << k;
        EXPECT_EQ(f.cq[k], old.cq[from]) << c.what << " slot " << k;
        const auto &s = r.w.shapes[k];
        EXPECT_EQ(s.left, before.shapes[from].left) << c.what << " circle " << k;
        EXPECT_EQ(s.top, before.shapes[from].top) << c.what << " circle " << k;
        EXPECT_EQ(s.fill, before.shapes[from].fill) << c.what << " circle " << k;
        EXPECT_EQ(s.tag, before.shapes[k].tag) << c.what << " circle " << k;
        EXPECT_EQ(s.width, before.shapes[k].width) << c.what << " circle " << k;
        EXPECT_EQ(s.height, before.shapes[k].height) << c.what << " circle " << k;
    }
    std::vector<int> order = before.order;
    if (gone) {
        // The circle that goes is the one with the highest number, whichever charge was selected,
        // so the remaining circles keep their relative stacking.
        order.erase(std::find(order.begin(), order.end(), c.nq));
        // The slot above the count keeps what it held.
        EXPECT_EQ(f.xq[c.nq], old.xq[c.nq]) << c.what;
        EXPECT_EQ(f.q[c.nq], old.q[c.nq]) << c.what;
    }
    EXPECT_EQ(r.w.order, order) << c.what;
}

} // namespace

TEST(AddCommands, TableFullAtFifty)
{
    const struct {
        const char *what;
        Click click;
        // The +q command clears the drawing before it looks for room, so the clear is counted even
        // when the table is full. The -q command leaves the drawing alone in both cases.
        int before, after, beeps, clears;
    } cases[] = {
        {"+q full", &Form1::addqClick, 50, 50, 1, 1},
        {"-q full", &Form1::addqmClick, 50, 50, 1, 0},
        {"+q 49th", &Form1::addqClick, 49, 50, 0, 1},
        {"-q 49th", &Form1::addqmClick, 49, 50, 0, 0},
    };
    for (const auto &c : cases) {
        Rig r;
        r.f.load();
        grow(r, c.before);
        r.f.sel = true;
        // Slot 7 is neither the first nor the new one, so an add that touched the selection or the
        // current charge would show.
        r.f.qsel = r.f.ich = 7;
        r.w.segments.push_back({0, 0, 1, 1, 0});
        r.w.randoms.insert(r.w.randoms.end(), {0.5f, 0.5f});
        // Growing the table has already used up numbers and may have cleared the drawing, so both
        // counters are compared with their values just before the click. An add takes two numbers,
        // a refusal none.
        const size_t drawn = r.w.nextRand;
        const int clears = r.w.clears;
        (r.f.*c.click)();
        EXPECT_EQ(r.f.nq, c.after) << c.what;
        EXPECT_EQ(r.f.nqmax, c.after) << c.what;
        EXPECT_TRUE(r.w.shapes[50].exists) << c.what;
        EXPECT_EQ(r.w.beeps, c.beeps) << c.what;
        EXPECT_EQ(r.w.clears - clears, c.clears) << c.what;
        EXPECT_EQ(r.w.segments.empty(), c.clears == 1) << c.what;
        EXPECT_EQ(r.w.nextRand - drawn, c.beeps ? 0u : 2u) << c.what << ": random numbers drawn";
        EXPECT_TRUE(r.f.sel) << c.what;
        EXPECT_EQ(r.f.qsel, 7) << c.what;
        EXPECT_EQ(r.f.ich, 7) << c.what;
    }
}

TEST(AddCommands, RefusalIsTheBeepAndNothingElse)
{
    const struct {
        Click click;
        std::vector<std::string> calls;
    } cases[] = {
        {&Form1::addqClick, calls({"clear", "beep"})},
        {&Form1::addqmClick, calls({"beep"})},
    };
    for (const auto &c : cases) {
        Rig r;
        r.f.load();
        grow(r, 50);
        r.w.calls.clear();
        (r.f.*c.click)();
        EXPECT_EQ(r.w.calls, c.calls);
    }
}

TEST(AddCommands, PlacesTheNewChargeInsideTheClientArea)
{
    // Bounds of the centre: [R, client width - m) across and
    // [H + R, client height - m) down, m = 3R for +q and R for -q.
    const struct {
        const char *what;
        Click click;
        float r1, r2, H;
        // The centre is the lower bound plus the random number times the span. For +q with 0.25
        // and 0.75, x is 100 + 0.25 * (7155 - 100) = 1863.75 and y is 370 + 0.75 * (4995 - 370) =
        // 3838.75. Swapped draws would give other numbers.
        double x, y;
        int16_t q;
        uint32_t fill;
        double m;
    } cases[] = {
        {"+q at 0", &Form1::addqClick, 0, 0, 270, 100, 370, 12, 0x000000FF, 300},
        {"+q below 1", &Form1::addqClick, below1, below1, 270, 7155, 4995, 12, 0x000000FF, 300},
        {"+q r1 then r2", &Form1::addqClick, 0.25f, 0.75f, 270, 1863.75, 3838.75, 12, 0x000000FF,
         300},
        {"+q taller strip", &Form1::addqClick, 0, 0.5f, 300, 100, 2697.5, 12, 0x000000FF, 300},
        {"-q at 0", &Form1::addqmClick, 0, 0, 270, 100, 370, -12, 0x00FF0000, 100},
        {"-q below 1", &Form1::addqmClick, below1, below1, 270, 7355, 5195, -12, 0x00FF0000, 100},
        {"-q r1 then r2", &Form1::addqmClick, 0.25f, 0.75f, 270, 1913.75, 3988.75, -12, 0x00FF0000,
         100},
        {"-q taller strip", &Form1::addqmClick, 0, 0.5f, 300, 100, 2797.5, -12, 0x00FF0000, 100},
    };
    for (const auto &c : cases) {
        Rig r;
        r.f.load();
        // Set after load, so the command has to read the strip's height at the time of the click.
        r.w.qtxtH = c.H;
        r.w.randoms = {c.r1, c.r2};
        (r.f.*c.click)();
        const Form1 &f = r.f;
        ASSERT_EQ(f.nq, 2) << c.what;
        EXPECT_EQ(r.w.nextRand, 2u) << c.what;
        EXPECT_NEAR(f.xq[2], c.x, 0.001) << c.what;
        EXPECT_NEAR(f.yq[2], c.y, 0.001) << c.what;
        EXPECT_GE(f.xq[2], 100) << c.what;
        // The tolerance above would let a centre pass that lies on or just over the bound, so the
        // open upper end is checked on its own. It matters for the draws just below 1.
        EXPECT_LT(f.xq[2], 7455 - c.m) << c.what;
        EXPECT_GE(f.yq[2], c.H + 100) << c.what;
        EXPECT_LT(f.yq[2], 5295 - c.m) << c.what;
        EXPECT_EQ(f.q[2], c.q) << c.what;
        EXPECT_EQ(f.cq[2], c.fill) << c.what;
        const auto &s = r.w.shapes[2];
        EXPECT_EQ(s.left, float(f.xq[2] - 100)) << c.what;
        EXPECT_EQ(s.top, float(f.yq[2] - 100)) << c.what;
        EXPECT_EQ(s.width, 200) << c.what;
        EXPECT_EQ(s.height, 200) << c.what;
        EXPECT_EQ(s.fill, c.fill) << c.what;
        EXPECT_EQ(s.tag, "0") << c.what;
        EXPECT_TRUE(s.visible) << c.what;
    }
}

TEST(AddCommands, TheNewCircleShowsAtItsPlaceBeforeItTakesItsColour)
{
    // +q clears first; -q brings its circle to the front and shows it again.
    const auto placed = "{create 2, height 2, left 2, show 2, tag 2 0, top 2, width 2}";
    const struct {
        Click click;
        std::vector<std::string> seen;
    } cases[] = {
        {&Form1::addqClick, calls({"clear", placed, "repaint 2", "{fill 2}"})},
        {&Form1::addqmClick, calls({placed, "repaint 2", "{fill 2, front 2}", "repaint 2"})},
    };
    for (const auto &c : cases) {
        Rig r;
        r.f.load();
        r.w.randoms = {0.5f, 0.5f};
        // Drops the calls made by load, so the list starts with the command's own.
        r.w.calls.clear();
        (r.f.*c.click)();
        EXPECT_EQ(asSeen(r.w.calls), c.seen);
    }
    Rig r;
    r.f.load();
    r.w.randoms = {0.5f, 0.5f};
    r.f.addqmClick();
    EXPECT_EQ(r.w.order.back(), 2) << "-q brings its circle to the front";
}

TEST(Delete, RefusalsAndCompaction)
{
    // Circles are moved from the deleted slot upwards, with a repaint after each, and the highest
    // is destroyed last. Deleting the last slot moves nothing and leaves just the destroy.
    const Deletion cases[] = {
        {"nothing selected", 4, false, 3, 4, calls({"beep"})},
        {"last slot", 4, true, 4, 3, calls({"{destroy 4}"})},
        {"middle slot", 4, true, 2, 3,
         calls({"{fill 2, left 2, top 2}", "repaint 2", "{fill 3, left 3, top 3}", "repaint 3",
                "{destroy 4}"})},
        {"slot 1", 3, true, 1, 2,
         calls({"{fill 1, left 1, top 1}", "repaint 1", "{fill 2, left 2, top 2}", "repaint 2",
                "{destroy 3}"})},
    };
    for (const auto &c : cases) {
        Rig r;
        readyToDelete(r, c);
        // Both copies must be taken before the click, as the shift overwrites the slots they are
        // compared with.
        const FakeWindow before = r.w;
        const Form1 old = r.f;
        r.w.calls.clear();

        r.f.delqClick();

        const Form1 &f = r.f;
        EXPECT_EQ(asSeen(r.w.calls), c.seen) << c.what;
        EXPECT_EQ(f.nq, c.after) << c.what;
        EXPECT_EQ(f.nqmax, c.after) << c.what;
        EXPECT_FALSE(f.sel) << c.what;
        // A refusal resets qsel as well: with nothing selected it goes from 3 to 1.
        EXPECT_EQ(f.qsel, 1) << c.what;
        // ich is not adjusted, even when it now points above the count, as 4 does once the last of
        // four charges is gone.
        EXPECT_EQ(f.ich, c.qsel) << c.what;
        EXPECT_EQ(r.w.qtxt, before.qtxt) << c.what;
        EXPECT_EQ(r.w.vq, before.vq) << c.what;
        EXPECT_EQ(r.w.segments.size(), 1u) << c.what;
        expectCompacted(r, before, old, c);
    }
}

TEST(Delete, TheOnlyChargeStaysGreyAndTheSelectionEnds)
{
    Rig r;
    r.f.load();
    r.w.setShapeFill(1, grey);
    r.f.sel = true;
    r.f.qsel = 1;
    r.f.delqClick();
    // The first click is refused because a single charge must stay, and it ends the selection. The
    // second finds nothing selected, and beeps too.
    r.f.delqClick();
    EXPECT_EQ(r.w.beeps, 2);
    EXPECT_EQ(r.f.nq, 1);
    EXPECT_TRUE(r.w.shapes[1].exists);
    EXPECT_EQ(r.w.shapes[1].fill, grey);
    EXPECT_FALSE(r.f.sel);
    EXPECT_EQ(r.f.qsel, 1);
}

TEST(Delete, CurrentChargeKeepsItsNumberForVQ)
{
    const struct {
        const char *what;
        int qsel;
        // Neither value is the 12 that load left in VQ, since setting the value it already holds
        // would run no Change.
        int16_t v;
        const char *caption;
        uint32_t cq;
    } cases[] = {
        // The charge from slot 3 has moved down into slot 2, which VQ now edits.
        {"middle", 2, 7, "q( 2)= 7", 0x000000FF},
        // Slot 3 is above the count: VQ writes it, no circle shows it.
        {"last", 3, -5, "q( 3)=-5", 0x00FF0000},
    };
    for (const auto &c : cases) {
        Rig r;
        r.f.load();
        grow(r, 3);
        r.f.sel = true;
        r.f.qsel = c.qsel;
        r.f.ich = int16_t(c.qsel);
        r.f.delqClick();
        // Read after the delete, to show that VQ edits the value and colour of the slot but not
        // its position.
        const double x = r.f.xq[c.qsel];
        r.w.calls.clear();
        r.w.setVQValue(c.v);
        EXPECT_EQ(r.f.ich, c.qsel) << c.what;
        EXPECT_EQ(r.f.q[c.qsel], c.v) << c.what;
        EXPECT_EQ(r.f.cq[c.qsel], c.cq) << c.what;
        EXPECT_EQ(r.f.xq[c.qsel], x) << c.what;
        EXPECT_EQ(r.w.qtxt, c.caption) << c.what;
        EXPECT_EQ(r.w.calls, (std::vector<std::string>{"setVQ " + std::to_string(c.v),
                                                       std::string("qtxt ") + c.caption}))
            << c.what << ": no circle is recoloured";
    }
    // The next add overwrites the slot VQ wrote above the count.
    Rig r;
    r.f.load();
    grow(r, 3);
    r.f.sel = true;
    r.f.qsel = r.f.ich = 3;
    r.f.delqClick();
    // Writes -5 into slot 3 while the count is 2, which gives the next add something to overwrite.
    r.w.setVQValue(-5);
    r.w.randoms.insert(r.w.randoms.end(), {0.5f, 0.5f});
    r.f.addqClick();
    EXPECT_EQ(r.f.q[3], 12);
    EXPECT_EQ(r.f.cq[3], 0x000000FFu);
    EXPECT_EQ(r.w.shapes[3].fill, 0x000000FFu);
}
