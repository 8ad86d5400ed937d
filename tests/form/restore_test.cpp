// Putting a set of charges back, and opening one as a new scene.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "SceneShown.h"

namespace {

// Positions that no decimal text or float holds exactly, so that a value
// passed through either would show.
const std::initializer_list<Charge> three = {
    {1234.5678901234567, 987.6543210987654, 12},
    {3000.1 + 1e-9, 2000.2, -12},
    {4500.3, 3000.7 / 3, 7},
};

// As the window delivers it: press, release, double-click, release.
void doubleClick(Rig &r, int i)
{
    // The slot's centre is rounded to float before it reaches the mouse handlers, so for
    // 1234.5678901234567 the press lands a tiny fraction off the centre, still on the circle.
    const float x = float(r.f.xq[i]), y = float(r.f.yq[i]);
    r.f.mouseDown(1, 0, x, y);
    r.f.mouseUp(1, 0, x, y);
    r.f.dblClick();
    r.f.mouseUp(1, 0, x, y);
}

// Takes slot i by its centre and goes to (x, y) by way of a second point, so the charge has moved
// more than once before the release.
void drag(Rig &r, int i, float x, float y)
{
    r.f.mouseDown(1, 0, float(r.f.xq[i]), float(r.f.yq[i]));
    r.f.mouseMove(1, 0, x - 500, y + 300);
    r.f.mouseMove(1, 0, x, y);
    r.f.mouseUp(1, 0, x, y);
}

// Circles that already show their charge of s as restore would leave them.
std::set<int> alreadyShown(const Rig &r, const Scene &s)
{
    std::set<int> right;
    // Slots above the smaller of the two counts are left out: their circles have to be created or
    // destroyed, so calls on them are expected.
    for (int i = 1; i <= std::min(r.f.nq, int(s.charges.size())); i++) {
        const FakeWindow::Circle &c = r.w.shapes[i];
        // The subtraction is done in double and then rounded to float, so exact equality is the
        // right test here. A circle being held has tag "1" and does not count as right, because
        // letting go of it takes a call.
        if (c.left == float(s.charges[i - 1].x - scene::R) &&
            c.top == float(s.charges[i - 1].y - scene::R) && c.fill == qcolor(s.charges[i - 1].q) &&
            c.tag == "0")
            right.insert(i);
    }
    return right;
}

// The circle a recorded call changes, or 0 for a call on no circle.
int circleOf(const std::string &call)
{
    // Other recorded calls may carry numbers too: "setVQ 7" parses as verb and 7, but setVQ is not
    // in this set, so the result is 0 and not circle 7.
    static const std::set<std::string> verbs = {"create", "destroy", "width", "height", "left",
                                                "top",    "fill",    "tag",   "show",   "repaint"};
    std::istringstream in(call);
    std::string verb;
    int i = 0;
    in >> verb >> i;
    return verbs.count(verb) ? i : 0;
}

// Restores s on r and checks it is back, and that the drawing and the circles
// that already showed it were left alone.
void expectRestored(Rig &r, const Scene &s, const std::string &what)
{
    // Has to be worked out before the restore; afterwards every slot in use should look right and
    // the check on the calls would mean nothing.
    const std::set<int> right = alreadyShown(r, s);
    const int ich = r.f.ich;
    r.w.segments.assign(3, {10, 400, 20, 410, black});
    r.w.calls.clear();
    const int clears = r.w.clears;

    restore(r.f, r.w, s);

    expectShown(r, s, what);
    EXPECT_EQ(r.w.clears, clears) << what;
    EXPECT_EQ(r.w.segments.size(), 3u) << what;
    // Slots are numbered from 1, so the 0 that circleOf gives for calls on no circle is never in
    // the set and those calls pass.
    for (const std::string &call : r.w.calls)
        EXPECT_EQ(right.count(circleOf(call)), 0u) << what << ": " << call;
    // The current slot number stays, but its value may not: q[ich] is read after the restore, so
    // the caption and the scroll bar must follow the value now in that slot.
    EXPECT_EQ(r.f.ich, ich) << what;
    EXPECT_EQ(r.w.qtxt, chargeCaption(ich, r.f.q[ich])) << what;
    EXPECT_EQ(r.w.vq, r.f.q[ich]) << what;
}

} // namespace

TEST(Scene, EqualityIsBitForBitOverTheSlotsInUse)
{
    Rig r;
    place(r, three);
    const Scene a = take(r.f);
    ASSERT_EQ(int(a.charges.size()), 3);
    // Compared exactly, so a trip through float or short decimal text on the way from the table to
    // the scene would fail here.
    EXPECT_EQ(a.charges[0].x, 1234.5678901234567);
    EXPECT_EQ(a.charges[1].q, -12);
    EXPECT_FALSE(a.density);

    const struct {
        const char *what;
        std::function<void(Scene &)> edit;
        bool equal;
    } cases[] = {
        {"unchanged", [](Scene &) {}, true},
        {"x one ulp off", [](Scene &s) { s.charges[2].x = std::nextafter(s.charges[2].x, 1e9); },
         false},
        {"y one ulp off", [](Scene &s) { s.charges[0].y = std::nextafter(s.charges[0].y, 0.0); },
         false},
        {"a value", [](Scene &s) { s.charges[1].q = 12; }, false},
        {"the count", [](Scene &s) { s.charges.resize(2); }, false},
        {"a density", [](Scene &s) { s.density = 1; }, false},
    };
    for (const auto &c : cases) {
        Scene b = a;
        c.edit(b);
        // Both orders are tried, so an equality that looked at one side's count alone would be
        // caught.
        EXPECT_EQ(a == b, c.equal) << c.what;
        EXPECT_EQ(b == a, c.equal) << c.what;
    }
    // Zeros and NaN are where bits and the == of doubles disagree: 0.0 == -0.0 holds though the
    // bits differ, and a NaN is unequal to itself though its copy has the same bits.
    Scene zero = a, minusZero = a;
    zero.charges[0].x = 0.0;
    minusZero.charges[0].x = -0.0;
    EXPECT_FALSE(zero == minusZero);
    Scene nan = a;
    nan.charges[1].y = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(nan == Scene(nan));
}

