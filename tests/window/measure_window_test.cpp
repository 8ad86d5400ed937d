#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

#include "Probe.h"
#include "window/ProbeView.h"

// Measuring the field in the window: the probe beside the pointer, the line
// through the point of a Ctrl+press, and the family and arrows of "строй".

namespace {

void ctrlKey(Shown &s, Qt::Key key) { QTest::keyClick(s.win, key, Qt::ControlModifier); }

const std::vector<Label> &labels(Probe &w) { return w.drawing().raster().labels(); }

} // namespace

TEST(WindowMeasure, TheProbeReadsTheFieldBesideThePointerAndStaysOutOfThePicture)
{
    Shown s;
    const Form1 &f = s.w.form();
    // The pixel about 600 twips left of the +12 at (3787.5, 2887.5): its
    // corner (3180, 2880) lies 607.5 across and 7.5 up, where 12 nC give
    // 8.9875517923e9 * 12e-9 / (607.55 / 56700) V = 10.06 kV.
    const QPoint left = at(f.xq[1] - 600, f.yq[1]);
    QTest::mouseMove(s.win, left);
    EXPECT_EQ(s.w.probeView(), nullptr) << "off at start";

    const QImage before = s.w.raster().copy();
    ctrlKey(s, Qt::Key_I);
    QTest::mouseMove(s.win, left + QPoint(0, 1));
    ASSERT_TRUE(s.w.probeView()->isVisible());
    EXPECT_EQ(s.w.probeView()->readout().phi, "φ = 10,1 кВ");
    EXPECT_LT(s.w.probeView()->readout().ux, -0.99) << "the field points away from the charge";
    EXPECT_LT((s.w.probeView()->geometry().center() - left).manhattanLength(), 120);
    EXPECT_EQ(s.w.raster(), before) << "the readout is no part of the picture";

    QTest::mouseMove(s.win, QPoint(left.x(), 5));
    EXPECT_FALSE(s.w.probeView()->isVisible()) << "hidden over the strip";
    QTest::mouseMove(s.win, left);
    ctrlKey(s, Qt::Key_I);
    EXPECT_FALSE(s.w.probeView()->isVisible()) << "hidden once off";
}

TEST(WindowMeasure, ACtrlPressOnTheBackgroundDrawsTheLineThroughItsPointWithItsValue)
{
    Shown s;
    Form1 &f = s.w.form();
    // A plain press, and a Ctrl+press on the charge, draw nothing; the
    // latter marks the circle for dragging as any press does.
    QTest::mouseClick(s.win, Qt::LeftButton, {}, at(f.xq[1] - 600, f.yq[1]));
    QTest::mousePress(s.win, Qt::LeftButton, Qt::ControlModifier, at(f.xq[1], f.yq[1]));
    EXPECT_EQ(s.w.shapeTag(1), "1");
    QTest::mouseRelease(s.win, Qt::LeftButton, Qt::ControlModifier, at(f.xq[1], f.yq[1]));
    EXPECT_TRUE(s.w.segments.empty());
    EXPECT_TRUE(labels(s.w).empty());

    const double x = f.xq[1] - 600, y = f.yq[1];
    QTest::mouseClick(s.win, Qt::LeftButton, Qt::ControlModifier, at(x, y));
    ASSERT_FALSE(s.w.segments.empty());
    double nearest = 1e9;
    for (const auto &g : s.w.segments)
        nearest = std::min(nearest, std::hypot(g.x1 - at(x, y).x() * 15, g.y1 - at(x, y).y() * 15));
    EXPECT_LT(nearest, 2 * f.dl) << "the line passes through the press point";
    ASSERT_EQ(labels(s.w).size(), 1u);
    EXPECT_EQ(labels(s.w)[0].text, "10,1 кВ") << "the value at the press point, as the probe's";
    s.click("clear");
    EXPECT_TRUE(labels(s.w).empty()) << "gone with the drawing";
}

TEST(WindowMeasure, TheFamilyAndTheArrowsDrawOnlyWithTheBuild)
{
    Shown s;
    s.click("go");
    const std::size_t plain = s.w.segments.size();
    for (Qt::Key k : {Qt::Key_D, Qt::Key_G})
        ctrlKey(s, k);
    EXPECT_EQ(s.w.segments.size(), plain) << "the keys alone draw nothing";
    s.w.segments.clear();
    s.click("go");
    EXPECT_GT(s.w.segments.size(), plain + 100);
    EXPECT_FALSE(labels(s.w).empty()) << "the family's values";
    for (Qt::Key k : {Qt::Key_D, Qt::Key_G})
        ctrlKey(s, k);
    s.w.segments.clear();
    s.click("go");
    EXPECT_EQ(s.w.segments.size(), plain) << "off again: the build alone";
    EXPECT_TRUE(labels(s.w).empty());
}
