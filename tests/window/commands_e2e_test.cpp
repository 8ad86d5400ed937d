#include <QAbstractButton>
#include <QScrollBar>
#include <QStyle>
#include <cmath>
#include <gtest/gtest.h>

#include "Probe.h"

// The charge commands and the pointer driven as a user drives them: clicks on
// the real buttons and scroll bars, presses and moves on the shown window.

namespace {

// Where a charge's centre falls for given random numbers, through the client
// area of 7455 by 5295 twips below the 270 twips of the status label; span is
// 4R for "доб(+q)" and 2R for "доб(-q)".
double placedX(double span, float r1) { return 100 + (7455 - span) * r1; }
double placedY(double span, float r2) { return 270 + 100 + (5295 - span - 270) * r2; }

} // namespace

TEST(ChargeCommandsThroughTheWindow, EveryButtonDragsAnAddedCircleWithItsCentreOnThePointer)
{
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Shown s;
        Form1 &f = s.w.form();
        s.w.script = {0.2f, 0.2f};
        s.click("addq");
        ASSERT_EQ(f.nq, 2);
        const double x0 = f.xq[2], y0 = f.yq[2];
        const double x1 = f.xq[1], y1 = f.yq[1];
        ASSERT_EQ(pixelAt(s.w, x0, y0), redPixel);

        // Pressed off its centre: the first move still puts the centre on
        // the pointer, and so does every move after it.
        QTest::mousePress(s.win, b, {}, at(x0 + 60, y0 - 40));
        for (QPoint p : {QPoint(200, 250), QPoint(213, 261), QPoint(140, 300)}) {
            QTest::mouseMove(s.win, p);
            EXPECT_EQ(f.xq[2], p.x() * 15) << b;
            EXPECT_EQ(f.yq[2], p.y() * 15) << b;
            EXPECT_EQ(s.w.shapeLeft(2), float(p.x() * 15 - 100)) << b;
            EXPECT_EQ(s.w.shapeTop(2), float(p.y() * 15 - 100)) << b;
            EXPECT_EQ(pixelAt(s.w, p.x() * 15, p.y() * 15), redPixel) << b;
        }
        EXPECT_EQ(pixelAt(s.w, x0, y0), bgPixel) << b << ": gone from where it stood";
        EXPECT_EQ(f.xq[1], x1) << b << ": the other charge stays";
        EXPECT_EQ(f.yq[1], y1) << b;

        QTest::mouseRelease(s.win, b, {}, QPoint(140, 300));
        QTest::mouseMove(s.win, QPoint(300, 100));
        EXPECT_EQ(f.xq[2], 140 * 15) << b << ": no longer follows once released";
        EXPECT_EQ(f.yq[2], 300 * 15) << b;
    }
}

