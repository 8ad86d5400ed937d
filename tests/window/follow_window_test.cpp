#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "Layout.h"
#include "Pixels.h"
#include "Probe.h"
#include "history/Restore.h"
#include "window/Following.h"
#include "window/ScreenFit.h"

// The window shown larger (zoom, full screen) and the picture that follows
// the charges, on the real window.

namespace {

QAction *command(MainWindow &w, const char *text)
{
    return w.menu().command(QString::fromUtf8(text));
}

// Does what asks for a picture and waits until one has been shown whole.
// The count is read before the act: a click may let the window's events run,
// and a short picture can be shown before the click returns.
template <class Act> bool pictureAfter(MainWindow &w, Act act)
{
    const uint64_t before = w.following().completed();
    act();
    for (int i = 0; i < 1000 && w.following().completed() == before; i++)
        QTest::qWait(10);
    return w.following().completed() > before;
}

// The circle's centre where the window shows it.
QPoint onScreen(const MainWindow &w, int i)
{
    const Placement &p = w.placement();
    const Form1 &f = const_cast<MainWindow &>(w).form();
    return QPoint(int(std::lround(p.x + f.xq[i] / 15 * p.zoom)),
                  int(std::lround(p.y + f.yq[i] / 15 * p.zoom)));
}

// The scene of a, built by "строй" on another window with every option off.
QImage builtElsewhere(Probe &a)
{
    Shown b;
    open(b.w.form(), b.w, take(a.form()));
    b.w.setDensityValue(a.barValue(Window::Bar::density));
    b.click("go");
    return b.w.raster().copy();
}

} // namespace

TEST(FollowingWindow, EveryNewCommandIsOffAtStart)
{
    Shown s;
    for (const char *text : {"Во весь экран", "Следить за зарядами"}) {
        ASSERT_NE(command(s.w, text), nullptr) << text;
        EXPECT_TRUE(command(s.w, text)->isCheckable()) << text;
        EXPECT_FALSE(command(s.w, text)->isChecked()) << text;
    }
    // The zoom's keys are the window's own, not entries of the menu.
    QStringList keys;
    for (QAction *a : static_cast<QWidget &>(s.w).actions())
        keys << a->shortcuts().value(0).toString(QKeySequence::PortableText);
    for (const char *k : {"Ctrl+=", "Ctrl+-", "Ctrl+0", "Esc"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(k))) << k;
    EXPECT_FALSE(s.w.following().on());
    EXPECT_FALSE(s.w.screenFit().fullScreen());
    EXPECT_TRUE(s.w.placement().plain());
    expectLayoutInTwips(s.w);
}

// Each step of a drag asks for a picture; the window's thread never builds,
// "стоп" never shows, and the last picture is the one "строй" draws.
TEST(FollowingWindow, ADragRedrawsThePictureOffTheWindowsThread)
{
    Active a;
    Probe &w = a.w;
    w.setDensityValue(3);
    a.click("addqm");
    ASSERT_TRUE(pictureAfter(w, [&] { a.key(Qt::Key_R, Qt::ControlModifier); }));
    ASSERT_TRUE(w.following().on());
    QPoint p = onScreen(w, 1);
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, p);
    const auto move = [&] {
        p += QPoint(9, 4);
        QMouseEvent e(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    };
    for (int step = 0; step < 11; step++) {
        move();
        QTest::qWait(16);
    }
    // The last step's picture, which supersedes every earlier one.
    ASSERT_TRUE(pictureAfter(w, move));
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_NEAR(w.form().xq[1], p.x() * 15, 1);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "go стоп"), 0);
    EXPECT_EQ(w.raster(), builtElsewhere(w));
}

TEST(FollowingWindow, StroiBuildsOffTheThreadAndClearDropsTheBuildInFlight)
{
    Active a;
    Probe &w = a.w;
    ASSERT_TRUE(pictureAfter(w, [&] { a.key(Qt::Key_R, Qt::ControlModifier); }));
    ASSERT_TRUE(pictureAfter(w, [&] { a.click("go"); }));
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "go стоп"), 0);
    // Every option of the picture, turned on and off again, redraws it at
    // once: the family and the arrows as the others.
    for (Qt::Key k : {Qt::Key_L, Qt::Key_D, Qt::Key_G, Qt::Key_L, Qt::Key_D, Qt::Key_G})
        EXPECT_TRUE(pictureAfter(w, [&] { a.key(k, Qt::ControlModifier); })) << k;
    EXPECT_FALSE(w.picture().segments().empty());
    // A long build, cleared at once: nothing of it is drawn.
    for (int i = 0; i < 20; i++)
        a.click("addq");
    w.setDensityValue(256);
    a.click("clear");
    QTest::qWait(1500);
    EXPECT_TRUE(w.picture().segments().empty());
    // Off, "строй" is the build on the window's thread again.
    command(w, "Следить за зарядами")->trigger();
    EXPECT_FALSE(w.following().on());
    w.setDensityValue(1);
    w.log.clear();
    a.click("go");
    EXPECT_EQ(w.log, (std::vector<std::string>{"clear", "go стоп", "go строй"}));
}

