#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Scenes.h"
#include "Zoom.h"
#include "build/Picture.h"
#include "headless/Follow.h"
#include "headless/RasterWindow.h"
#include "headless/Wire.h"
#include "history/Restore.h"

// The picture that follows the charges, built off the window's thread, and
// the arithmetic of a window shown larger, with no Qt.

namespace {

bool samePixels(const Raster &a, const Raster &b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); y++) {
        for (int x = 0; x < a.width(); x++) {
            if (a.pixels()[y * a.stride() + x] != b.pixels()[y * b.stride() + x])
                return false;
        }
    }
    return true;
}

int count(const Raster &r, uint32_t pixel, PixelRect box)
{
    int n = 0;
    for (int y = box.y; y < box.bottom(); y++)
        for (int x = box.x; x < box.right(); x++)
            n += r.pixels()[y * r.stride() + x] == pixel;
    return n;
}

// A window holding the scene, its density set.
void hold(RasterWindow &w, const Scene &s, int density)
{
    w.start();
    ASSERT_TRUE(w.open(s));
    w.setDensityValue(int16_t(density));
}

PictureRequest requestOf(RasterWindow &w, const PictureOptions &o)
{
    return takeRequest(w.form(), w, o, w.raster());
}

// Builds the picture off the window as the render thread does and shows its
// answer.
bool follow(RasterWindow &w, PictureQueue &q, const PictureOptions &o)
{
    const uint64_t n = q.post(requestOf(w, o));
    PictureRequest r;
    uint64_t picture = 0;
    if (!q.take(r, picture) || picture != n)
        return false;
    PictureAnswer a;
    return q.hand(picture, answerPicture(r)) && q.next(a, picture) && picture == n &&
           w.showPicture(std::move(a));
}

} // namespace

TEST(FollowedPicture, IsTheBuildsPicturePixelForPixelWithEveryOptionSet)
{
    const Scene s = scattered(6, 0, 23, true).scene;
    const PictureOptions cases[] = {{},
                                    {.precise = true},
                                    {.fieldLines = true},
                                    {.map = true},
                                    {.family = true},
                                    {.arrows = true},
                                    {true, true, true, true, true}};
    for (const PictureOptions &o : cases) {
        for (const double ratio : {1.0, 2.5}) {
            RasterWindow built(ratio), followed(ratio);
            hold(built, s, 5);
            hold(followed, s, 5);
            // Something drawn before, which the picture must replace, and a
            // circle grey as selected, which a build recolours.
            followed.drawSegment(100, 1000, 7000, 5000, scene::black);
            followed.form().mouseDown(1, 0, float(followed.form().xq[2]),
                                      float(followed.form().yq[2]));
            followed.form().dblClick();
            buildPicture(built.form(), built, o);
            PictureQueue q;
            EXPECT_TRUE(follow(followed, q, o));
            const std::string what = std::to_string(o.precise) + std::to_string(o.fieldLines) +
                                     std::to_string(o.map) + std::to_string(o.family) +
                                     std::to_string(o.arrows) + " at " + std::to_string(ratio);
            EXPECT_TRUE(samePixels(built.raster(), followed.raster())) << what;
            EXPECT_EQ(built.raster().segments().size(), followed.raster().segments().size())
                << what;
            EXPECT_EQ(built.raster().labels().size(), followed.raster().labels().size()) << what;
            EXPECT_EQ(built.raster().backdrop().pixels, followed.raster().backdrop().pixels)
                << what;
            // The build button is left alone.
            EXPECT_EQ(followed.goCaption(), "строй") << what;
            // What the raster keeps of the picture, drawn anew at another
            // scale, is the build's too: segments, labels and the map.
            built.drawing().redraw(built.raster().size(), 3);
            followed.drawing().redraw(followed.raster().size(), 3);
            EXPECT_TRUE(samePixels(built.raster(), followed.raster())) << what << " redrawn";
        }
    }
}

