// The history of changes to the charges, driven as the window drives it.

#include <gtest/gtest.h>

#include <functional>

#include "Undoable.h"

namespace {

using Command = std::function<void(Undoable &)>;

// The fractions .5 and .25 are exact in a float, so a position taken back can be compared for
// equality without a tolerance.
const std::initializer_list<Charge> two = {{2000, 2000, 12}, {4000.5, 3000.25, -12}};

} // namespace

// Each case starts from a fresh Undoable and compares whole scenes, taken before and after its
// command. A command may call several handlers, but the history must still count one step, which
// one undo and one redo cover completely.
TEST(Undo, EachCommandIsOneStepUndoneAndRedone)
{
    const Scene opened = chargeSet({{500, 500, -3}, {600, 700, 0}, {7000, 5000, 44}}, 9);
    const struct {
        const char *what;
        Command command;
    } cases[] = {
        {"доб(+q)", [](Undoable &u) { u.addPlus(); }},
        {"доб(-q)", [](Undoable &u) { u.addMinus(); }},
        {"delete", [](Undoable &u) { u.select(1), u.remove(); }},
        {"drag", [](Undoable &u) { u.drag(2, 6000.5f, 1000.25f); }},
        {"drag with доб(-q) and a delete while held",
         [](Undoable &u) {
             u.select(1);
             // The press lands exactly on the centre of the second charge while the first is
             // selected. The add, the delete and both moves up to the release must then merge into
             // a single step.
             u.press(4000.5f, 3000.25f);
             u.move(5000, 5000);
             u.addMinus();
             u.remove();
             u.move(6000, 1000);
             u.release(6000, 1000);
         }},
        {"VQ", [](Undoable &u) { u.w.setVQValue(-49); }},
        {"VQ of the selected", [](Undoable &u) { u.select(2), u.w.setVQValue(30); }},
        {"open", [&opened](Undoable &u) { u.openSet(opened); }},
    };
    for (const auto &c : cases) {
        Undoable u;
        place(u, two);
        // Two numbers serve the whole case. A redo that drew new ones, instead of restoring the
        // stored scene, could run out of them or place the charge elsewhere.
        u.w.randoms = {0.25f, 0.75f};
        const Scene before = take(u.f);
        c.command(u);
        const Scene after = take(u.f);
        // Without a visible change, the undo check below would pass even if undo did nothing.
        ASSERT_FALSE(before == after) << c.what;
        EXPECT_EQ(u.h.size(), 1u) << c.what;
        ASSERT_TRUE(u.h.canUndo()) << c.what;
        EXPECT_FALSE(u.h.canRedo()) << c.what;

        EXPECT_TRUE(u.h.undo()) << c.what;
        expectShown(u, before, std::string(c.what) + ", undone");
        EXPECT_FALSE(u.h.canUndo()) << c.what;
        EXPECT_TRUE(u.h.canRedo()) << c.what;
        EXPECT_EQ(u.h.size(), 1u) << c.what << ": undo's own VQ change made a step";

        EXPECT_TRUE(u.h.redo()) << c.what;
        expectShown(u, after, std::string(c.what) + ", redone");
        EXPECT_FALSE(u.h.redo()) << c.what;
        EXPECT_EQ(u.h.size(), 1u) << c.what;
    }
}

TEST(Undo, WhatLeavesTheChargesAloneMakesNoStep)
{
    const struct {
        const char *what;
        int nq;
        Command command;
    } cases[] = {
        {"доб(+q) with 50", 50, [](Undoable &u) { u.addPlus(); }},
        {"доб(-q) with 50", 50, [](Undoable &u) { u.addMinus(); }},
        {"delete with nothing selected", 2, [](Undoable &u) { u.remove(); }},
        {"delete the only charge", 1, [](Undoable &u) { u.select(1), u.remove(); }},
        {"select and release", 2, [](Undoable &u) { u.select(2), u.select(2); }},
        {"click on a charge", 2, [](Undoable &u) { u.press(2000, 2050), u.release(2000, 2050); }},
        {"drag on the background", 2,
         [](Undoable &u) { u.press(300, 4000), u.move(500, 500), u.release(500, 500); }},
        {"VQ to the value it shows", 2, [](Undoable &u) { u.w.setVQValue(u.w.vq); }},
        {"build and clear", 2, [](Undoable &u) { u.f.goClick(), u.f.clearClick(); }},
        {"density", 2, [](Undoable &u) { u.w.setDensityValue(40); }},
        {"open a set the table cannot hold", 2,
         [](Undoable &u) {
             // 51 is one beyond the -50 to 50 that VQ accepts, so the set is refused as a whole.
             u.openSet(chargeSet({{100, 400, 51}}));
         }},
        {"open the same charges", 2, [](Undoable &u) { u.openSet(take(u.f)); }},
        {"a release with no press", 2, [](Undoable &u) { u.release(2000, 2000); }},
    };
    for (const auto &c : cases) {
        Undoable u;
        place(u, {{2000, 2000, 12}});
        u.w.randoms.assign(200, 0.5f);
        // Counting starts at 1 because one charge is already placed: nq 1 adds none, nq 50 adds
        // 49.
        for (int i = 1; i < c.nq; i++)
            u.addMinus();
        // One step undone, so that a step made now would drop it.
        u.w.setVQValue(-5);
        ASSERT_TRUE(u.h.undo());
        const size_t steps = u.h.size();
        const Scene before = take(u.f);
        c.command(u);
        EXPECT_TRUE(take(u.f) == before) << c.what;
        EXPECT_EQ(u.h.size(), steps) << c.what;
        // The size alone can't show a stray step. With nq 2 there are two steps, one of them
        // undone; a new step would drop that one and take its place, leaving the size at 2. Only
        // the lost redo would tell.
        EXPECT_TRUE(u.h.canRedo()) << c.what;
    }
}

