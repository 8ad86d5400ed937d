#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "Layout.h"
#include "window/MainWindow.h"

// The window on screens of high pixel density: the screen on the left at
// scale 2, as QT_SCALE_FACTOR=2 makes it, and one on its right at twice that.

namespace {

const QRgb blackPixel = qRgb(0, 0, 0);
const QRgb redPixel = qRgb(255, 0, 0);

struct Shown {
    MainWindow w;
    Shown()
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    double k() const { return w.devicePixelRatioF() / 15; } // device pixels per twip
    int dev(double twips) const { return int(std::floor(twips * k())); }
    // What the window shows, pixel for pixel on the screen.
    QImage shot() { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

int countIn(const QImage &img, QRgb c, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); y++)
        for (int x = r.left(); x <= r.right(); x++)
            n += img.pixel(x, y) == c;
    return n;
}

// A horizontal run of segments at y = 4007 twips from x = 1000 to 6000, and
// a vertical one at x = 6007 from y = 1000 to 4500, clear of the circle.
void drawRuns(MainWindow &w)
{
    for (double x = 1000; x < 6000; x += 16)
        w.drawSegment(x, 4007, x + 16, 4007, 0);
    for (double y = 1000; y < 4500; y += 16)
        w.drawSegment(6007, y, 6007, y + 16, 0);
}

// Both runs one device pixel thick, on the device row and column that their
// twips fall in, along their whole length.
void expectRunsOneDevicePixelWide(const Shown &s, const QImage &img, const char *what)
{
    const int row = s.dev(4007), col = s.dev(6007);
    for (int x = s.dev(1000); x <= s.dev(6000); x++) {
        if (std::abs(x - col) <= 5)
            continue;
        ASSERT_EQ(img.pixel(x, row), blackPixel) << what << " column " << x;
        ASSERT_EQ(countIn(img, blackPixel, QRect(x, row - 5, 1, 11)), 1) << what << " column " << x;
    }
    for (int y = s.dev(1000); y <= s.dev(4500); y++) {
        if (std::abs(y - row) <= 5)
            continue;
        ASSERT_EQ(img.pixel(col, y), blackPixel) << what << " row " << y;
        ASSERT_EQ(countIn(img, blackPixel, QRect(col - 5, y, 11, 1)), 1) << what << " row " << y;
    }
}

// Red pixels across the middle of circle 1.
int redAcross(Shown &s)
{
    const Form1 &f = s.w.form();
    const int y = s.dev(f.yq[1]);
    return countIn(s.w.raster(), redPixel, QRect(s.dev(f.xq[1] - 150), y, s.dev(300), 1));
}

} // namespace

TEST(WindowHighDpi, TheLayoutKeepsItsTwipsAndTheRasterIsAtDeviceResolution)
{
    Shown s;
    ASSERT_EQ(s.w.devicePixelRatioF(), 2.0);
    expectLayoutInTwips(s.w);
    EXPECT_EQ(s.w.clientWidth(), 7455);
    EXPECT_EQ(s.w.clientHeight(), 5295);
    EXPECT_EQ(s.w.raster().size(), QSize(994, 706));
    // The outer extent is the client area and a frame, in twips still.
    const Form1 &f = s.w.form();
    EXPECT_GE(f.wf, 7455);
    EXPECT_LT(f.wf, 7455 + 1000);
    EXPECT_GE(f.hf, 5295);
    EXPECT_LT(f.hf, 5295 + 1000);
    // The circle is 200 twips across, less its outline, in device pixels.
    EXPECT_EQ(s.w.raster().pixel(s.dev(f.xq[1]), s.dev(f.yq[1])), redPixel);
    EXPECT_NEAR(redAcross(s), 200 * s.k() - 2, 1.5);
    EXPECT_EQ(s.shot().size(), QSize(994, 706)) << "the window paints device pixels";
}

TEST(WindowHighDpi, ASegmentIsOneDevicePixelWideInTheRasterAndOnTheScreen)
{
    Shown s;
    drawRuns(s.w);
    expectRunsOneDevicePixelWide(s, s.w.raster(), "raster");
    expectRunsOneDevicePixelWide(s, s.shot(), "screen");

    // The build's lines too: no pixel of them has a black neighbour both
    // beside it and below it, as a line two pixels wide would.
    s.w.clearSurface();
    QTest::mouseClick(s.w.findChild<QAbstractButton *>("go"), Qt::LeftButton);
    const QImage img = s.w.raster();
    const Form1 &f = s.w.form();
    const QRect circle(s.dev(f.xq[1] - 100) - 1, s.dev(f.yq[1] - 100) - 1, s.dev(200) + 3,
                       s.dev(200) + 3);
    int lines = 0;
    for (int y = s.dev(270) + 1; y < s.dev(5100) - 1; y++)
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
    QWindow *win = s.w.windowHandle();
    const QPoint centre(int(f.xq[1] / 15), int(f.yq[1] / 15));
    QTest::mousePress(win, Qt::LeftButton, {}, centre);
    QTest::mouseMove(win, QPoint(100, 200));
    QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_EQ(f.xq[1], 1500);
    EXPECT_EQ(f.yq[1], 3000);
    EXPECT_EQ(s.w.raster().pixel(s.dev(1500), s.dev(3000)), redPixel);
}

TEST(WindowHighDpi, TheRasterFollowsTheWindowToAScreenOfAnotherScale)
{
    QScreen *left = QGuiApplication::screenAt({10, 10});
    QScreen *right = QGuiApplication::screenAt({2058, 10});
    ASSERT_TRUE(left && right);
    ASSERT_EQ(left->devicePixelRatio(), 2);
    ASSERT_EQ(right->devicePixelRatio(), 4);
    Shown s;
    drawRuns(s.w);
    auto moveTo = [&](QScreen *screen, double ratio) {
        s.w.move(screen->geometry().topLeft() + QPoint(50, 50));
        // The raster is made anew when the window next paints.
        for (int i = 0; i < 100 && s.w.raster().width() != int(std::ceil(497 * ratio)); i++)
            QTest::qWait(20);
    };

    moveTo(right, 4);
    ASSERT_EQ(s.w.devicePixelRatioF(), 4.0);
    EXPECT_EQ(s.w.raster().size(), QSize(1988, 1412));
    expectLayoutInTwips(s.w);
    // Like any repaint of the whole window, the move lost the lines; the
    // circle stands where it stood, as large as ever in twips.
    const Form1 &f = s.w.form();
    const QRect circle(s.dev(f.xq[1] - 100) - 1, s.dev(f.yq[1] - 100) - 1, s.dev(200) + 3,
                       s.dev(200) + 3);
    const QImage moved = s.w.raster();
    EXPECT_EQ(countIn(moved, blackPixel, moved.rect()), countIn(moved, blackPixel, circle));
    EXPECT_NEAR(redAcross(s), 200 * s.k() - 2, 1.5);
    drawRuns(s.w);
    expectRunsOneDevicePixelWide(s, s.w.raster(), "raster at scale 4");
    expectRunsOneDevicePixelWide(s, s.shot(), "screen at scale 4");

    moveTo(left, 2);
    EXPECT_EQ(s.w.devicePixelRatioF(), 2.0);
    EXPECT_EQ(s.w.raster().size(), QSize(994, 706));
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