TEST(FollowedPicture, ASupersededBuildIsNotShownAndTheLatestWins)
{
    RasterWindow w;
    hold(w, scattered(8, 0, 5).scene, 40);
    PictureQueue q;
    const uint64_t first = q.post(requestOf(w, {}));
    PictureRequest r;
    uint64_t picture = 0;
    ASSERT_TRUE(q.take(r, picture));
    ASSERT_EQ(picture, first);
    // A change arrives while the first is built: its answer is dropped.
    PictureAnswer built = answerPicture(r);
    q.post(requestOf(w, {.map = true}));
    EXPECT_FALSE(q.hand(first, std::move(built)));
    PictureAnswer a;
    EXPECT_FALSE(q.next(a, picture));
    // Of two requests posted before the build's thread takes one, the later.
    q.post(requestOf(w, {}));
    const uint64_t latest = q.post(requestOf(w, {.precise = true}));
    ASSERT_TRUE(q.take(r, picture));
    EXPECT_EQ(picture, latest);
    EXPECT_TRUE(r.options.precise);
    // An answer handed but superseded before the window takes it is not
    // shown; cancel supersedes too.
    EXPECT_TRUE(q.hand(latest, answerPicture(r)));
    q.cancel();
    EXPECT_FALSE(q.current(latest));
    EXPECT_FALSE(q.next(a, picture));
    // A picture made for another scale is not shown.
    w.drawSegment(100, 1000, 7000, 5000, scene::black);
    PictureRequest other = requestOf(w, {});
    other.ratio = 2;
    EXPECT_FALSE(w.showPicture(answerPicture(other)));
    EXPECT_EQ(w.raster().segments().size(), 1u);
}

TEST(FollowedPicture, HandingAsksTheWindowOnceUntilItHasTakenTheAnswer)
{
    PictureQueue q;
    const uint64_t n = q.post(PictureRequest{});
    EXPECT_TRUE(q.hand(n, PictureAnswer{}));
    EXPECT_FALSE(q.hand(n, PictureAnswer{})); // the newer answer waits in its place
    PictureAnswer a;
    uint64_t picture = 0;
    EXPECT_TRUE(q.next(a, picture));
    EXPECT_EQ(picture, n);
    EXPECT_FALSE(q.hand(n, PictureAnswer{})); // still asked: the window takes it
    EXPECT_TRUE(q.next(a, picture));
    EXPECT_FALSE(q.next(a, picture));
    EXPECT_TRUE(q.hand(n, PictureAnswer{}));
}