TEST(Restore, PutsBackWhatEachCommandChanged)
{
    const struct {
        const char *what;
        std::function<void(Rig &)> command;
    } cases[] = {
        {"доб(+q)", [](Rig &r) { r.f.addqClick(); }},
        {"доб(-q)", [](Rig &r) { r.f.addqmClick(); }},
        {"delete slot 1", [](Rig &r) { doubleClick(r, 1), r.f.delqClick(); }},
        {"delete slot 2", [](Rig &r) { doubleClick(r, 2), r.f.delqClick(); }},
        {"delete the last", [](Rig &r) { doubleClick(r, 3), r.f.delqClick(); }},
        {"drag", [](Rig &r) { drag(r, 2, 6000.25f, 4000.5f); }},
        {"drag onto another", [](Rig &r) { drag(r, 3, 1234.5f, 987.5f); }},
        {"VQ of the selected to 0", [](Rig &r) { doubleClick(r, 2), r.w.setVQValue(0); }},
        {"VQ of the current", [](Rig &r) { r.w.setVQValue(-50); }},
    };
    for (const auto &c : cases) {
        Rig r;
        place(r, three);
        // Fixed numbers for the add commands, so each run places the new charge alike.
        r.w.randoms = {0.3f, 0.6f};
        const Scene before = take(r.f);
        c.command(r);
        const Scene after = take(r.f);
        // A command that changed nothing would let the restores below pass without doing any work.
        ASSERT_FALSE(before == after) << c.what;
        // The first restore starts from what the command left, the later two from what a restore
        // left, so leftovers of one restore show up in the next.
        expectRestored(r, before, std::string(c.what) + ", undone");
        expectRestored(r, after, std::string(c.what) + ", redone");
        expectRestored(r, before, std::string(c.what) + ", undone again");
        EXPECT_FALSE(HasFailure()) << c.what;
    }
}

TEST(Restore, MakesAndDestroysCirclesAsTheCommandsDo)
{
    Rig r;
    place(r, three);
    const Scene full = take(r.f);
    doubleClick(r, 3);
    r.f.delqClick();
    const Scene two = take(r.f);
    // Drops the calls made by the delete, so the lists below hold the restore's own calls.
    // Comparing the whole list also proves that circles 1 and 2 are not touched.
    r.w.calls.clear();
    restore(r.f, r.w, full);
    // ich still names slot 3, now in use again.
    EXPECT_EQ(r.w.calls, (std::vector<std::string>{"create 3", "width 3", "height 3", "left 3",
                                                   "top 3", "tag 3 0", "fill 3", "show 3",
                                                   "repaint 3", "qtxt q( 3)= 7", "setVQ 7"}));
    r.w.calls.clear();
    restore(r.f, r.w, two);
    // Slot 3 is above the count again, yet it stays current and keeps its 7, so the caption and
    // scroll bar still show it.
    EXPECT_EQ(r.w.calls, (std::vector<std::string>{"destroy 3", "qtxt q( 3)= 7", "setVQ 7"}));
}

TEST(Restore, KeepsACurrentChargeAboveTheCount)
{
    Rig r;
    place(r, three);
    const Scene before = take(r.f);
    r.w.randoms = {0.5f, 0.5f, 0.25f, 0.75f};
    r.f.addqmClick();
    r.f.addqClick();
    doubleClick(r, 5);
    r.w.setVQValue(-33);
    // The case depends on this: the count goes from 3 to 5 and back to 3 while the current slot
    // stays at 5.
    ASSERT_EQ(r.f.ich, 5);
    restore(r.f, r.w, before);
    EXPECT_EQ(r.f.ich, 5);
    EXPECT_EQ(r.f.q[5], -33) << "a slot above the count keeps what it held";
    EXPECT_EQ(r.w.qtxt, "q( 5)=-33");
    EXPECT_EQ(r.w.vq, -33);
    EXPECT_FALSE(r.w.shapes[4].exists);
}

TEST(Restore, EndsADragThatIsHeld)
{
    Rig r;
    place(r, three);
    const Scene before = take(r.f);
    // Pressed and moved but not released, so the restore comes in the middle of the drag.
    r.f.mouseDown(1, 0, float(r.f.xq[2]), float(r.f.yq[2]));
    r.f.mouseMove(1, 0, 5000, 5000);
    ASSERT_EQ(r.w.shapes[2].tag, "1");
    restore(r.f, r.w, before);
    expectShown(r, before, "restored while held");
    // Still no release: if the restore had left circle 2 held, this move would carry it off and
    // the scene would differ.
    r.f.mouseMove(1, 0, 700, 800);
    EXPECT_TRUE(take(r.f) == before) << "the next move drags nothing";
}
