#include <QImage>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

#include "Probe.h"

// The segments on the surface: where they are cut, and how a segment that
// continues the last and a path draw, keep and mark what they change.

TEST(WindowSurface, SegmentsAreClippedToTheArea)
{
    MainWindow w;
    w.start();
    const QImage before = w.raster();
    w.drawSegment(-1e9, -1e9, -2e9, 5e8, 0);
    w.drawSegment(1e12, 100, 2e12, 200, 0);
    w.drawSegment(std::nan(""), 1000, 2000, 2000, 0);
    EXPECT_EQ(w.raster(), before) << "nothing of these lies on the area";

    // Corner to corner: both ends, and no column left out.
    const QImage &img = w.raster();
    w.drawSegment(0, 5294, 7454, 0, 0);
    EXPECT_EQ(img.pixel(0, 352), blackPixel);
    EXPECT_EQ(img.pixel(496, 0), blackPixel);
    for (int x = 0; x < img.width(); x++)
        EXPECT_GT(countPixels(img, blackPixel, QRect(x, 0, 1, img.height())), 0) << "column " << x;
    // Crossing the whole area from far outside: drawn where it is inside.
    w.drawSegment(-1e9, 3000, 1e9, 3000, 0);
    EXPECT_EQ(countPixels(img, blackPixel, QRect(0, 200, img.width(), 1)), img.width());
    // Up to the far edges exactly.
    w.drawSegment(7455, 5295, 7455 - 20, 5295 - 20, 0);
    EXPECT_EQ(img.pixel(496, 352), blackPixel);
}