// A build's thread fed faster than it builds, as a drag feeds it: every
// picture it completes is of one request, and the last shown is the last
// asked for, as the build on the window's thread draws it.
TEST(FollowedPicture, ARenderThreadUnderADragEndsOnTheLastScene)
{
    RasterWindow w, built;
    hold(w, scattered(10, 0, 9).scene, 8);
    PictureQueue q;
    std::thread render([&] {
        PictureRequest r;
        uint64_t picture;
        while (q.take(r, picture))
            q.hand(picture, answerPicture(r));
    });
    Form1 &f = w.form();
    uint64_t last = 0;
    const auto showWaiting = [&] {
        PictureAnswer a;
        uint64_t picture = 0;
        bool shownLast = false;
        while (q.next(a, picture))
            shownLast = w.showPicture(std::move(a)) && picture == last;
        return shownLast;
    };
    for (int step = 0; step < 60; step++) {
        f.mouseDown(1, 0, float(f.xq[1]), float(f.yq[1]));
        f.mouseMove(1, 0, float(f.xq[1] + 37), float(f.yq[1] + 11 * (step % 3 - 1)));
        f.mouseUp(1, 0, float(f.xq[1]), float(f.yq[1]));
        last = q.post(requestOf(w, {}));
        showWaiting();
    }
    // Until the last picture has been shown whole.
    bool done = false;
    for (int i = 0; i < 20000 && !done; i++) {
        done = showWaiting();
        if (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    q.stop();
    render.join();
    ASSERT_TRUE(done);
    hold(built, take(f), 8);
    buildPicture(built.form(), built, {});
    EXPECT_TRUE(samePixels(built.raster(), w.raster()));
}

// A picture shown while a circle stands elsewhere than when it was asked
// for, as during a drag: the circle is where the window has it now, and the
// rest is the picture's.
TEST(FollowedPicture, ACircleMovedSinceTheRequestIsShownWhereItIsNow)
{
    RasterWindow w, built;
    hold(w, scattered(4, 0, 3).scene, 2);
    PictureQueue q;
    const PictureRequest r = requestOf(w, {});
    Form1 &f = w.form();
    const double x0 = f.xq[1], y0 = f.yq[1];
    f.mouseDown(1, 0, float(x0), float(y0));
    f.mouseMove(1, 0, float(x0 + 900), float(y0 + 300));
    f.mouseUp(1, 0, float(x0 + 900), float(y0 + 300));
    ASSERT_TRUE(w.showPicture(answerPicture(r)));
    // The same as the old scene's build, the moved circle's boxes then
    // composed as a drag composes them.
    hold(built, r.charges, 2);
    buildPicture(built.form(), built, {});
    built.form().mouseDown(1, 0, float(x0), float(y0));
    built.form().mouseMove(1, 0, float(x0 + 900), float(y0 + 300));
    built.form().mouseUp(1, 0, float(x0 + 900), float(y0 + 300));
    EXPECT_TRUE(samePixels(built.raster(), w.raster()));
    EXPECT_EQ(built.raster().segments().size(), w.raster().segments().size());
}

TEST(ScreenFit, TheAreaFitsTheScreenCentredOnWholePixels)
{
    const PixelSize area{497, 353};
    struct Case {
        PixelSize window;
        double zoom, x, y;
    } cases[] = {
        {{497, 353}, 1, 0, 0},
        {{994, 706}, 2, 0, 0},
        {{1024, 768}, 1024.0 / 497, 0, std::floor((768 - 353 * (1024.0 / 497)) / 2)},
        {{1920, 1080}, 1080.0 / 353, std::floor((1920 - 497 * (1080.0 / 353)) / 2), 0},
    };
    for (const Case &c : cases) {
        const Placement p = fitCentred(area, c.window);
        EXPECT_DOUBLE_EQ(p.zoom, c.zoom) << c.window.width;
        EXPECT_EQ(p.x, c.x) << c.window.width;
        EXPECT_EQ(p.y, c.y) << c.window.width;
        EXPECT_LE(p.x + area.width * p.zoom, c.window.width + 1e-9);
        EXPECT_LE(p.y + area.height * p.zoom, c.window.height + 1e-9);
    }
}

TEST(ScreenFit, ZoomStepsByAQuarterWithinWhatTheScreenHolds)
{
    const PixelSize area{497, 353}, frame{8, 32};
    EXPECT_EQ(largestZoom(area, frame, {1024, 768}), 2.0);   // 1243 px wide at 2.5
    EXPECT_EQ(largestZoom(area, frame, {1920, 1080}), 2.75); // 1091 px high at 3
    EXPECT_EQ(largestZoom(area, frame, {1920, 1200}), 3.25);
    EXPECT_EQ(largestZoom(area, frame, {400, 300}), 1.0);
    EXPECT_EQ(zoomIn(1, 3), 1.25);
    EXPECT_EQ(zoomIn(2.75, 3), 3.0);
    EXPECT_EQ(zoomIn(3, 3), 3.0);
    EXPECT_EQ(zoomOut(1.25), 1.0);
    EXPECT_EQ(zoomOut(1), 1.0);
    // From a fitted zoom off the steps, to the step beside it.
    EXPECT_EQ(zoomIn(2.06, 3), 2.25);
    EXPECT_EQ(zoomOut(2.06), 2.0);
    EXPECT_EQ(zoomed(area, 1.25).width, 621);
}

TEST(ScreenFit, PointerPositionsMapBackToTwipsAndCirclesStillHit)
{
    // Shown as laid out, a position is its pixels times 15, to the bit.
    const Placement plain;
    for (double px : {0.0, 1.0, 137.5, 248.25, 496.9999, -3.0})
        EXPECT_EQ(plain.twipsX(px), float(px * scene::twipsPerPixel)) << px;
    const Placement shown = fitCentred({497, 353}, {1920, 1080});
    for (double xq : {100.0, 3727.5, 7355.0}) {
        const double yq = 2700;
        const double sx = shown.x + xq / scene::twipsPerPixel * shown.zoom;
        const double sy = shown.y + yq / scene::twipsPerPixel * shown.zoom;
        EXPECT_NEAR(shown.twipsX(sx), xq, 1e-3) << xq;
        EXPECT_NEAR(shown.twipsY(sy), yq, 1e-3) << xq;
        // A pixel off the centre on screen is a fraction of a pixel of the area.
        EXPECT_LT(std::abs(shown.twipsX(sx + 1) - xq), scene::twipsPerPixel);
    }
    EXPECT_EQ(Placement{}.lineWidth(), 1);
    EXPECT_EQ((Placement{1.4, 0, 0}.lineWidth()), 1);
    EXPECT_EQ((Placement{2.5, 0, 0}.lineWidth()), 3);
    EXPECT_EQ((Placement{3.06, 0, 0}.lineWidth()), 3);
}

// Drawn anew at three times the scale: lines three pixels wide where a
// one-pixel line has one, the circles and the map at the new resolution.
TEST(ScreenFit, ARedrawnRasterHasWideLinesAndEverythingAtTheNewScale)
{
    RasterWindow w;
    hold(w, scattered(3, 0, 4).scene, 3);
    buildPicture(w.form(), w, {.map = true});
    w.drawSegment(1000, 4007, 6000, 4007, scene::black);
    Raster &r = w.drawing();
    const std::size_t kept = r.segments().size();
    r.setLineWidth(3);
    r.redraw(r.size(), 3);
    EXPECT_EQ(r.segments().size(), kept);
    RasterWindow direct(3);
    hold(direct, take(w.form()), 3);
    direct.shadePotential();
    // The map shaded anew, not scaled: as a raster of that ratio shades it.
    const Image &a = r.backdrop(), &b = direct.raster().backdrop();
    ASSERT_EQ(a.width, b.width);
    EXPECT_TRUE(a.pixels == b.pixels);
    // The run at y = 4007 twips: device row 801 and one either side.
    const uint32_t black = pixelOf(scene::black);
    for (int x : {300, 600, 900}) {
        const PixelRect column{x, 795, 1, 13};
        if (r.pixels()[801 * r.stride() + x] != black)
            continue; // a circle over it
        EXPECT_EQ(count(r, black, column), 3) << x;
        EXPECT_EQ(r.pixels()[800 * r.stride() + x], black);
        EXPECT_EQ(r.pixels()[802 * r.stride() + x], black);
    }
    // New segments are as wide.
    w.drawSegment(1000, 5007, 6000, 5007, scene::black);
    EXPECT_EQ(count(r, black, {450, 995, 1, 13}), 3);
}

// What crosses to the page's render worker and back reads as it was written:
// the request whole, and the answer shown as the answer itself would be.
TEST(FollowedPicture, RequestAndAnswerCrossAsBytesUnchanged)
{
    RasterWindow w(1.5), direct(1.5), crossed(1.5);
    Scene tools = scattered(7, 0, 11, true).scene;
    tools.voltmeter = Voltmeter{1000, 1000, 6000.5, 4000};
    tools.sensors = {{2000, 4500}, {7000, 1000}};
    hold(w, tools, 3);
    w.app().placeTools(tools);
    const PictureRequest r = requestOf(w, {true, true, true, true, true});
    ASSERT_EQ(r.marks.size(), 3u) << "the voltmeter and the sensors";
    const std::optional<PictureRequest> back = readRequest(std::string_view(
        reinterpret_cast<const char *>(requestBytes(r).data()), requestBytes(r).size()));
    ASSERT_TRUE(back);
    // The page asks again only when the bytes differ: the same scene, the
    // same bytes.
    EXPECT_EQ(requestBytes(*back), requestBytes(r));
    EXPECT_EQ(back->charges, r.charges);
    EXPECT_TRUE(back->options == r.options);
    EXPECT_EQ(back->lmax, r.lmax);
    EXPECT_EQ(back->ratio, r.ratio);
    EXPECT_EQ(back->marks, r.marks);

    const std::vector<uint8_t> bytes = answerBytes(answerPicture(*back));
    const std::string_view view(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    std::optional<PictureAnswer> a = readAnswer(view);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->marks, r.marks);
    hold(direct, r.charges, 3);
    hold(crossed, r.charges, 3);
    direct.app().placeTools(tools);
    crossed.app().placeTools(tools);
    ASSERT_TRUE(direct.showPicture(answerPicture(r)));
    ASSERT_TRUE(crossed.showPicture(std::move(*a)));
    EXPECT_TRUE(samePixels(direct.raster(), crossed.raster()));
    EXPECT_EQ(direct.raster().segments().size(), crossed.raster().segments().size());
    EXPECT_EQ(direct.raster().labels().size(), crossed.raster().labels().size());
    EXPECT_FALSE(direct.raster().labels().empty());
    EXPECT_EQ(direct.raster().backdrop().pixels, crossed.raster().backdrop().pixels);
    // Cut short, it is none.
    EXPECT_FALSE(readAnswer(view.substr(0, view.size() - 1)));
    EXPECT_FALSE(readRequest("abc"));
}
