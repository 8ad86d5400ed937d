#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <array>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

#include "Probe.h"
#include "charges/ChargeTable.h"
#include "window/Picture.h"

namespace {

// The real window, with its surface in reach.
class Pictured : public Probe {
public:
    Surface &area() { return surface; }
};

void click(MainWindow &w, const char *name)
{
    QTest::mouseClick(w.findChild<QAbstractButton *>(name), Qt::LeftButton);
}

QString hex(uint32_t c) // 0x00BBGGRR as SVG writes it
{
    return QColor(rgb(c)).name(QColor::HexRgb).toUpper();
}

// What an SVG picture holds, element by element.
struct Svg {
    QString error;
    QString viewBox;
    std::vector<QString> order; // element names after <svg>, in document order
    QString background;
    struct Circle {
        double cx, cy, r;
        QString fill, stroke;
    };
    std::vector<Circle> circles;
    struct Path {
        QString stroke;
        std::vector<std::array<double, 4>> segments;
    };
    std::vector<Path> paths;
    std::vector<QByteArray> images; // the embedded PNG files
};

// The path data the writer gives: M and L, each with two numbers.
std::vector<std::array<double, 4>> segmentsOf(const QString &d)
{
    std::vector<std::array<double, 4>> out;
    const QStringList parts =
        QString(d).replace('M', " M ").replace('L', " L ").split(' ', Qt::SkipEmptyParts);
    double x = 0, y = 0;
    for (qsizetype i = 0; i + 2 < parts.size(); i += 3) {
        const double nx = parts[i + 1].toDouble(), ny = parts[i + 2].toDouble();
        if (parts[i] == "L")
            out.push_back({x, y, nx, ny});
        x = nx, y = ny;
    }
    return out;
}

Svg parse(const QByteArray &text)
{
    Svg svg;
    QXmlStreamReader r(text);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = r.attributes();
        const QString name = r.name().toString();
        if (name == "svg") {
            svg.viewBox = a.value("viewBox").toString();
            continue;
        }
        svg.order.push_back(name);
        if (name == "rect")
            svg.background = a.value("fill").toString();
        else if (name == "circle")
            svg.circles.push_back({a.value("cx").toDouble(), a.value("cy").toDouble(),
                                   a.value("r").toDouble(), a.value("fill").toString(),
                                   a.value("stroke").toString()});
        else if (name == "path")
            svg.paths.push_back(
                {a.value("stroke").toString(), segmentsOf(a.value("d").toString())});
        else if (name == "image") {
            const QString href = a.value("http://www.w3.org/1999/xlink", "href").toString();
            const QString head = "data:image/png;base64,";
            if (href.startsWith(head))
                svg.images.push_back(QByteArray::fromBase64(href.mid(head.size()).toLatin1()));
        }
    }
    if (r.hasError())
        svg.error = r.errorString();
    return svg;
}

QByteArray svgOf(const Surface &s)
{
    std::ostringstream out;
    writeSvgPicture(out, s);
    return QByteArray::fromStdString(out.str());
}