TEST(ChargeCommandsThroughTheWindow, DoubleClickGreysACircleAndDeleteRemovesIt)
{
    Shown s;
    Form1 &f = s.w.form();
    s.w.script = {0.2f, 0.2f, 0.7f, 0.2f};
    s.click("addq");
    s.click("addq");
    ASSERT_EQ(f.nq, 3);
    const double x2 = f.xq[2], y2 = f.yq[2], x3 = f.xq[3], y3 = f.yq[3];

    QTest::mouseDClick(s.win, Qt::LeftButton, {}, at(x2, y2));
    EXPECT_TRUE(f.sel);
    EXPECT_EQ(f.qsel, 2);
    EXPECT_EQ(f.ich, 2);
    EXPECT_EQ(s.w.shapeFill(2), 0x00505050u);
    EXPECT_EQ(pixelAt(s.w, x2, y2), greyPixel);
    EXPECT_EQ(pixelAt(s.w, x3, y3), redPixel);
    EXPECT_EQ(label(s.w), "q( 2)= 12");

    // VQ now edits the selected charge, and its circle keeps the grey.
    QTest::mouseClick(s.win, Qt::LeftButton, {}, partOf(s.w, "VQ", QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(f.q[2], 13);
    EXPECT_EQ(label(s.w), "q( 2)= 13");
    EXPECT_EQ(pixelAt(s.w, x2, y2), greyPixel);

    // The charge above moves down into slot 2, circle and all; the highest
    // circle goes.
    s.click("delq");
    EXPECT_EQ(s.w.beeps, 0);
    EXPECT_EQ(f.nq, 2);
    EXPECT_EQ(f.nqmax, 2);
    EXPECT_FALSE(f.sel);
    EXPECT_EQ(f.xq[2], x3);
    EXPECT_EQ(f.yq[2], y3);
    EXPECT_EQ(f.q[2], 12);
    EXPECT_EQ(pixelAt(s.w, x2, y2), bgPixel);
    EXPECT_EQ(pixelAt(s.w, x3, y3), redPixel);
    EXPECT_EQ(countPixels(s.w.raster(), greyPixel, s.w.raster().rect()), 0);
    EXPECT_EQ(label(s.w), "q( 2)= 13") << "the label is left as it was";

    // With nothing selected any more, a second delete only beeps.
    s.click("delq");
    EXPECT_EQ(s.w.beeps, 1);
    EXPECT_EQ(f.nq, 2);
}

TEST(ChargeCommandsThroughTheWindow, ScrollBarArrowsAndTracksChangeTheValueAndWhatFollowsIt)
{
    const struct {
        const char *bar;
        QStyle::SubControl part;
        int value; // the bar's value afterwards
    } cases[] = {
        {"VQ", QStyle::SC_ScrollBarAddLine, 13},     {"VQ", QStyle::SC_ScrollBarSubLine, 11},
        {"VQ", QStyle::SC_ScrollBarAddPage, 13},     {"VQ", QStyle::SC_ScrollBarSubPage, 11},
        {"density", QStyle::SC_ScrollBarAddLine, 2}, {"density", QStyle::SC_ScrollBarAddPage, 17},
    };
    for (const auto &c : cases) {
        Shown s;
        QTest::mouseClick(s.win, Qt::LeftButton, {}, partOf(s.w, c.bar, c.part));
        const std::string what = std::string(c.bar) + " " + std::to_string(c.part);
        expectBarChanged(s.w, c.bar, c.value, what);
        if (std::string(c.bar) == "density") {
            EXPECT_EQ(label(s.w), "q(1)= 12") << what;
        }
    }
}

TEST(ChargeCommandsThroughTheWindow, AddsInsideTheClientAreaUpToFiftyThenOnlyBeeps)
{
    Shown s;
    Form1 &f = s.w.form();
    const float justBelowOne = std::nextafter(1.0f, 0.0f);
    // The far ends of both ranges first, then the probe's seeded numbers.
    s.w.script = {0, 0, justBelowOne, justBelowOne};
    for (int n = 2; n <= 50; n++) {
        const bool plus = n % 2 == 0;
        s.click(plus ? "addq" : "addqm");
        ASSERT_EQ(f.nq, n);
        ASSERT_EQ(f.nqmax, n);
        const double span = plus ? 400 : 200;
        EXPECT_GE(f.xq[n], placedX(span, 0)) << n;
        EXPECT_LT(f.xq[n], placedX(span, 1)) << n;
        EXPECT_GE(f.yq[n], placedY(span, 0)) << n;
        EXPECT_LT(f.yq[n], placedY(span, 1)) << n;
        // The newest circle is drawn on top of any it covers.
        EXPECT_EQ(pixelAt(s.w, f.xq[n], f.yq[n]), plus ? redPixel : bluePixel) << n;
    }
    EXPECT_EQ(f.xq[2], placedX(400, 0));
    EXPECT_EQ(f.yq[2], placedY(400, 0));
    EXPECT_NEAR(f.xq[3], 7455 - 100, 0.01);
    EXPECT_NEAR(f.yq[3], 5295 - 100, 0.01);
    EXPECT_EQ(s.w.beeps, 0);

    const QImage plain = s.w.raster();
    const Form1 before = f;
    s.click("go");
    const QImage drawn = s.w.raster();
    ASSERT_NE(drawn, plain);

    // A full table: "доб(-q)" only beeps; "доб(+q)" takes the lines away
    // first, then beeps.
    s.click("addqm");
    EXPECT_EQ(s.w.beeps, 1);
    EXPECT_EQ(s.w.raster(), drawn);
    s.click("addq");
    EXPECT_EQ(s.w.beeps, 2);
    EXPECT_EQ(s.w.raster(), plain);
    EXPECT_EQ(f.nq, 50);
    EXPECT_EQ(f.nqmax, 50);
    for (int i = 1; i <= 50; i++) {
        EXPECT_EQ(f.xq[i], before.xq[i]) << i;
        EXPECT_EQ(f.yq[i], before.yq[i]) << i;
        EXPECT_EQ(f.q[i], before.q[i]) << i;
    }
    EXPECT_EQ(f.ich, before.ich);
    EXPECT_EQ(f.sel, before.sel);
}
