// Opening a set of charges as a new scene, as a scene file or an example
// gives it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "SceneShown.h"

namespace {

// n charges spread over the area, values -50..50 with zero among them, the
// first of value q1; positions with digits no float keeps.
Scene spread(int n, int16_t q1, std::optional<int> density)
{
    Scene s;
    s.charges.resize(n);
    for (int i = 1; i <= n; i++) {
        s.charges[i - 1].x = 150 + (i * 971 % 7100) + 1.0 / 3;
        s.charges[i - 1].y = 400 + (i * 613 % 4800) + std::sqrt(2.0);
        s.charges[i - 1].q = int16_t(i == 1 ? q1 : (i * 37) % 101 - 50);
    }
    s.density = density;
    return s;
}

// A scene of n charges in the middle of use: the last one current, selected
// and grey, a circle marked by a press, lines drawn, another charge's caption showing.
void busyScene(Rig &r, int n)
{
    place(r, {{1000, 1000, 12}});
    r.w.randoms.assign(2 * n, 0.5f);
    for (int i = 1; i < n; i++)
        r.f.addqmClick();
    const float x = float(r.f.xq[n]), y = float(r.f.yq[n]);
    r.f.mouseDown(1, 0, x, y);
    r.f.mouseUp(1, 0, x, y);
    r.f.dblClick();
    r.f.mouseDown(1, 0, 1000, 1000);
    r.w.segments.assign(5, {10, 400, 20, 410, black});
}

} // namespace

TEST(Open, ReplacesTheSceneAsIfBuiltByHand)
{
    const struct {
        int had, n;
        int16_t q1;
        std::optional<int> density;
        int16_t densityBefore;
    } cases[] = {
        {1, 1, -7, {}, 1},  {1, 4, 0, 256, 1},  {3, 1, 50, 17, 17},    {5, 2, -50, 1, 200},
        {2, 50, 12, {}, 9}, {50, 50, 12, 3, 1}, {50, 1, -12, {}, 256}, {50, 3, 12, 256, 255},
    };
    for (const auto &c : cases) {
        const std::string what = std::to_string(c.had) + " -> " + std::to_string(c.n);
        Rig r;
        busyScene(r, c.had);
        r.w.setDensityValue(c.densityBefore);
        const Scene s = spread(c.n, c.q1, c.density);
        r.w.calls.clear();

        ASSERT_TRUE(open(r.f, r.w, s)) << what;

        expectShown(r, s, what);
        EXPECT_EQ(r.f.ich, 1) << what;
        EXPECT_EQ(r.w.qtxt, chargeCaption(1, c.q1)) << what;
        EXPECT_EQ(r.w.vq, c.q1) << what;
        const int density = c.density.value_or(c.densityBefore);
        EXPECT_EQ(r.w.dens, density) << what;
        EXPECT_EQ(r.f.lmax, density * scene::lmaxUnit) << what;
        EXPECT_TRUE(r.w.segments.empty()) << what;
        ASSERT_FALSE(r.w.calls.empty());
        EXPECT_EQ(r.w.calls.front(), "clear") << what << ": the drawing goes first";
        // Circles go from the highest down, never Shape(1).
        std::vector<std::string> destroyed, expected;
        for (const std::string &call : r.w.calls)
            if (call.rfind("destroy", 0) == 0)
                destroyed.push_back(call);
        for (int k = c.had; k > c.n; k--)
            expected.push_back("destroy " + std::to_string(k));
        EXPECT_EQ(destroyed, expected) << what;

        // No circle was left marked: the pointer drags nothing now.
        r.f.mouseMove(1, 0, 3000, 3000);
        Scene plain = s;
        plain.density.reset();
        EXPECT_TRUE(take(r.f) == plain) << what << ": moved by the pointer";
    }
}

TEST(Open, ShowsChargeOneWhenVQAlreadyHoldsItsValue)
{
    // VQ's Change does not run when the bar keeps its value, yet the label
    // must show charge 1 and not the pressed one.
    Rig r;
    busyScene(r, 3);
    r.w.setVQValue(-12);
    r.f.mouseDown(1, 0, float(r.f.xq[3]), float(r.f.yq[3]));
    const Scene s = spread(2, -12, {});
    ASSERT_TRUE(open(r.f, r.w, s));
    EXPECT_EQ(r.w.qtxt, "q( 1)=-12");
    EXPECT_EQ(r.f.cq[1], blue);
}

TEST(Open, RefusesASetTheTableCannotHoldAndChangesNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *what;
        std::function<void(Scene &)> spoil;
    } cases[] = {
        {"no charge", [](Scene &s) { s.charges.clear(); }},
        {"51 charges", [](Scene &s) { s.charges.resize(51); }},
        {"value 51", [](Scene &s) { s.charges[1].q = 51; }},
        {"value -51", [](Scene &s) { s.charges[2].q = -51; }},
        {"density 0", [](Scene &s) { s.density = 0; }},
        {"density 257", [](Scene &s) { s.density = 257; }},
        {"x not a number", [nan](Scene &s) { s.charges[0].x = nan; }},
        {"y infinite", [inf](Scene &s) { s.charges[2].y = -inf; }},
    };
    for (const auto &c : cases) {
        Rig r;
        busyScene(r, 4);
        Scene s = spread(3, 5, 2);
        c.spoil(s);
        const Scene before = take(r.f);
        const Form1 old = r.f;
        const FakeWindow window = r.w;
        r.w.calls.clear();
        EXPECT_FALSE(open(r.f, r.w, s)) << c.what;
        EXPECT_TRUE(r.w.calls.empty()) << c.what;
        EXPECT_TRUE(take(r.f) == before) << c.what;
        EXPECT_EQ(r.f.ich, old.ich) << c.what;
        EXPECT_EQ(r.f.sel, old.sel) << c.what;
        EXPECT_EQ(r.f.lmax, old.lmax) << c.what;
        EXPECT_EQ(r.w.segments.size(), window.segments.size()) << c.what;
    }
}

TEST(Open, TheExtremesOfTheTableFit)
{
    Scene s = spread(50, -50, 256);
    EXPECT_TRUE(fits(s));
    s.charges[49].q = 50;
    s.density = 1;
    EXPECT_TRUE(fits(s));
    s.charges.resize(1);
    s.density.reset();
    EXPECT_TRUE(fits(s));
}
