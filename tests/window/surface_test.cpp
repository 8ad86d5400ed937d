#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <gtest/gtest.h>

#include "Probe.h"

namespace {

QAbstractButton *button(MainWindow &w, const char *name)
{
    return w.findChild<QAbstractButton *>(name);
}

// The client area between the strip of controls and the text box at the
// bottom, in pixels.
QRect field(const MainWindow &w)
{
    return QRect(0, 270 / 15, w.raster().width(), 5100 / 15 - 270 / 15);
}

// Pixels of that colour outside the given rectangle.
int countOutside(const QImage &img, QRgb c, const QRect &hole)
{
    return countPixels(img, c, img.rect()) - countPixels(img, c, hole & img.rect());
}

} // namespace

TEST(WindowSurface, BuildDrawsTheSpiralInBlackAndClearRemovesIt)
{
    Probe w;
    w.start();
    QTest::mouseClick(button(w, "go"), Qt::LeftButton);
    ASSERT_EQ(w.segments.size(), 125u);
    for (const auto &s : w.segments) {
        EXPECT_EQ(pixelAt(w, s.x1, s.y1), blackPixel) << s.x1 << "," << s.y1;
        EXPECT_EQ(pixelAt(w, s.x2, s.y2), blackPixel) << s.x2 << "," << s.y2;
    }
    // Every black pixel belongs to the spiral, which opens from 120 to about
    // 215 twips around the charge, or to the circle's outline.
    const Form1 &f = w.form();
    const QImage &img = w.raster();
    int lines = 0;
    for (int y = 0; y < img.height(); y++)
        for (int x = 0; x < img.width(); x++) {
            if (img.pixel(x, y) != blackPixel)
                continue;
            const double d = std::hypot(x * 15 + 7.5 - f.xq[1], y * 15 + 7.5 - f.yq[1]);
            EXPECT_LT(d, 216 + 15) << x << "," << y;
            lines += d > 100 + 15;
        }
    EXPECT_GT(lines, 60);

    QTest::mouseClick(button(w, "clear"), Qt::LeftButton);
    const QRect box(at(f.xq[1] - 100, f.yq[1] - 100), at(f.xq[1] + 100, f.yq[1] + 100));
    EXPECT_EQ(countOutside(img, blackPixel, box), 0);
    EXPECT_EQ(pixelAt(w, f.xq[1], f.yq[1]), redPixel) << "the circle stays";
}

