/*
 * Checks how a charge's value turns into a colour and a text, then the state the form and its fake
 * window hold after load, and last what value and density changes do to that state. The form tests
 * build their own Rig and run load first, because charge 1 and its circle come from it. Results
 * are read from two sides, the form's fields in r.f and the recorded window in r.w.
 */
#include <gtest/gtest.h>

#include "Rig.h"

TEST(Qcolor, SignColourForEveryValueInRange)
{
    for (int v = -50; v <= 50; v++) {
        // Red is the low byte, so 12 gives 0x000000FF, -12 gives blue 0x00FF0000, and zero takes
        // both, which is magenta.
        const uint32_t want = v > 0 ? 0x000000FFu : v < 0 ? 0x00FF0000u : 0x00FF00FFu;
        EXPECT_EQ(qcolor(v), want) << "value " << v;
    }
}

TEST(NumText, BlankBeforeNonNegative)
{
    const struct {
        int v;
        const char *text;
    } cases[] = {{0, " 0"}, {12, " 12"}, {-12, "-12"}, {50, " 50"}, {-50, "-50"}};
    for (const auto &c : cases)
        EXPECT_EQ(numText(c.v), c.text) << c.v;
    EXPECT_EQ(chargeCaption(3, -12), "q( 3)=-12");
    EXPECT_EQ(chargeCaption(1, 12), "q( 1)= 12");
}

TEST(Load, StartUpScene)
{
    Rig r;
    r.f.load();
    const Form1 &f = r.f;
    EXPECT_EQ(f.nq, 1);
    EXPECT_EQ(f.nqmax, 1);
    EXPECT_EQ(f.ich, 1);
    EXPECT_FALSE(f.sel);
    EXPECT_EQ(f.q[1], 12);
    EXPECT_EQ(f.cq[1], 0x000000FFu);
    EXPECT_EQ(f.lmax, 2000);
    EXPECT_EQ(f.R, 100);
    EXPECT_EQ(f.dl, 16);
    EXPECT_EQ(f.wf, 7575);
    EXPECT_EQ(f.hf, 5775);
    EXPECT_EQ(f.xq[1], 7575 / 2.0);
    EXPECT_EQ(f.yq[1], 5775 / 2.0);
    const auto &c = r.w.shapes[1];
    EXPECT_EQ(c.width, 200);
    EXPECT_EQ(c.height, 200);
    // The circle's corner is its centre less R: 3787.5 - 100 = 3687.5.
    EXPECT_EQ(c.left, 7575 / 2.0f - 100);
    EXPECT_EQ(c.top, 5775 / 2.0f - 100);
    EXPECT_EQ(c.fill, 0x000000FFu);
    EXPECT_EQ(c.tag, "0");
    EXPECT_EQ(r.w.vq, 12);
    EXPECT_EQ(r.w.qtxt, "q(1)= 12");
    EXPECT_EQ(r.w.seeds, 1);
}

TEST(Load, NestedVQChangeWritesTheCaptionThenLoadWritesTheStartText)
{
    Rig r;
    r.f.load();
    std::vector<std::string> texts;
    for (const auto &c : r.w.calls)
        if (c.rfind("qtxt ", 0) == 0)
            texts.push_back(c.substr(5));
    EXPECT_EQ(texts, (std::vector<std::string>{"q( 1)= 12", "q(1)= 12"}));
}

TEST(Load, SameStateWhetherOrNotVQMoves)
{
    Rig moved, still;
    still.w.vq = 12; // the bar already shows 12, so no Change runs
    moved.f.load();
    still.f.load();
    EXPECT_EQ(moved.f.q[1], still.f.q[1]);
    EXPECT_EQ(moved.f.cq[1], still.f.cq[1]);
    EXPECT_EQ(moved.w.qtxt, still.w.qtxt);
    EXPECT_EQ(moved.w.shapes[1].fill, still.w.shapes[1].fill);
}

TEST(VQChange, SetsValueColourAndCaptionOfCurrentChargeOnly)
{
    Rig r;
    r.f.load();
    // Grey is no colour a value gives, so a recoloured circle would show.
    r.w.setShapeFill(1, grey);
    r.w.setVQValue(0);
    EXPECT_EQ(r.f.q[1], 0);
    EXPECT_EQ(r.f.cq[1], 0x00FF00FFu);
    EXPECT_EQ(r.w.qtxt, "q( 1)= 0");
    EXPECT_EQ(r.w.shapes[1].fill, grey) << "a value change recolours no circle";
    r.w.setVQValue(-50);
    EXPECT_EQ(r.f.cq[1], 0x00FF0000u);
    EXPECT_EQ(r.w.qtxt, "q( 1)=-50");
}

TEST(DensityChange, LineLengthNeedsThirtyTwoBits)
{
    // 16 * 2000 = 32000 still fits an int16_t, but 17 * 2000 = 34000 is past its limit of 32767.
    const struct {
        int16_t density;
        int32_t lmax;
    } cases[] = {{1, 2000}, {16, 32000}, {17, 34000}, {256, 512000}};
    for (const auto &c : cases) {
        Rig r;
        r.f.load();
        r.w.dens = c.density;
        r.f.densityChange();
        EXPECT_EQ(r.f.lmax, c.lmax) << c.density;
    }
}