TEST(Undo, ANewStepDropsTheStepsThatCouldBeRedone)
{
    Undoable u;
    place(u, two);
    u.w.randoms.assign(6, 0.5f);
    const Scene start = take(u.f);
    u.addPlus();
    u.addMinus();
    u.addPlus();
    ASSERT_TRUE(u.h.undo() && u.h.undo());
    u.w.setVQValue(0);
    const Scene now = take(u.f);
    // Three adds less two undone leave one, and the VQ change makes two.
    EXPECT_EQ(u.h.size(), 2u);
    EXPECT_FALSE(u.h.canRedo());
    EXPECT_FALSE(u.h.redo());
    EXPECT_TRUE(take(u.f) == now);
    ASSERT_TRUE(u.h.undo() && u.h.undo());
    EXPECT_FALSE(u.h.undo());
    expectShown(u, start, "back at the start");
}

TEST(Undo, KeepsAHundredAndFiftyStepsAndDropsTheOldestBeyondItsLimit)
{
    const struct {
        int limit, steps;
    } cases[] = {{History::defaultLimit, 150}, {3, 5}, {1, 2}};
    for (const auto &c : cases) {
        Undoable u(c.limit);
        place(u, two);
        u.w.randoms.assign(400, 0.5f);
        // seen[k] is the scene before step k, so the list ends up one longer than the number of
        // steps.
        std::vector<Scene> seen{take(u.f)};
        for (int k = 0; k < c.steps; k++) {
            // Steps cycle through add, VQ and drag. From 2 charges, the 48th add at k = 141
            // reaches 50, so k = 144 and 147 fall through to a drag.
            if (u.f.nq < 50 && k % 3 == 0)
                u.addMinus();
            else if (k % 3 == 1)
                u.w.setVQValue(int16_t(u.w.vq == 7 ? -7 : 7));
            else
                u.drag(u.f.nq, float(300 + 40 * k), float(400 + 30 * k));
            seen.push_back(take(u.f));
            ASSERT_FALSE(seen.back() == seen[seen.size() - 2]) << "step " << k;
        }
        const int kept = std::min(c.limit, c.steps);
        EXPECT_EQ(u.h.size(), size_t(kept));
        // With limit 3 and 5 steps, k runs 4, 3, 2 and ends at seen[2]; the first two steps are
        // gone for good.
        for (int k = c.steps - 1; k >= c.steps - kept; k--) {
            ASSERT_TRUE(u.h.undo()) << "limit " << c.limit << ", step " << k;
            EXPECT_TRUE(take(u.f) == seen[size_t(k)]) << "limit " << c.limit << ", step " << k;
        }
        EXPECT_FALSE(u.h.undo()) << "limit " << c.limit;
        expectShown(u, seen[size_t(c.steps - kept)], "oldest kept");
        while (u.h.redo())
            ;
        expectShown(u, seen.back(), "all redone");
    }
}

TEST(Undo, WithTheButtonHeldClosesTheDragAndEndsIt)
{
    Undoable u;
    place(u, two);
    // A step that could be redone, until the drag held now closes.
    u.w.setVQValue(3);
    ASSERT_TRUE(u.h.undo());
    const Scene before = take(u.f);
    u.press(2000, 2000);
    // The press alone records nothing and keeps the redo; the first move that shifts the charge
    // changes both.
    EXPECT_FALSE(u.h.canUndo());
    EXPECT_TRUE(u.h.canRedo());
    u.move(3000, 3000);
    EXPECT_TRUE(u.h.canUndo());
    EXPECT_FALSE(u.h.canRedo());
    const Scene dragged = take(u.f);
    ASSERT_TRUE(u.h.undo());
    expectShown(u, before, "undone while held");
    u.move(3500, 3500);
    u.release(3500, 3500);
    EXPECT_TRUE(take(u.f) == before) << "the pointer drags nothing more";
    // The drag has replaced the undone VQ step, and the moves after the undo added none.
    EXPECT_EQ(u.h.size(), 1u);
    ASSERT_TRUE(u.h.redo());
    expectShown(u, dragged, "redone");
}

TEST(Undo, AnOpeningIsOneStepWithItsVQChange)
{
    Undoable u;
    place(u, two);
    u.select(2);
    const Scene before = take(u.f);
    const Scene s = chargeSet({{100, 300, -40}}, 5);
    u.openSet(s);
    EXPECT_EQ(u.h.size(), 1u);
    EXPECT_EQ(u.w.vq, -40);
    ASSERT_TRUE(u.h.undo());
    expectShown(u, before, "opening undone");
    // The current charge and the line length stay as the opening left them.
    EXPECT_EQ(u.f.ich, 1);
    EXPECT_EQ(u.w.qtxt, "q( 1)= 12");
    // Charge 2 was selected before the opening, but charge 1 is current after the undo, so VQ
    // shows 12, not -12.
    EXPECT_EQ(u.w.vq, 12);
    EXPECT_EQ(u.f.lmax, 5 * scene::lmaxUnit);
    EXPECT_EQ(u.h.size(), 1u);
}

TEST(Undo, NothingToDoTouchesNothing)
{
    Undoable u;
    place(u, two);
    EXPECT_FALSE(u.h.canUndo());
    EXPECT_FALSE(u.h.canRedo());
    EXPECT_FALSE(u.h.undo());
    EXPECT_FALSE(u.h.redo());
    // Even a refused undo or redo must not reach the window, not just leave the charges equal.
    EXPECT_TRUE(u.w.calls.empty());
}
