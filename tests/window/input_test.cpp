/*
 * Drives the window with pointer events and checks where they end up: on a control, on the
 * background or on a circle. The scroll bar tests then check when a bar's change takes effect: on
 * release for a dragged thumb, at once for a click in the track, and inside the call for a value
 * set by code. Positions are in pixels while the form keeps twips, 15 to a pixel.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

#include "Probe.h"

namespace {

QPoint thumbOf(MainWindow &w, const char *name)
{
    return partOf(w, name, QStyle::SC_ScrollBarSlider);
}

} // namespace

TEST(WindowPointer, PressesOnControlsStayWithThem)
{
    for (const char *name :
         {"addq", "addqm", "delq", "go", "qtxt", "VQ", "densit", "density", "clear"}) {
        Shown s;
        // A press that reaches the window stores its position in xm and ym, and no point inside
        // the window gives -1, so both values stay only if the control kept the press.
        s.w.form().xm = -1;
        s.w.form().ym = -1;
        QTest::mouseClick(s.win, Qt::LeftButton, {}, middleOf(s.w, name));
        EXPECT_EQ(s.w.form().xm, -1) << name;
        EXPECT_EQ(s.w.form().ym, -1) << name;
    }
    // On the background a press reaches the window, in twips.
    Shown s;
    QTest::mouseClick(s.win, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_EQ(s.w.form().xm, 1500);
    EXPECT_EQ(s.w.form().ym, 3000);
}

TEST(WindowPointer, EveryButtonPressesDragsAndReleasesACircle)
{
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Shown s;
        Form1 &f = s.w.form();
        const QPoint centre = at(f.xq[1], f.yq[1]);
        // Emptied first, because the caption expected below must come from the press and not be
        // left over from start-up.
        s.w.setQtxtText("");
        QTest::mousePress(s.win, b, {}, centre);
        EXPECT_EQ(s.w.shapeTag(1), "1") << b;
        EXPECT_EQ(label(s.w), "q( 1)= 12") << b;
        QTest::mouseMove(s.win, QPoint(100, 200));
        EXPECT_EQ(f.xq[1], 1500) << b;
        EXPECT_EQ(f.yq[1], 3000) << b;
        EXPECT_EQ(pixelAt(s.w, 1500, 3000), redPixel) << b;
        EXPECT_EQ(pixelAt(s.w, centre.x() * 15, centre.y() * 15), bgPixel) << b;
        QTest::mouseRelease(s.win, b, {}, QPoint(100, 200));
        EXPECT_EQ(s.w.shapeTag(1), "0") << b;
    }
}

TEST(WindowPointer, DoubleClickReachesTheHandlerOnlyAsTheDoubleClick)
{
    Shown s;
    Form1 &f = s.w.form();
    QTest::mouseDClick(s.win, Qt::LeftButton, {}, at(f.xq[1], f.yq[1]));
    EXPECT_TRUE(f.sel);
    EXPECT_EQ(s.w.shapeFill(1), 0x00505050u);
    // A double click holds two presses, yet the count stops at 1.
    EXPECT_EQ(s.w.marks, 1) << "the second press is no press";
}

TEST(WindowScrollBars, DraggingTheThumbChangesNothingUntilItsRelease)
{
    Shown s;
    Form1 &f = s.w.form();
    const QPoint thumb = thumbOf(s.w, "VQ");
    QTest::mousePress(s.win, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(s.win, thumb + QPoint(15, 0));
    QTest::mouseMove(s.win, thumb + QPoint(25, 0));
    // The label still has the start-up form "q(1)=", without the blank that a change writes as "q(
    // 1)=", so even a rewrite with the same number would show.
    EXPECT_EQ(f.q[1], 12);
    EXPECT_EQ(label(s.w), "q(1)= 12");
    QTest::mouseRelease(s.win, Qt::LeftButton, {}, thumb + QPoint(25, 0));
    // Where the thumb lands depends on the style's geometry, so the value is read from the bar and
    // only has to exceed 12.
    const int v = s.w.findChild<QScrollBar *>("VQ")->value();
    EXPECT_GT(v, 12);
    expectBarChanged(s.w, "VQ", v, "released");
}

TEST(WindowScrollBars, ClickInTheTrackMovesByTheLargeChange)
{
    const struct {
        const char *name;
        int step;
    } bars[] = {{"VQ", 1}, {"density", 16}};
    for (const auto &b : bars) {
        Shown s;
        auto *bar = s.w.findChild<QScrollBar *>(b.name);
        const int before = bar->value();
        const QPoint thumb = thumbOf(s.w, b.name);
        // Between the thumb and the right arrow.
        const QPoint track(bar->mapTo(&s.w, QPoint(bar->width() - 20, 0)).x(), thumb.y());
        QTest::mouseClick(s.win, Qt::LeftButton, {}, track);
        expectBarChanged(s.w, b.name, before + b.step, b.name);
    }
    Shown s;
    // A click nearer the thumb gives the same 1 + 16 = 17: the step does not depend on the
    // distance.
    QTest::mouseClick(s.win, Qt::LeftButton, {}, thumbOf(s.w, "density") + QPoint(30, 0));
    expectBarChanged(s.w, "density", 17, "just right of the thumb");
}

TEST(WindowScrollBars, SettingVQRunsItsChangeInsideTheCallOnlyWhenTheValueChanges)
{
    MainWindow w;
    w.start();
    Form1 &f = w.form();
    w.setVQValue(-7);
    EXPECT_EQ(f.q[1], -7);
    EXPECT_EQ(f.cq[1], 0x00FF0000u);
    EXPECT_EQ(label(w), "q( 1)=-7");
    // A marker text: QScrollBar signals no change when given the value it already has, so the
    // second -7 must leave it standing.
    w.setQtxtText("unchanged");
    w.setVQValue(-7);
    EXPECT_EQ(label(w), "unchanged");
}

TEST(WindowScrollBars, RightPressOpensNoMenu)
{
    for (const char *name : {"VQ", "density"}) {
        Shown s;
        auto *bar = s.w.findChild<QScrollBar *>(name);
        const int before = bar->value();
        // A menu would wait for a choice: close whatever pops up and note it.
        bool popped = false;
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (QWidget *p = QApplication::activePopupWidget()) {
                popped = true;
                p->close();
            }
        });
        // Started before the click, since a menu run with its own event loop would hold up this
        // test; the timer still fires inside that loop and closes it.
        watchdog.start(50);
        const QPoint at = thumbOf(s.w, name);
        QTest::mouseClick(s.win, Qt::RightButton, {}, at);
        // The context menu event is sent by hand as well, so the check does not depend on the
        // platform making one from a right click.
        QContextMenuEvent ev(QContextMenuEvent::Mouse, bar->mapFrom(&s.w, at),
                             bar->mapToGlobal(bar->mapFrom(&s.w, at)));
        QApplication::sendEvent(bar, &ev);
        QTest::qWait(120);
        EXPECT_FALSE(popped) << name;
        EXPECT_EQ(bar->value(), before) << name;
    }
}
