#include <QAction>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "Pixels.h"
#include "Probe.h"

namespace {

// Switches an option of the build on with its shortcut, as a user would.
void toggle(Shown &s, Qt::Key key) { QTest::keyClick(s.win, key, Qt::ControlModifier); }

} // namespace

// A lone charge's true equipotential is a circle of 120 twips (8 pixels) round
// its centre, closed, where the build's walk spirals outwards to 215.
TEST(WindowPictureOptions, ALoneChargesTrueLineIsACircleOnScreen)
{
    Shown s;
    const Form1 &f = s.w.form();
    toggle(s, Qt::Key_L);
    s.click("go");
    ASSERT_FALSE(s.w.segments.empty());
    for (const auto &seg : s.w.segments) {
        EXPECT_NEAR(std::hypot(seg.x2 - f.xq[1], seg.y2 - f.yq[1]), 120, 1e-6);
        EXPECT_LE(std::hypot(seg.x2 - seg.x1, seg.y2 - seg.y1), f.dl + 1e-9);
    }
    const auto &last = s.w.segments.back();
    EXPECT_EQ(last.x2, f.xq[1] + 120) << "it ends where it started";
    EXPECT_EQ(last.y2, f.yq[1]);
    // On screen: black on the circle all round, nothing black beyond it.
    for (int k = 0; k < 16; k++) {
        const double a = k * M_PI / 8;
        const double x = f.xq[1] + 120 * std::cos(a), y = f.yq[1] + 120 * std::sin(a);
        EXPECT_GT(
            countPixels(s.w.raster(), blackPixel, QRect(at(x, y) - QPoint(1, 1), QSize(3, 3))), 0)
            << "angle " << k;
        EXPECT_EQ(pixelAt(s.w, f.xq[1] + 200 * std::cos(a), f.yq[1] + 200 * std::sin(a)), bgPixel)
            << "angle " << k;
    }

    toggle(s, Qt::Key_L); // off again: the build's own walk, to the bit
    s.w.segments.clear();
    s.click("go");
    Probe plain;
    plain.start();
    plain.form().goClick();
    ASSERT_EQ(s.w.segments.size(), plain.segments.size());
    for (std::size_t k = 0; k < plain.segments.size(); k++) {
        EXPECT_EQ(s.w.segments[k].x2, plain.segments[k].x2) << k;
        EXPECT_EQ(s.w.segments[k].y2, plain.segments[k].y2) << k;
    }
}

// The map shades a positive charge's surroundings red and a negative one's
// blue, paler outwards, under the circles; the strip keeps its background.
TEST(WindowPictureOptions, TheMapIsReddishRoundAPositiveChargeAndBluishRoundANegativeOne)
{
    Shown s;
    s.w.script = {0.2f, 0.5f};
    s.click("addqm");
    const Form1 &f = s.w.form();
    ASSERT_EQ(f.nq, 2);
    toggle(s, Qt::Key_M);
    s.click("go");
    for (int i = 1; i <= 2; i++) {
        const bool positive = f.q[i] > 0;
        double last = 1e9;
        // Beyond the build's line, which spirals from 120 to 215 twips out.
        for (double r : {260.0, 400.0, 600.0}) {
            const QRgb p = pixelAt(s.w, f.xq[i] - r * 0.6, f.yq[i] - r * 0.8);
            const int hue = positive ? qRed(p) : qBlue(p), other = positive ? qBlue(p) : qRed(p);
            EXPECT_GT(hue, other) << "charge " << i << " at " << r;
            const double depth = hue - other;
            EXPECT_LE(depth, last) << "paler outwards: charge " << i << " at " << r;
            last = depth;
        }
        EXPECT_EQ(pixelAt(s.w, f.xq[i], f.yq[i]), positive ? redPixel : bluePixel)
            << "the circle stays over the map";
    }
    EXPECT_EQ(pixelAt(s.w, 4000, 100), bgPixel) << "the strip is not shaded";

    s.click("clear");
    EXPECT_EQ(pixelAt(s.w, f.xq[1] - 260 * 0.6, f.yq[1] - 260 * 0.8), bgPixel)
        << "a clear takes the map";
}

// Field lines come after the equipotentials, in their own colour.
TEST(WindowPictureOptions, FieldLinesAreDrawnInDarkGreenAfterTheEquipotentials)
{
    Shown s;
    toggle(s, Qt::Key_F);
    s.click("go");
    const Form1 &f = s.w.form();
    Probe plain;
    plain.start();
    plain.form().goClick();
    const std::size_t black = plain.segments.size();
    ASSERT_GT(s.w.segments.size(), black);
    // A lone charge of 12 sends 8 lines straight out to the client area's edge.
    const QRgb green = qRgb(0, 0x64, 0);
    const QImage &img = s.w.raster();
    for (int k = 0; k < 8; k++) {
        const double a = k * M_PI / 4;
        const QPoint p = at(f.xq[1] + 600 * std::cos(a), f.yq[1] + 600 * std::sin(a));
        EXPECT_GT(countPixels(img, green, QRect(p - QPoint(1, 1), QSize(3, 3))), 0) << "line " << k;
    }
    const double between = M_PI / 8;
    const QPoint p = at(f.xq[1] + 600 * std::cos(between), f.yq[1] + 600 * std::sin(between));
    EXPECT_EQ(countPixels(img, green, QRect(p - QPoint(2, 2), QSize(5, 5))), 0) << "between lines";
}
