#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "Layout.h"
#include "Probe.h"

// The window on screens of high pixel density: the screen on the left at
// scale 2, as QT_SCALE_FACTOR=2 makes it, and one on its right at twice that.

namespace {

// Device pixels per twip, and the device pixel that a length in twips falls in.
double k(const MainWindow &w) { return w.devicePixelRatioF() / 15; }
int dev(const MainWindow &w, double twips) { return int(std::floor(twips * k(w))); }

// What the window shows, pixel for pixel on the screen.
QImage shot(MainWindow &w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A horizontal run of segments at y = 4007 twips from x = 1000 to 6000, and
// a vertical one at x = 6007 from y = 1000 to 4500, clear of the circle.
void drawRuns(MainWindow &w)
{
    for (double x = 1000; x < 6000; x += 16)
        w.drawSegment(x, 4007, x + 16, 4007, 0);
    for (double y = 1000; y < 4500; y += 16)
        w.drawSegment(6007, y, 6007, y + 16, 0);
}

// Both runs so many device pixels thick, over the device row and column that
// their twips fall in, along their whole length.
void expectRuns(const MainWindow &w, const QImage &img, int thick, const char *what)
{
    const int row = dev(w, 4007), col = dev(w, 6007);
    for (int x = dev(w, 1000); x <= dev(w, 6000); x++) {
        if (std::abs(x - col) <= 5)
            continue;
        ASSERT_EQ(img.pixel(x, row), blackPixel) << what << " column " << x;
        ASSERT_EQ(countPixels(img, blackPixel, QRect(x, row - 5, 1, 11)), thick)
            << what << " column " << x;
    }
    for (int y = dev(w, 1000); y <= dev(w, 4500); y++) {
        if (std::abs(y - row) <= 5)
            continue;
        ASSERT_EQ(img.pixel(col, y), blackPixel) << what << " row " << y;
        ASSERT_EQ(countPixels(img, blackPixel, QRect(col - 5, y, 11, 1)), thick)
            << what << " row " << y;
    }
}

// Red pixels across the middle of circle 1.
int redAcross(const MainWindow &w, const Form1 &f)
{
    const int y = dev(w, f.yq[1]);
    return countPixels(w.raster(), redPixel, QRect(dev(w, f.xq[1] - 150), y, dev(w, 300), 1));
}

} // namespace

TEST(WindowHighDpi, TheLayoutKeepsItsTwipsAndTheRasterIsAtDeviceResolution)
{
    Shown s;
    const Probe &w = s.w;
    ASSERT_EQ(s.w.devicePixelRatioF(), 2.0);
    expectLayoutInTwips(s.w);
    EXPECT_EQ(s.w.clientWidth(), 7455);
    EXPECT_EQ(s.w.clientHeight(), 5295);
    EXPECT_EQ(w.raster().size(), QSize(994, 706));
    // The outer extent is the client area and a frame, in twips still.
    const Form1 &f = s.w.form();
    EXPECT_GE(f.wf, 7455);
    EXPECT_LT(f.wf, 7455 + 1000);
    EXPECT_GE(f.hf, 5295);
    EXPECT_LT(f.hf, 5295 + 1000);
    // The circle is 200 twips across, less its outline, in device pixels.
    EXPECT_EQ(w.raster().pixel(dev(w, f.xq[1]), dev(w, f.yq[1])), redPixel);
    EXPECT_NEAR(redAcross(w, f), 200 * k(w) - 2, 1.5);
    EXPECT_EQ(shot(s.w).size(), QSize(994, 706)) << "the window paints device pixels";
}

TEST(WindowHighDpi, ASegmentIsOneDevicePixelWideInTheRasterAndOnTheScreen)
{
    Shown s;
    const Probe &w = s.w;
    drawRuns(s.w);
    expectRuns(w, w.raster(), 1, "raster");
    expectRuns(w, shot(s.w), 1, "screen");

    // The build's lines too: no pixel of them has a black neighbour both
    // beside it and below it, as a line two pixels wide would.
    s.w.clearSurface();
    s.click("go");
    const QImage img = w.raster();
    const Form1 &f = s.w.form();
    const QRect circle(dev(w, f.xq[1] - 100) - 1, dev(w, f.yq[1] - 100) - 1, dev(w, 200) + 3,
                       dev(w, 200) + 3);
    int lines = 0;
    for (int y = dev(w, 270) + 1; y < dev(w, 5100) - 1; y++)
        for (int x = 0; x + 1 < img.width(); x++) {
            if (img.pixel(x, y) != blackPixel || circle.contains(x, y))
                continue;
            lines++;
            EXPECT_FALSE(img.pixel(x + 1, y) == blackPixel && img.pixel(x, y + 1) == blackPixel &&
                         img.pixel(x + 1, y + 1) == blackPixel)
                << x << "," << y;
        }
    EXPECT_GT(lines, 120) << "the spiral, at twice the pixels of scale 1";
}

TEST(WindowHighDpi, PointerPositionsAreTwips)
{
    Shown s;
    Form1 &f = s.w.form();
    const QPoint centre(int(f.xq[1] / 15), int(f.yq[1] / 15));
    QTest::mousePress(s.win, Qt::LeftButton, {}, centre);
    QTest::mouseMove(s.win, QPoint(100, 200));
    QTest::mouseRelease(s.win, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_EQ(f.xq[1], 1500);
    EXPECT_EQ(f.yq[1], 3000);
    EXPECT_EQ(s.w.raster().pixel(dev(s.w, 1500), dev(s.w, 3000)), redPixel);
}

TEST(WindowHighDpi, TheRasterFollowsTheWindowToAScreenOfAnotherScaleWithItsLines)
{
    QScreen *left = QGuiApplication::screenAt({10, 10});
    QScreen *right = QGuiApplication::screenAt({2058, 10});
    ASSERT_TRUE(left && right);
    ASSERT_EQ(left->devicePixelRatio(), 2);
    ASSERT_EQ(right->devicePixelRatio(), 4);
    Shown s;
    const Probe &w = s.w;
    const Form1 &f = s.w.form();
    drawRuns(s.w);
    auto moveTo = [&](QScreen *screen, double ratio) {
        s.w.move(screen->geometry().topLeft() + QPoint(50, 50));
        // The window hears of its new screen through the event loop.
        for (int i = 0; i < 100 && w.raster().width() != int(std::ceil(497 * ratio)); i++)
            QTest::qWait(20);
    };

    moveTo(right, 4);
    ASSERT_EQ(s.w.devicePixelRatioF(), 4.0);
    EXPECT_EQ(w.raster().size(), QSize(1988, 1412));
    expectLayoutInTwips(s.w);
    // The lines came along, as thick as they were: two device pixels now. The
    // circle is drawn afresh where it stood, as large as ever in twips.
    expectRuns(w, w.raster(), 2, "carried to scale 4");
    expectRuns(w, shot(s.w), 2, "carried to scale 4, on the screen");
    EXPECT_NEAR(redAcross(w, f), 200 * k(w) - 2, 1.5);
    s.w.clearSurface();
    drawRuns(s.w);
    expectRuns(w, w.raster(), 1, "raster at scale 4");
    expectRuns(w, shot(s.w), 1, "screen at scale 4");

    // Back at scale 2, a line one device pixel wide at 4 is one at 2.
    moveTo(left, 2);
    EXPECT_EQ(s.w.devicePixelRatioF(), 2.0);
    EXPECT_EQ(w.raster().size(), QSize(994, 706));
    expectRuns(w, w.raster(), 1, "carried back to scale 2");
    EXPECT_NEAR(redAcross(w, f), 200 * k(w) - 2, 1.5);
}

// Qt reads its screens and the scale factor once, when the application
// starts, so they are set before that.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 2048, "height": 1536,
         "logicalDpi": 96, "logicalBaseDpi": 96},
        {"name": "right", "x": 2048, "y": 0, "width": 4096, "height": 3072,
         "logicalDpi": 192, "logicalBaseDpi": 96}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toUtf8());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