// Each step is a quarter larger, up to what the screen holds; the area keeps
// its twips, and a press on a circle's centre still hits it.
TEST(ZoomedWindow, KeysStepTheZoomAndTheAreaKeepsItsTwips)
{
    Active a;
    Probe &w = a.w;
    a.key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(w.size(), QSize(621, 441));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.qtxtHeight(), 270);
    EXPECT_EQ(w.clientWidth(), 7455);
    EXPECT_EQ(w.clientHeight(), 5295);
    EXPECT_EQ(w.findChild<QWidget *>("go")->geometry(), QRect(200, 0, 50, 23));
    EXPECT_EQ(w.picture().ratio(), 1.25 * w.devicePixelRatioF());
    a.click("addq");
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, onScreen(w, 2));
    EXPECT_EQ(label(w), chargeCaption(2, w.form().q[2]));
    const QSize screen = w.screen()->availableGeometry().size();
    for (int i = 0; i < 20; i++)
        a.key(Qt::Key_Plus, Qt::ControlModifier);
    const double most = w.screenFit().zoom();
    EXPECT_GT(most, 1.25);
    EXPECT_LE(w.frameGeometry().width(), screen.width());
    EXPECT_LE(w.frameGeometry().height(), screen.height());
    a.key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w.screenFit().zoom(), zoomOut(most));
    a.key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(w.placement().plain());
    expectLayoutInTwips(w);
    a.key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w.screenFit().zoom(), 1);
}

// The whole screen, the area scaled to fit and centred, lines as wide as the
// zoom; Esc gives back the window as laid out with the picture carried over.
TEST(FullScreenWindow, FillsTheScreenAndLeavesAsLaidOut)
{
    Active a;
    Probe &w = a.w;
    a.click("go");
    w.drawSegment(300, 4800, 1500, 4800, 0); // kept, and drawn anew at the new scale
    const std::size_t kept = w.picture().segments().size();
    a.key(Qt::Key_F11);
    ASSERT_TRUE(w.screenFit().fullScreen());
    QTest::qWait(50);
    EXPECT_EQ(w.geometry(), w.screen()->geometry());
    const Placement p = w.placement();
    EXPECT_GT(p.zoom, 1);
    EXPECT_EQ(p.x + 497 * p.zoom <= w.width() + 1e-9, true);
    EXPECT_EQ(p.y + 353 * p.zoom <= w.height() + 1e-9, true);
    EXPECT_TRUE(p.x == std::floor((w.width() - 497 * p.zoom) / 2) ||
                p.y == std::floor((w.height() - 353 * p.zoom) / 2));
    EXPECT_EQ(w.qtxtHeight(), 270);
    EXPECT_EQ(w.picture().segments().size(), kept);
    // A charge pressed at its centre on screen shows its caption.
    a.click("addqm");
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, onScreen(w, 2));
    EXPECT_EQ(label(w), chargeCaption(2, -12));
    // A horizontal segment across free space is as many device pixels thick
    // as the zoom, rounded.
    w.drawSegment(300, 5200, 1500, 5200, 0);
    const int thick = int(std::lround(p.zoom));
    const double k = w.picture().ratio() / 15;
    const int x = int(900 * k), y = int(5200 * k);
    EXPECT_EQ(countPixels(w.raster(), blackPixel, QRect(x, y - 6, 1, 13)), thick);
    const int yKept = int(4800 * k);
    EXPECT_EQ(countPixels(w.raster(), blackPixel, QRect(x, yKept - 6, 1, 13)), thick);
    a.key(Qt::Key_Escape);
    EXPECT_FALSE(w.screenFit().fullScreen());
    EXPECT_FALSE(command(w, "Во весь экран")->isChecked());
    QTest::qWait(50);
    expectLayoutInTwips(w);
    EXPECT_EQ(w.picture().ratio(), w.devicePixelRatioF());
    EXPECT_EQ(w.raster().pixel(int(900 / 15), int(5200 / 15)), blackPixel);
}