namespace {

// The same segments kept, bit for bit, in the same order.
::testing::AssertionResult sameKept(const Surface &got, const Surface &want)
{
    const std::vector<Surface::Segment> segs = got.segments(), ref = want.segments();
    if (segs.size() != ref.size())
        return ::testing::AssertionFailure() << segs.size() << " kept, " << ref.size() << " wanted";
    for (std::size_t k = 0; k < segs.size(); k++) {
        if (std::memcmp(&segs[k], &ref[k], sizeof segs[k]) != 0)
            return ::testing::AssertionFailure() << "segment " << k << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Moves circle 1 of both surfaces to be centred on (x, y).
void moveCircleOnto(Surface &a, Surface &b, double x, double y)
{
    const auto onto = [&](Surface::Circle &c) {
        c.left = float(x - 100);
        c.top = float(y - 100);
    };
    a.change(1, onto);
    b.change(1, onto);
}

// After a walk, chained drawn as alone was: the same raster, the copies taken
// on the way alike, the same segments kept and the same runs of colour.
void expectTheSameEnd(const Surface &chained, const Surface &alone,
                      const std::vector<std::pair<QImage, QImage>> &copies, double ratio)
{
    EXPECT_EQ(chained.image(), alone.image()) << ratio;
    for (const auto &[c, a] : copies)
        EXPECT_EQ(c, a) << ratio << ": a copy stays as it was taken";
    ASSERT_TRUE(sameKept(chained, alone)) << ratio;
    const std::vector<Surface::Run> runs = chained.runs(), refRuns = alone.runs();
    ASSERT_EQ(runs.size(), refRuns.size()) << ratio;
    for (std::size_t k = 0; k < runs.size(); k++) {
        EXPECT_EQ(runs[k].from, refRuns[k].from) << ratio << ", " << k;
        EXPECT_EQ(runs[k].colour, refRuns[k].colour) << ratio << ", " << k;
    }
}

} // namespace

// A segment that continues the last one is drawn, kept and counted as changed
// from where the last one ended. Each segment drawn on its own must give the
// same raster, the same segments and the same changed boxes: along a walk of
// steps of about a pixel, with jumps, steps past the edges and long ones,
// changes of colour, the circle moved onto the walk's end, and copies of the
// raster taken on the way.
TEST(WindowSurface, ASegmentThatContinuesTheLastDrawsWhatItWouldDrawAlone)
{
    for (double ratio : {1.0, 1.5}) {
        const Surface::Circle circle{true, true, 900, 600, 200, 200, scene::red, "0"};
        Surface chained(QSize(120, 90), ratio, scene::background, blackPixel, circle);
        Surface alone(QSize(120, 90), ratio, scene::background, blackPixel, circle);
        chained.takeDirty();
        alone.takeDirty();
        std::mt19937 g(7);
        std::uniform_real_distribution<double> u(0, 1);
        double x = 900, y = 700, angle = 0;
        uint32_t colour = scene::black;
        QRect aloneBox;
        bool moved = false;
        std::vector<std::pair<QImage, QImage>> copies;
        for (int i = 0; i < 30000; i++) {
            angle += u(g) - 0.5;
            const double step = u(g) < 0.002 ? 400 : 16;
            double nx = x + step * std::cos(angle), ny = y + step * std::sin(angle);
            if (u(g) < 0.002) {
                nx = u(g) * 2000 - 100;
                ny = u(g) * 1550 - 100;
            }
            if (nx < -150 || nx > 1950 || ny < -150 || ny > 1500)
                angle += M_PI;
            if (u(g) < 0.001)
                colour ^= 0x00FF00;
            chained.line(x, y, nx, ny, colour);
            alone.line(x, y, nx, ny, colour);
            // Far off the area: nothing drawn, nothing kept, and the next
            // segment starts on its own.
            alone.line(-1e6, -1e6, -1e6 + 16, -1e6, colour);
            aloneBox |= alone.takeDirty();
            // Often, so that a box left short by a pixel shows before later
            // segments cover it; the raster before they draw over it.
            if (u(g) < 0.3) {
                ASSERT_EQ(chained.takeDirty(), aloneBox) << ratio << ", segment " << i;
                aloneBox = QRect();
            }
            if (moved || i % 101 == 0) {
                ASSERT_EQ(chained.image(), alone.image()) << ratio << ", segment " << i;
            }
            moved = u(g) < 0.002;
            if (moved)
                moveCircleOnto(chained, alone, nx, ny);
            if (u(g) < 0.001)
                copies.emplace_back(chained.image(), alone.image());
            x = nx;
            y = ny;
        }
        ASSERT_NO_FATAL_FAILURE(expectTheSameEnd(chained, alone, copies, ratio));
    }
}

// A path is drawn as its segments one by one, but for those that end in the
// strip: in pieces of any length, with the changed box taken, the circle
// moved onto the path and the colour changed between pieces, through the
// strip and out of the area and back.
TEST(WindowSurface, APathDrawsWhatItsSegmentsDrawOneByOne)
{
    for (double ratio : {1.0, 1.5}) {
        const Surface::Circle circle{true, true, 900, 600, 200, 200, scene::red, "0"};
        Surface pathed(QSize(120, 90), ratio, scene::background, blackPixel, circle);
        Surface alone(QSize(120, 90), ratio, scene::background, blackPixel, circle);
        pathed.takeDirty();
        alone.takeDirty();
        std::mt19937 g(11);
        std::uniform_real_distribution<double> u(0, 1);
        const double H = 270;
        std::vector<double> walk;
        double x = 900, y = 700, angle = 0;
        for (int i = 0; i < 40000; i++) {
            angle += u(g) - 0.5;
            x += 16 * std::cos(angle);
            y += 16 * std::sin(angle);
            if (x < -150 || x > 1950 || y < -150 || y > 1500)
                angle += M_PI;
            walk.push_back(x);
            walk.push_back(y);
        }
        double fromX = 900, fromY = 700;
        uint32_t colour = scene::black;
        QRect aloneBox;
        for (std::size_t k = 0; k < walk.size() / 2;) {
            const int n = std::min(int(u(g) * 2000) + 1, int(walk.size() / 2 - k));
            const double *p = walk.data() + 2 * k;
            pathed.path(fromX, fromY, p, n, H, colour);
            double ax = fromX, ay = fromY;
            for (int i = 0; i < n; i++) {
                if (!(p[2 * i + 1] <= H))
                    alone.line(ax, ay, p[2 * i], p[2 * i + 1], colour);
                alone.line(-1e6, -1e6, -1e6 + 16, -1e6, colour); // the next starts afresh
                aloneBox |= alone.takeDirty();
                ax = p[2 * i];
                ay = p[2 * i + 1];
            }
            fromX = ax;
            fromY = ay;
            k += std::size_t(n);
            ASSERT_EQ(pathed.image(), alone.image()) << ratio << ", point " << k;
            if (u(g) < 0.5) {
                ASSERT_EQ(pathed.takeDirty(), aloneBox) << ratio << ", point " << k;
                aloneBox = QRect();
            }
            if (u(g) < 0.2)
                moveCircleOnto(pathed, alone, ax, ay);
            if (u(g) < 0.1)
                colour ^= 0x00FF00;
        }
        ASSERT_TRUE(sameKept(pathed, alone)) << ratio;
        ASSERT_EQ(pathed.runs().size(), alone.runs().size()) << ratio;
    }
}
