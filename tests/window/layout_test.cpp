/*
 * Checks the main window at rest: where its controls stand, their texts, fonts and scroll ranges,
 * the window frame, the Tab order, and the state that start-up leaves. Controls are found by
 * object name and compared with tables of expected values, the name being streamed so that a
 * failure says which control it was. Positions and sizes are in twips, 15 to a pixel. A
 * constructed window has only its layout; the first charge, its circle and the "12" in the status
 * label come from start(), so tests that read those on a bare MainWindow call it first.
 */
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "Layout.h"
#include "Probe.h"

// Runs on a window that is constructed but neither started nor shown, so the geometry must already
// be complete when the constructor returns.
TEST(WindowLayout, ControlsStandAtTheirPlacesInTwips)
{
    MainWindow w;
    expectLayoutInTwips(w);
    EXPECT_EQ(w.clientWidth(), 7455);
    EXPECT_EQ(w.clientHeight(), 5295);
    EXPECT_EQ(w.qtxtHeight(), 270);
}

TEST(WindowLayout, TextsAndFonts)
{
    MainWindow w;
    w.start();
    const struct {
        const char *name;
        const char *text;
        const char *family;
        const char *substitute; // what fonts-liberation puts in its place
    } controls[] = {
        {"addq", "доб(+q)", "Times New Roman", "Liberation Serif"},
        {"addqm", "доб(-q)", "Times New Roman", "Liberation Serif"},
        {"delq", "удалить", "Times New Roman", "Liberation Serif"},
        {"go", "строй", "Times New Roman", "Liberation Serif"},
        {"qtxt", "q(1)= 12", "Times New Roman", "Liberation Serif"},
        {"densit", "lmax", "Times New Roman", "Liberation Serif"},
        {"clear", "стереть", "MS Sans Serif", "Liberation Sans"},
        {"zorvint", "Zorvint", "Times New Roman", "Liberation Serif"},
    };
    for (const auto &c : controls) {
        auto *widget = w.findChild<QWidget *>(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        // QWidget has no text() of its own, so each kind of control is asked through its class. A
        // control of any other kind leaves the string empty and fails the comparison below.
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(widget))
            text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(widget))
            text = l->text();
        else if (auto *e = qobject_cast<QLineEdit *>(widget))
            text = e->text();
        EXPECT_EQ(text.toStdString(), c.text) << c.name;
        // The family asked for, which stays the same even where that font is not installed;
        // QFontInfo below gives the family really used for drawing.
        EXPECT_EQ(widget->font().family().toStdString(), c.family) << c.name;
        // 8.25 points are 11 pixels at 96 dots per inch (8.25 * 96 / 72).
        EXPECT_EQ(widget->font().pointSizeF(), 8.25) << c.name;
        EXPECT_EQ(widget->font().weight(), QFont::Normal) << c.name;
        EXPECT_EQ(QFontInfo(widget->font()).family().toStdString(), c.substitute) << c.name;
    }
}

TEST(WindowLayout, ScrollBarsRangesStepsAndStartValues)
{
    MainWindow w;
    w.start();
    const struct {
        const char *name;
        // With small and large both 1, an arrow and the track each move VQ by one, while on
        // density the track moves 16 times as far as an arrow.
        int min, max, small, large, value;
    } bars[] = {
        {"VQ", -50, 50, 1, 1, 12}, // 50 as laid out, 12 once Load has run
        {"density", 1, 256, 1, 16, 1},
    };
    for (const auto &b : bars) {
        auto *s = w.findChild<QScrollBar *>(b.name);
        ASSERT_NE(s, nullptr) << b.name;
        EXPECT_EQ(s->orientation(), Qt::Horizontal) << b.name;
        EXPECT_EQ(s->minimum(), b.min) << b.name;
        EXPECT_EQ(s->maximum(), b.max) << b.name;
        EXPECT_EQ(s->singleStep(), b.small) << b.name;
        EXPECT_EQ(s->pageStep(), b.large) << b.name;
        EXPECT_EQ(s->value(), b.value) << b.name;
    }
}

TEST(WindowLayout, FixedCentredWindowWithItsCaptionAndIcon)
{
    Shown s;
    Probe &w = s.w;
    EXPECT_EQ(w.windowTitle().toStdString(), "Зарион - версия 1.1");
    // 497 by 353 pixels. Equal minimum and maximum sizes below are what keep the user from
    // resizing it.
    EXPECT_EQ(w.size(), QSize(7455 / 15, 5295 / 15));
    EXPECT_EQ(w.minimumSize(), w.size());
    EXPECT_EQ(w.maximumSize(), w.size());
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.windowIcon().isNull());
    // An icon can be non-null and still have nothing to draw, so a pixmap is asked for as well.
    EXPECT_FALSE(w.windowIcon().pixmap(32, 32).isNull());
    // Every size the build draws, each a square, and not one picture scaled.
    const QList<QSize> sizes = w.windowIcon().availableSizes();
    EXPECT_GT(sizes.size(), 1);
    for (const QSize &size : sizes)
        EXPECT_EQ(size.width(), size.height());

    // Centred, as far as the frame was estimated right before it was shown.
    const QPoint centre = w.screen()->availableGeometry().center();
    EXPECT_NEAR(w.frameGeometry().center().x(), centre.x(), 16);
    EXPECT_NEAR(w.frameGeometry().center().y(), centre.y(), 16);
}