QImage rendered(const QByteArray &svg)
{
    QSvgRenderer r(svg);
    EXPECT_TRUE(r.isValid());
    QImage img(497, 353, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    r.render(&p);
    return img;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const Surface::Circle redCircle{true, true, 3000, 2000, 200, 200, scene::red, "0"};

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
    EXPECT_EQ(png.pixel(2 * 3100 / 15, 2 * 2100 / 15), redPixel) << "the circle's middle";
    // A segment stays one device pixel wide.
    for (int x = 0; x < 994; x += 100) {
        const int y = int(4000 * 2.0 / 15);
        EXPECT_EQ(png.pixel(x, y), blackPixel) << x;
        EXPECT_EQ(png.pixel(x, y - 1), bgPixel) << x;
        EXPECT_EQ(png.pixel(x, y + 1), bgPixel) << x;
    }
}

TEST(Picture, SvgHoldsTheBackgroundTheCirclesAndEverySegmentOfABuild)
{
    Pictured w;
    w.start();
    // Placed so that every line stays on the area, which cuts those that
    // reach past it.
    w.script = {0.3f, 0.3f, 0.7f, 0.6f};
    click(w, "addqm");
    click(w, "addq");
    click(w, "go");
    const Form1 &f = w.form();
    ASSERT_EQ(f.nq, 3);
    ASSERT_GT(w.segments.size(), 200u);

    const QByteArray text = svgOf(w.area());
    const Svg svg = parse(text);
    ASSERT_EQ(svg.error, QString());
    EXPECT_EQ(svg.viewBox, "0 0 7455 5295");
    ASSERT_FALSE(svg.order.empty());
    EXPECT_EQ(svg.order.front(), "rect");
    EXPECT_EQ(svg.background, "#C0C0C0");

    // The circles in stacking order, each the charge's own.
    std::vector<int> shown;
    for (int i : w.area().stacking())
        if (w.area().circle(i).visible)
            shown.push_back(i);
    const QString outline = QColor(w.area().outlineColour()).name(QColor::HexRgb).toUpper();
    ASSERT_EQ(svg.circles.size(), shown.size());
    for (std::size_t n = 0; n < shown.size(); n++) {
        const int i = shown[n];
        EXPECT_NEAR(svg.circles[n].cx, f.xq[i], 0.01) << i;
        EXPECT_NEAR(svg.circles[n].cy, f.yq[i], 0.01) << i;
        EXPECT_DOUBLE_EQ(svg.circles[n].r, 100) << i;
        EXPECT_EQ(svg.circles[n].fill, hex(qcolor(f.q[i]))) << i;
        EXPECT_EQ(svg.circles[n].stroke, outline) << i;
    }

    // Every segment drawn, in order, in black.
    std::vector<std::array<double, 4>> drawn;
    for (const Svg::Path &p : svg.paths) {
        EXPECT_EQ(p.stroke, "#000000");
        drawn.insert(drawn.end(), p.segments.begin(), p.segments.end());
    }
    ASSERT_EQ(drawn.size(), w.segments.size());
    for (std::size_t i = 0; i < drawn.size(); i++) {
        const Probe::Segment &s = w.segments[i];
        const double want[4] = {s.x1, s.y1, s.x2, s.y2};
        for (int k = 0; k < 4; k++)
            ASSERT_NEAR(drawn[i][k], want[k], 0.01) << "segment " << i;
    }

    // Rendered, it shows each circle in its colour and a line at the middle
    // of every segment.
    const QImage img = rendered(text);
    for (int i = 1; i <= f.nq; i++)
        EXPECT_EQ(img.pixel(int(f.xq[i] / 15), int(f.yq[i] / 15)), rgb(qcolor(f.q[i]))) << i;
    int dark = 0;
    for (const Probe::Segment &s : w.segments) {
        const int x = int((s.x1 + s.x2) / 30), y = int((s.y1 + s.y2) / 30);
        bool near = false;
        for (int v = std::max(y - 1, 0); v <= std::min(y + 1, 352); v++)
            for (int u = std::max(x - 1, 0); u <= std::min(x + 1, 496); u++)
                near = near || qGray(img.pixel(u, v)) < qGray(bgPixel) - 48;
        dark += near;
    }
    EXPECT_EQ(dark, int(w.segments.size()));
}

TEST(Picture, TheSurfaceKeepsTheSegmentsAsTheAreaShowsThemUntilAClear)
{
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    s.line(100.25, 400.5, 116.25, 410.5, scene::black);
    s.line(-1000, 1000, 1000, 1000, scene::black);        // cut at the left edge
    s.line(7000, 5000, 9000, 5000, 0x00008000);           // cut at the right edge
    s.line(std::nan(""), 1000, 2000, 2000, scene::black); // never on the area
    s.line(-50, -50, -10, -10, scene::black);             // off the area
    s.line(200, 300, 250, 300, 0x00008000);
    const std::vector<Surface::Segment> &segs = s.segments();
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_EQ(segs[0].x1, 100.25f);
    EXPECT_EQ(segs[0].y2, 410.5f);
    EXPECT_NEAR(segs[1].x1, 0, 1e-3);
    EXPECT_NEAR(segs[1].x2, 1000, 1e-3);
    EXPECT_NEAR(segs[2].x1, 7000, 1e-3);
    EXPECT_LE(segs[2].x2, 7455);
    EXPECT_GT(segs[2].x2, 7454);
    // One run for each change of colour.
    ASSERT_EQ(s.runs().size(), 2u);
    EXPECT_EQ(s.runs()[0].from, 0u);
    EXPECT_EQ(s.runs()[0].colour, scene::black);
    EXPECT_EQ(s.runs()[1].from, 2u);
    EXPECT_EQ(s.runs()[1].colour, 0x00008000u);

    s.clear();
    EXPECT_TRUE(s.segments().empty());
    EXPECT_TRUE(s.runs().empty());
    s.line(100, 400, 116, 410, scene::black);
    EXPECT_EQ(s.segments().size(), 1u);
    EXPECT_EQ(s.runs().size(), 1u);
}

TEST(Picture, EachBuildAndClearStartsTheKeptSegmentsAfresh)
{
    Pictured w;
    w.start();
    click(w, "go");
    const std::size_t one = w.segments.size();
    ASSERT_EQ(w.area().segments().size(), one);
    click(w, "go");
    EXPECT_EQ(w.area().segments().size(), one) << "a build clears first";
    click(w, "clear");
    EXPECT_TRUE(w.area().segments().empty());
    EXPECT_EQ(parse(svgOf(w.area())).paths.size(), 0u);
}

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
    s.line(100, 1000, 3000, 1010, scene::black);
    ASSERT_TRUE(savePicture(s, path, error));
    EXPECT_EQ(contents(path), svgOf(s));
}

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
        const QString lost = dir.filePath("нет/рисунок") + ext;
        EXPECT_FALSE(savePicture(s, lost, error)) << ext;
        EXPECT_TRUE(error.contains("рисунок" + QString(ext)) && error.contains("нет"))
            << error.toStdString();
        EXPECT_FALSE(QFile::exists(lost));
        // A folder in the way.
        error.clear();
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
        write(full, old);
        rlimit was;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
        rlimit small = was;
        small.rlim_cur = 16;
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool saved = savePicture(s, full, error);
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, signal);
        EXPECT_FALSE(saved) << ext;
        EXPECT_TRUE(error.contains("рисунок" + QString(ext))) << error.toStdString();
        EXPECT_EQ(contents(full), old) << ext;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"рисунок" + QString(ext)})
            << "no half-written file is left beside it";
    }
}