TEST(WindowSurface, CircleChangeErasesOnlyTheSquaresOfItsBox)
{
    Probe w;
    w.start();
    QTest::mouseClick(button(w, "go"), Qt::LeftButton);
    const Form1 &f = w.form();
    const QImage drawn = w.raster();
    const float left = w.shapeLeft(1), top = w.shapeTop(1);
    const QRect oldBox(at(left, top), at(left + 200, top + 200));
    const QRect newBox(at(left + 150, top), at(left + 350, top + 200));
    const QRect both = oldBox | newBox;
    // The lines run through the part of the new square beside the old one.
    const QRect beside(QPoint(oldBox.right() + 1, newBox.top()), newBox.bottomRight());
    ASSERT_GT(countPixels(drawn, blackPixel, beside), 10);

    w.setShapeLeft(1, left + 150);
    const QImage moved = w.raster();
    // Outside the two squares nothing changed, the lines included.
    for (int y = 0; y < moved.height(); y++) {
        for (int x = 0; x < moved.width(); x++) {
            if (!both.adjusted(-1, -1, 1, 1).contains(x, y)) {
                ASSERT_EQ(moved.pixel(x, y), drawn.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(countOutside(moved, blackPixel, both.adjusted(-1, -1, 1, 1)), 0)
        << "lines outside stay";
    // Inside them the lines are gone: what is left is what a clear shows.
    w.clearSurface();
    const QImage cleared = w.raster();
    const QRect inner = both.adjusted(1, 1, -1, -1);
    for (int y = inner.top(); y <= inner.bottom(); y++) {
        for (int x = inner.left(); x <= inner.right(); x++)
            ASSERT_EQ(moved.pixel(x, y), cleared.pixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ(pixelAt(w, left + 150 + 100, top + 100), redPixel) << "drawn at its new place";
    EXPECT_EQ(pixelAt(w, f.xq[1] - 90, f.yq[1]), bgPixel) << "and gone from the old one";
}

TEST(WindowSurface, RepaintsFromTheWindowSystemKeepTheDrawing)
{
    Shown s;
    Probe &w = s.w;
    s.click("go");
    const QImage drawn = w.raster();
    w.showMinimized();
    w.showNormal();
    w.hide();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.repaint();
    EXPECT_EQ(w.raster(), drawn);
    // What the window paints is the raster, lines and all.
    const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect f = field(w);
    EXPECT_EQ(shot.copy(f), drawn.copy(f));
    EXPECT_GT(countPixels(shot, blackPixel, f), 60);
}

TEST(WindowBuild, GoReadsStopWhileTheLinesAreDrawnAndShowsItAtOnce)
{
    Shown s;
    Probe &w = s.w;
    QAbstractButton *go = button(w, "go");
    // Paint events that reach go while it reads "стоп".
    struct Watch : QObject {
        int stopPaints = 0;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint &&
                static_cast<QAbstractButton *>(o)->text() == QStringLiteral("стоп"))
                stopPaints++;
            return false;
        }
    } watch;
    go->installEventFilter(&watch);
    QTest::mouseClick(go, Qt::LeftButton);
    ASSERT_FALSE(w.segments.empty());
    for (const auto &s : w.segments)
        ASSERT_EQ(s.goText.toStdString(), "стоп");
    EXPECT_GE(watch.stopPaints, 1) << "the caption was painted while the build ran";
    EXPECT_EQ(go->text().toStdString(), "строй");
}

TEST(WindowBuild, LinesShowWhileTheBuildRunsAndAClickOnGoWaitsForItsEnd)
{
    Shown s;
    Probe &w = s.w;
    QAbstractButton *go = button(w, "go");
    // Paints of the window that show lines before the build has ended.
    struct Watch : QObject {
        Probe *w;
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints +=
                e->type() == QEvent::Paint && !w->segments.empty() && w->log.back() == "go стоп";
            return false;
        }
    } watch;
    watch.w = &w;
    w.installEventFilter(&watch);
    // The click arrives while the first line is being drawn, and the line
    // then takes long enough for the window to show its progress: the clock
    // that paces the lines onto the screen is put past its interval.
    w.onSegment = [&] {
        if (w.segments.size() != 1)
            return;
        const QPointF p(5, 5);
        QCoreApplication::postEvent(go, new QMouseEvent(QEvent::MouseButtonPress, p,
                                                        go->mapToGlobal(p), Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(go, new QMouseEvent(QEvent::MouseButtonRelease, p,
                                                        go->mapToGlobal(p), Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
        w.ahead += std::chrono::milliseconds(20);
    };
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_GE(watch.paints, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.log, (std::vector<std::string>{"clear", "go стоп", "go строй", "clear", "go стоп",
                                               "go строй"}));
    EXPECT_EQ(w.segments.size(), 250u);
}

TEST(WindowSurface, CirclesOfOneSizeLookAlikeWhereverTheyStand)
{
    // 200 twips are 13 1/3 pixels: rounding each edge on its own would make
    // some circles a pixel wider than others.
    const float lefts[] = {1000, 1005, 1007.5f, 1010, 1012.4f, 1013};
    int width = -1;
    for (float left : lefts) {
        Surface s(QSize(497, 353), 1.0, 0x00C0C0C0, qRgb(0, 0, 0),
                  Surface::Circle{true, true, left, left, 200, 200, 0x000000FF, "0"});
        const QImage &img = s.image();
        int x0 = img.width(), x1 = -1;
        for (int x = 0; x < img.width(); x++)
            for (int y = 0; y < img.height(); y++)
                if (img.pixel(x, y) != qRgb(0xC0, 0xC0, 0xC0)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                }
        ASSERT_GE(x1, x0) << left;
        if (width < 0)
            width = x1 - x0 + 1;
        EXPECT_EQ(x1 - x0 + 1, width) << "left " << left;
    }
}

TEST(WindowSurface, AReshapedRasterKeepsItsLinesAndDrawsItsCirclesAfresh)
{
    // The line crosses no circle. Apart from its pixels, scaled to the new
    // ratio, the reshaped raster is what a new one of that size and ratio is.
    const Surface::Circle circle{true, true, 1500, 1200, 200, 200, scene::red, "0"};
    const struct {
        QSize size;
        int ratio;
    } cases[] = {
        {QSize(150, 120), 1}, {QSize(80, 60), 1}, {QSize(120, 100), 2}, {QSize(90, 110), 3}};
    for (const auto &c : cases) {
        const std::string what = std::to_string(c.size.width()) + "x" +
                                 std::to_string(c.size.height()) + " at " + std::to_string(c.ratio);
        Surface s(QSize(120, 100), 1.0, scene::background, blackPixel, circle);
        s.line(0, 607, 1800, 607, scene::black); // row 40, every column
        s.reshape(c.size, c.ratio);
        const Surface fresh(c.size, c.ratio, scene::background, blackPixel, circle);
        const QImage &img = s.image();
        ASSERT_EQ(img.size(), fresh.image().size()) << what;
        for (int y = 0; y < img.height(); y++)
            for (int x = 0; x < img.width(); x++) {
                const bool line = y / c.ratio == 40 && x / c.ratio < 120;
                ASSERT_EQ(img.pixel(x, y), line ? blackPixel : fresh.image().pixel(x, y))
                    << what << ": " << x << "," << y;
            }
    }
}

// Circles on one box are drawn back to front: the front one shows, whatever
// lies behind it, and one hidden in front hides nothing.
TEST(WindowSurface, OfCirclesOnOneBoxTheFrontOneShows)
{
    const Surface::Circle first{true, true, 900, 600, 200, 200, scene::red, "0"};
    Surface s(QSize(120, 90), 1.0, scene::background, blackPixel, first);
    for (int n = 2; n <= 4; n++) {
        s.create(n);
        s.change(n, [](Surface::Circle &c) { c.visible = true; });
    }
    s.change(2, [](Surface::Circle &c) { c.fill = scene::blue; });
    s.change(3, [](Surface::Circle &c) { c.fill = scene::magenta; });
    s.change(4, [](Surface::Circle &c) {
        c.fill = scene::grey;
        c.visible = false;
    });
    const QImage &img = s.image();
    const QPoint middle(1000 / 15, 700 / 15);
    EXPECT_EQ(img.pixel(middle), rgb(scene::magenta));
    s.raise(2);
    EXPECT_EQ(s.image().pixel(middle), rgb(scene::blue));
    s.raise(1);
    EXPECT_EQ(s.image().pixel(middle), rgb(scene::red));
    // One two pixels wider behind the front one shows round its edge.
    s.change(2, [](Surface::Circle &c) {
        c.left -= 15;
        c.top -= 15;
        c.width += 30;
        c.height += 30;
    });
    s.raise(1);
    EXPECT_GT(countPixels(s.image(), rgb(scene::blue), s.image().rect()), 0);
    EXPECT_EQ(s.image().pixel(middle), rgb(scene::red));
}