TEST(WindowLayout, FocusStartsOnAddqAndTabPassesOverTheLabelsAndZorvint)
{
    Active a;
    // The starting focus plus eight Tabs makes nine names; the ninth is "addq" again, which shows
    // that the cycle closes.
    std::vector<std::string> order{a.focus()};
    for (int i = 0; i < 8; i++) {
        a.key(Qt::Key_Tab);
        order.push_back(a.focus());
    }
    // The drawing area last, for its keys.
    EXPECT_EQ(order, (std::vector<std::string>{"addq", "addqm", "delq", "go", "VQ", "clear",
                                               "density", "client", "addq"}));
}

TEST(WindowLayout, LabelsHaveABorderOnAnOpaqueBackgroundAndZorvintIsInert)
{
    Shown s;
    Probe &w = s.w;
    // The grab renders the window with its child controls, so the labels' own borders and
    // backgrounds are in it.
    const QImage shot = w.grab().toImage();
    for (const char *name : {"qtxt", "densit"}) {
        const QRect r = w.findChild<QWidget *>(name)->geometry();
        // The bottom right corner inside the border is clear of the text.
        EXPECT_EQ(shot.pixel(r.right(), r.bottom()), blackPixel) << name;
        EXPECT_EQ(shot.pixel(r.left(), r.top()), blackPixel) << name;
        // Two pixels in from the corner is past the one-pixel border. A colour other than the
        // window's background there means the label paints its own.
        const QRgb inside = shot.pixel(r.right() - 2, r.bottom() - 2);
        EXPECT_NE(inside, bgPixel) << name;
        EXPECT_NE(inside, blackPixel) << name;
        EXPECT_EQ(w.findChild<QWidget *>(name)->focusPolicy(), Qt::NoFocus) << name;
    }
    auto *z = w.findChild<QLineEdit *>("zorvint");
    EXPECT_FALSE(z->isEnabled());
    EXPECT_FALSE(z->hasFrame());
    EXPECT_EQ(z->focusPolicy(), Qt::NoFocus);
}

TEST(WindowStartUp, OneRedCircleAtTheCentreOfTheOuterExtent)
{
    MainWindow w;
    w.start();
    const Form1 &f = w.form();
    EXPECT_EQ(f.wf, w.outerWidth());
    EXPECT_EQ(f.hf, w.outerHeight());
    EXPECT_EQ(f.xq[1], f.wf / 2);
    EXPECT_EQ(f.yq[1], f.hf / 2);
    // The shape is placed by its top left corner, the charge by its centre; they differ by the
    // radius of 100 twips.
    EXPECT_EQ(w.shapeLeft(1), float(f.wf / 2 - 100));
    EXPECT_EQ(w.shapeTop(1), float(f.hf / 2 - 100));
    EXPECT_EQ(w.shapeFill(1), 0x000000FFu);
    EXPECT_EQ(w.shapeTag(1), "0");

    // Red inside, a one-pixel outline in the window-text colour on its edge,
    // and nothing but the background around it.
    const double cx = f.wf / 2, cy = f.hf / 2;
    EXPECT_EQ(pixelAt(w, cx, cy), redPixel);
    EXPECT_EQ(pixelAt(w, cx + 60, cy), redPixel);
    // The radius of 100 twips is about 6.7 pixels: 95 twips up still meets the outline, while 110
    // twips to the left is already past it.
    EXPECT_EQ(pixelAt(w, cx, cy - 95), blackPixel);
    EXPECT_EQ(pixelAt(w, cx - 110, cy), bgPixel);
    const QImage &img = w.raster();
    const QRect box(at(cx - 100, cy - 100), at(cx + 100, cy + 100));
    // Background pixels of the whole image less those in the box are the ones outside it. They
    // must equal the area outside the box, so a single stray pixel anywhere else fails the check.
    EXPECT_EQ(countPixels(img, bgPixel, img.rect()) - countPixels(img, bgPixel, box),
              img.width() * img.height() - box.width() * box.height())
        << "nothing outside the circle's box";

    auto text = [&](const char *name) { return w.findChild<QWidget *>(name); };
    EXPECT_EQ(qobject_cast<QLabel *>(text("qtxt"))->text().toStdString(), "q(1)= 12");
    EXPECT_EQ(qobject_cast<QScrollBar *>(text("VQ"))->value(), 12);
    EXPECT_EQ(qobject_cast<QScrollBar *>(text("density"))->value(), 1);
    EXPECT_EQ(qobject_cast<QAbstractButton *>(text("go"))->text().toStdString(), "строй");
}

TEST(WindowStartUp, LoadRunsOnceTheWindowIsBuiltThroughItsOverrides)
{
    // A window that notes the status label's texts and the seeding.
    struct Noting : MainWindow {
        std::vector<std::string> texts;
        int seeds = 0;
        void setQtxtText(const std::string &t) override
        {
            texts.push_back(t);
            // Passed on to the base, so the label really changes and its final text can be checked
            // too.
            MainWindow::setQtxtText(t);
        }
        void seedRandomFromClock() override
        {
            seeds++;
            MainWindow::seedRandomFromClock();
        }
    } w;
    EXPECT_TRUE(w.texts.empty()) << "building the window runs no handler";
    // Virtual calls made while MainWindow is being constructed do not reach the overrides above,
    // so the label itself is read: without a number, it still has its laid-out text.
    EXPECT_EQ(label(w), "q(1)=");
    w.start();
    // Both the texts and their order count: the spaced form is set first and the one without the
    // space replaces it, which is what the label shows in the end.
    EXPECT_EQ(w.texts, (std::vector<std::string>{"q( 1)= 12", "q(1)= 12"}));
    EXPECT_EQ(w.seeds, 1);
    EXPECT_EQ(label(w), "q(1)= 12");
}
