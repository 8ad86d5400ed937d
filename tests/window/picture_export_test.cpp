/*
 * Turns the picture into a PNG, an SVG, a clipboard image, a PDF and a painted page, and compares
 * each with the raster or with pixels worked out by hand. Tests of the whole window use a
 * Pictured, which is started before anything is drawn; the others use a bare Surface of 497 by 353
 * pixels with one red circle. Coordinates are in twips, 15 to a pixel, so a line to x = 7455 spans
 * the full width. Order matters on a Surface: setting a backdrop over the whole area erases the
 * lines drawn before it.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "Pictured.h"

// The picture as PNG, on the clipboard, printed and saved in either format,
// and the backdrop the raster is drawn over.

namespace {

// A file that cannot be opened gives "(none)", so that it differs from an empty one.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// Returns void because ASSERT_TRUE needs it; a failure there leaves this helper only, and the
// calling test goes on. The file is closed on return, so its bytes can be read back at once.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(Picture, PngIsTheRasterAtOnePixelPerPixel)
{
    Pictured w;
    w.start();
    click(w, "go");
    ASSERT_FALSE(w.segments.empty());
    const QImage png = pictureImage(w.area());
    EXPECT_EQ(png.size(), QSize(497, 353));
    EXPECT_EQ(png, w.raster());

    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(savePicture(w.area(), dir.filePath("рисунок.png"), error)) << error.toStdString();
    const QImage read(dir.filePath("рисунок.png"));
    EXPECT_EQ(read.size(), QSize(497, 353));
    // The PNG reader may choose another pixel format, and QImages of different formats compare
    // unequal, hence the conversion.
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), w.raster());
}

TEST(Picture, PngOfADenserRasterKeepsItsDevicePixels)
{
    Surface s(QSize(497, 353), 2.0, scene::background, blackPixel, redCircle);
    s.line(0, 4000, 7455, 4000, scene::black);
    const QImage png = pictureImage(s);
    ASSERT_EQ(png.size(), QSize(994, 706));
    EXPECT_EQ(png.devicePixelRatio(), 2.0);
    EXPECT_EQ(png, s.image());
    // The circle's middle is at (3100, 2100) twips; at two device pixels to a pixel that is 6200 /
    // 15 = 413 across and 4200 / 15 = 280 down.
    EXPECT_EQ(png.pixel(2 * 3100 / 15, 2 * 2100 / 15), redPixel) << "the circle's middle";
    // A segment stays one device pixel wide.
    for (int x = 0; x < 994; x += 100) {
        // 8000 / 15 is 533.3, so the line fills row 533, and rows 532 and 534 must stay
        // background.
        const int y = int(4000 * 2.0 / 15);
        EXPECT_EQ(png.pixel(x, y), blackPixel) << x;
        EXPECT_EQ(png.pixel(x, y - 1), bgPixel) << x;
        EXPECT_EQ(png.pixel(x, y + 1), bgPixel) << x;
    }
}
// Only the last extension counts, whatever its case: "рисунок.png.txt" is refused. A refusal
// leaves no file behind, and its message gives the name and both extensions that would do.
TEST(PictureSave, ByTheNamesExtensionInAnyCase)
{
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    s.line(100, 400, 3000, 410, scene::black);
    QTemporaryDir dir;
    const struct {
        const char *name;
        QByteArray starts; // empty: refused
    } cases[] = {
        {"рисунок.png", "\x89PNG"}, {"РИСУНОК.PNG", "\x89PNG"}, {"рисунок.Svg", "<?xml"},
        {"рисунок.svg", "<?xml"},   {"рисунок.jpg", ""},        {"рисунок", ""},
        {"рисунок.png.txt", ""},    {"рисунок.svgz", ""},       {"рисунок.", ""},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        QString error;
        const bool saved = savePicture(s, path, error);
        EXPECT_EQ(saved, !c.starts.isEmpty()) << c.name;
        if (saved) {
            EXPECT_TRUE(contents(path).startsWith(c.starts)) << c.name;
            EXPECT_TRUE(error.isEmpty()) << c.name;
        } else {
            EXPECT_FALSE(QFile::exists(path)) << c.name;
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.name))) << error.toStdString();
            EXPECT_TRUE(error.contains(".png") && error.contains(".svg")) << error.toStdString();
        }
    }
    // Saved again, the file is replaced whole.
    QString error;
    const QString path = dir.filePath("рисунок.svg");
    // One more line makes the new SVG differ from the one the loop saved under this name; equality
    // with svgOf then shows that nothing of the old file remains.
    s.line(100, 1000, 3000, 1010, scene::black);
    ASSERT_TRUE(savePicture(s, path, error));
    EXPECT_EQ(contents(path), svgOf(s));
}

// Makes saving fail in three ways for both formats. Each time savePicture must return false with
// an error that names the file, and leave what was there before.
TEST(PictureSave, AFailedSaveSaysWhyAndLeavesTheOldFile)
{
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    for (int i = 0; i < 200; i++)
        s.line(100, 400 + 20 * i, 7000, 410 + 20 * i, scene::black);
    const QByteArray old = "старый рисунок";
    for (const char *ext : {".png", ".svg"}) {
        QTemporaryDir dir;
        // No such folder.
        QString error;
        // The folder "нет" is not created, so the path has no place to be written to.
        const QString lost = dir.filePath("нет/рисунок") + ext;
        EXPECT_FALSE(savePicture(s, lost, error)) << ext;
        EXPECT_TRUE(error.contains("рисунок" + QString(ext)) && error.contains("нет"))
            << error.toStdString();
        EXPECT_FALSE(QFile::exists(lost));
        // A folder in the way.
        error.clear();
        // The folder's name ends in the format's own extension, so the save is not refused for its
        // name and fails on the folder itself.
        const QString folder = dir.filePath("папка") + ext;
        ASSERT_TRUE(QDir().mkdir(folder));
        EXPECT_FALSE(savePicture(s, folder, error)) << ext;
        EXPECT_TRUE(error.contains("папка" + QString(ext)) && error.contains("это папка"))
            << error.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir());
        // The disk full halfway through: files may grow no larger than a few
        // bytes, which holds for every user, root included.
        error.clear();
        const QString full = dir.filePath("рисунок") + ext;
        // Written before the limit is lowered: the old text takes 27 bytes in UTF-8, more than the
        // 16 allowed below.
        write(full, old);
        rlimit was;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
        rlimit small = was;
        // Only the soft limit is lowered. The hard one stays, so the old value can be set again
        // without special rights.
        small.rlim_cur = 16;
        // By default SIGXFSZ ends the process that writes past the limit. Ignored, it lets the
        // write fail with an error that savePicture can report.
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept and checked later, because the limit holds for the whole process,
        // test output written to a file included.
        const bool saved = savePicture(s, full, error);
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, signal);
        EXPECT_FALSE(saved) << ext;
        EXPECT_TRUE(error.contains("рисунок" + QString(ext))) << error.toStdString();
        EXPECT_EQ(contents(full), old) << ext;
        // QDir::Files leaves out the folder made above, so the old picture must be the single name
        // listed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"рисунок" + QString(ext)})
            << "no half-written file is left beside it";
    }
}

TEST(PictureSave, AReadOnlyFolderIsRefusedAndItsFileKept)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder; the full disk covers the failure";
    // The old file itself may still be written to; it is the folder that takes no new files, and
    // that alone must make the save fail.
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    QTemporaryDir dir;
    const QString path = dir.filePath("рисунок.png");
    write(path, "старый рисунок");
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QString error;
    EXPECT_FALSE(savePicture(s, path, error));
    // Given back before the checks, so that the temporary folder can be removed at the end
    // whatever they find.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(error.contains("рисунок.png")) << error.toStdString();
    EXPECT_EQ(contents(path), "старый рисунок");
}

TEST(Picture, CopyPutsThePngOnTheClipboard)
{
    Pictured w;
    w.start();
    click(w, "go");
    // Emptied first, so that an image left by an earlier test cannot pass for this copy.
    QGuiApplication::clipboard()->clear();
    copyPicture(w.area());
    const QImage got = QGuiApplication::clipboard()->image();
    ASSERT_EQ(got.size(), QSize(497, 353));
    EXPECT_EQ(got.convertToFormat(QImage::Format_RGB32), w.raster());
}

TEST(Picture, PrintedToPdfItIsDrawnAsVectors)
{
    Pictured w;
    w.start();
    QTemporaryDir dir;
    // The file is read while the printer still exists, so it has to be complete by the time
    // printPicture returns.
    auto print = [&](const QString &name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        printPicture(w.area(), printer);
        return contents(dir.filePath(name));
    };
    // Printed before the build, as the measure of a page without lines.
    const QByteArray bare = print("bare.pdf");
    click(w, "go");
    const QByteArray built = print("built.pdf");
    ASSERT_TRUE(built.startsWith("%PDF-"));
    EXPECT_FALSE(built.contains("/Subtype /Image")) << "no raster in it";
    EXPECT_GT(built.size(), bare.size() + 1000) << "the lines are in it";
    // A backdrop is the one image.
    w.area().paintBackdrop([](QImage &b) { b.fill(Qt::yellow); });
    // The same search that found nothing above now finds the backdrop, which shows that it does
    // recognise an image in the PDF.
    EXPECT_TRUE(print("backdrop.pdf").contains("/Subtype /Image"));
}

// Qt's renderer of the SVG would take the SVG's list of families for one name
// and set the labels in a fallback wider than their plates. Printed at three
// pixels to a pixel of the area, the text keeps to its plate.
TEST(Picture, PrintedLabelsKeepToTheirPlates)
{
    Pictured w;
    w.start();
    const Label l{1500, 1200, "−12,3 МВ/м", scene::red};
    w.area().label(l);
    QImage page(497 * 3, 353 * 3, QImage::Format_RGB32);
    page.fill(Qt::white);
    printPicture(w.area(), page);
    // Page pixels to a twip: three to a pixel, 15 twips to a pixel, so 0.2. The plate's corner at
    // (1500, 1200) falls on (300, 240).
    const double k = 3.0 / 15;
    const int x0 = int(l.x * k), y0 = int(l.y * k);
    const int x1 = int((l.x + labelling::width(l.text)) * k),
              y1 = int((l.y + labelling::height) * k);
    // Counts the reddish pixels of the text on the plate and in the 60 page pixels, or 20 of the
    // area's, to the right of it. White paper has too much green to count.
    int inside = 0, past = 0;
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1 + 60; x++) {
            const QRgb p = page.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 120)
                (x < x1 ? inside : past)++;
        }
    }
    // Without this, a label not drawn at all would pass the check below.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(past, 0) << "text past the plate's end";
}

TEST(Picture, ThePrintDialogCancelledPrintsNothing)
{
    Pictured w;
    w.start();
    QString title;
    // Set before the call, which does not return until the dialog closes; the timer fires in the
    // dialog's own event loop and cancels it. With no dialog the title stays empty and the check
    // fails.
    QTimer::singleShot(0, [&] {
        if (QWidget *d = QApplication::activeModalWidget()) {
            title = d->windowTitle();
            static_cast<QDialog *>(d)->reject();
        }
    });
    printPictureWithDialog(w.area(), &w);
    EXPECT_EQ(title, "Печать рисунка");
}

TEST(SurfaceBackdrop, ACircleChangeRecomposesFromTheBackdropAndClearDropsIt)
{
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    QImage back(497, 353, QImage::Format_RGB32);
    // Each pixel's colour comes from its position, (205, 140) being (205, 140, 77), so a backdrop
    // drawn a little out of place would show.
    for (int y = 0; y < 353; y++)
        for (int x = 0; x < 497; x++)
            back.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    s.line(0, 600, 7455, 600, scene::black);
    s.setBackdrop(back);
    EXPECT_TRUE(s.segments().empty()) << "shown over the whole area, it erased the line";
    const QImage &img = s.image();
    const QRect box(200, 133, 14, 14); // the circle's square
    for (int y = 0; y < 353; y++)
        for (int x = 0; x < 497; x++)
            if (!box.adjusted(-1, -1, 1, 1).contains(x, y)) {
                ASSERT_EQ(img.pixel(x, y), back.pixel(x, y)) << x << "," << y;
            }
    EXPECT_EQ(img.pixel(207, 140), redPixel);

    // A line across the circle, then the circle moved off it.
    s.line(0, 2100, 7455, 2100, scene::black);
    // 400 twips are 26.7 pixels, which takes the middle from 206.7 to 233.3. Both the old and the
    // new square are filled from the backdrop, so the line is lost inside them and kept elsewhere,
    // as at x = 100.
    s.change(1, [](Surface::Circle &c) { c.left += 400; });
    const QImage moved = s.image();
    EXPECT_EQ(moved.pixel(205, 140), back.pixel(205, 140)) << "the old square shows the backdrop";
    EXPECT_EQ(moved.pixel(100, 140), blackPixel) << "the line stays outside the squares";
    EXPECT_EQ(moved.pixel(234, 140), redPixel) << "the circle at its new place";

    s.clear();
    EXPECT_TRUE(s.backdrop().isNull());
    EXPECT_TRUE(s.segments().empty());
    EXPECT_EQ(s.image().pixel(205, 140), bgPixel);
    EXPECT_EQ(s.image().pixel(100, 140), bgPixel);

    // Drawn in place, over the background.
    QSize given;
    // The callback gets an image of the raster's size already filled with the background, so it
    // may paint just a part of it.
    s.paintBackdrop([&](QImage &b) {
        given = b.size();
        EXPECT_EQ(b.pixel(5, 5), bgPixel);
        b.fill(qRgb(0, 128, 0));
    });
    EXPECT_EQ(given, QSize(497, 353));
    EXPECT_EQ(s.image().pixel(5, 5), qRgb(0, 128, 0));
    // The circle is drawn over the new backdrop, and at its moved place: clear took the lines and
    // the backdrop but not the move.
    EXPECT_EQ(s.image().pixel(234, 140), redPixel);
}

TEST(SurfaceBackdrop, AReshapeScalesTheBackdropAndKeepsTheLines)
{
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    QImage back(497, 353, QImage::Format_RGB32);
    back.fill(qRgb(0, 128, 0));
    // The unnamed painter ends with this statement, before the image is handed on. The left half
    // stays green and the right one, from x = 250, turns yellow.
    QPainter(&back).fillRect(250, 0, 247, 353, qRgb(255, 255, 0));
    s.setBackdrop(back);
    // Drawn after the backdrop, which would have erased it. At scale 2 it lies on row 600 * 2 / 15
    // = 80.
    s.line(0, 600, 7455, 600, scene::black);
    s.reshape(QSize(497, 353), 2.0);
    ASSERT_EQ(s.backdrop().size(), QSize(994, 706));
    const QImage &img = s.image();
    // The halves meet at x = 500 after scaling; 20 and 900 are far from there, so blending at the
    // seam cannot touch them.
    EXPECT_EQ(img.pixel(20, 300), qRgb(0, 128, 0));
    EXPECT_EQ(img.pixel(900, 300), qRgb(255, 255, 0));
    EXPECT_EQ(img.pixel(20, 80), blackPixel);
    EXPECT_EQ(img.pixel(900, 80), blackPixel);
    EXPECT_EQ(s.segments().size(), 1u);
    // Moves the circle 2000 twips, or 267 device pixels, to the left. Its old middle at (413, 280)
    // must then show the scaled backdrop, green there since 415 is below 500.
    s.change(1, [](Surface::Circle &c) { c.left -= 2000; });
    EXPECT_EQ(s.image().pixel(415, 280), qRgb(0, 128, 0)) << "the old square";
}