TEST(PictureSave, AReadOnlyFolderIsRefusedAndItsFileKept)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder; the full disk covers the failure";
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    QTemporaryDir dir;
    const QString path = dir.filePath("рисунок.png");
    write(path, "старый рисунок");
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QString error;
    EXPECT_FALSE(savePicture(s, path, error));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(error.contains("рисунок.png")) << error.toStdString();
    EXPECT_EQ(contents(path), "старый рисунок");
}

TEST(Picture, CopyPutsThePngOnTheClipboard)
{
    Pictured w;
    w.start();
    click(w, "go");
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
    auto print = [&](const QString &name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        printPicture(w.area(), printer);
        return contents(dir.filePath(name));
    };
    const QByteArray bare = print("bare.pdf");
    click(w, "go");
    const QByteArray built = print("built.pdf");
    ASSERT_TRUE(built.startsWith("%PDF-"));
    EXPECT_FALSE(built.contains("/Subtype /Image")) << "no raster in it";
    EXPECT_GT(built.size(), bare.size() + 1000) << "the lines are in it";
    // A backdrop is the one image.
    w.area().paintBackdrop([](QImage &b) { b.fill(Qt::yellow); });
    EXPECT_TRUE(print("backdrop.pdf").contains("/Subtype /Image"));
}

TEST(Picture, ThePrintDialogCancelledPrintsNothing)
{
    Pictured w;
    w.start();
    QString title;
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
    s.paintBackdrop([&](QImage &b) {
        given = b.size();
        EXPECT_EQ(b.pixel(5, 5), bgPixel);
        b.fill(qRgb(0, 128, 0));
    });
    EXPECT_EQ(given, QSize(497, 353));
    EXPECT_EQ(s.image().pixel(5, 5), qRgb(0, 128, 0));
    EXPECT_EQ(s.image().pixel(234, 140), redPixel);
}

TEST(SurfaceBackdrop, AReshapeScalesTheBackdropAndKeepsTheLines)
{
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    QImage back(497, 353, QImage::Format_RGB32);
    back.fill(qRgb(0, 128, 0));
    QPainter(&back).fillRect(250, 0, 247, 353, qRgb(255, 255, 0));
    s.setBackdrop(back);
    s.line(0, 600, 7455, 600, scene::black);
    s.reshape(QSize(497, 353), 2.0);
    ASSERT_EQ(s.backdrop().size(), QSize(994, 706));
    const QImage &img = s.image();
    EXPECT_EQ(img.pixel(20, 300), qRgb(0, 128, 0));
    EXPECT_EQ(img.pixel(900, 300), qRgb(255, 255, 0));
    EXPECT_EQ(img.pixel(20, 80), blackPixel);
    EXPECT_EQ(img.pixel(900, 80), blackPixel);
    EXPECT_EQ(s.segments().size(), 1u);
    s.change(1, [](Surface::Circle &c) { c.left -= 2000; });
    EXPECT_EQ(s.image().pixel(415, 280), qRgb(0, 128, 0)) << "the old square";
}

TEST(Picture, TheBackdropIsInThePngAndEmbeddedInTheSvg)
{
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    s.paintBackdrop([](QImage &b) { b.fill(qRgb(200, 100, 100)); });
    s.line(0, 600, 7455, 600, scene::black);
    EXPECT_EQ(pictureImage(s).pixel(5, 5), qRgb(200, 100, 100));

    const QByteArray text = svgOf(s);
    const Svg svg = parse(text);
    ASSERT_EQ(svg.error, QString());
    EXPECT_EQ(svg.order, (std::vector<QString>{"rect", "image", "circle", "path"}))
        << "over the background, under the circles and the lines";
    ASSERT_EQ(svg.images.size(), 1u);
    EXPECT_EQ(QImage::fromData(svg.images[0], "PNG").convertToFormat(QImage::Format_RGB32),
              s.backdrop());
    const QImage img = rendered(text);
    EXPECT_EQ(img.pixel(5, 5), qRgb(200, 100, 100));
    EXPECT_EQ(img.pixel(207, 140), redPixel);
}
