// The window's saved PNG at pixel ratio 1 and zarion-trace --png are one
// picture, pixel for pixel: the same handlers draw both, the window on its
// canvas and the tool on a window over the raster alone.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Probe.h"
#include "ToolRunner.h"
#include "window/Picture.h"

namespace {

// Where the two differ first, or success.
::testing::AssertionResult samePixels(const QImage &window, const QImage &tool)
{
    if (tool.isNull())
        return ::testing::AssertionFailure() << "the tool's output is no PNG";
    if (window.size() != tool.size())
        return ::testing::AssertionFailure() << "sizes differ";
    const QImage a = window.convertToFormat(QImage::Format_RGB32);
    const QImage b = tool.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); y++)
        for (int x = 0; x < a.width(); x++)
            if (a.pixel(x, y) != b.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "first difference at " << x << "," << y << ": window " << std::hex
                       << a.pixel(x, y) << ", tool " << b.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// The window's picture as saved, read back.
QImage savedPicture(const MainWindow &w, const QTemporaryDir &dir)
{
    const QString path = dir.filePath("окно.png");
    QString error;
    EXPECT_TRUE(savePicture(w.picture(), path, error)) << error.toStdString();
    return QImage(path);
}

QImage toolPicture(std::vector<std::string> args, const QString &scene)
{
    args.insert(args.begin(), "--png");
    args.push_back(scene.toStdString());
    const ToolRun run = runTool(args, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return QImage::fromData(QByteArray::fromStdString(run.out), "PNG");
}

const std::filesystem::path examples =
    std::filesystem::path(__FILE__).parent_path() / "../../data/examples";

} // namespace

TEST(PngMatch, EveryExampleAfterBuildIsTheToolsPicture)
{
    QTemporaryDir dir;
    int n = 0;
    for (const auto &entry : std::filesystem::directory_iterator(examples)) {
        const QString scene = QString::fromStdString(entry.path().string());
        Probe w;
        w.start();
        ASSERT_TRUE(w.scenes().open(scene)) << entry.path();
        QTest::mouseClick(w.findChild<QAbstractButton *>("go"), Qt::LeftButton);
        ASSERT_FALSE(w.segments.empty()) << entry.path();
        EXPECT_TRUE(samePixels(savedPicture(w, dir), toolPicture({}, scene))) << entry.path();
        n++;
    }
    EXPECT_EQ(n, 6) << "the shipped examples";
}

// The start-up scene, its one charge where Load put it, saved by the window
// itself for the tool.
TEST(PngMatch, TheStartUpSceneAfterBuildIsTheToolsPicture)
{
    QTemporaryDir dir;
    Probe w;
    w.start();
    const QString scene = dir.filePath("start.txt");
    ASSERT_TRUE(w.scenes().save(scene));
    QTest::mouseClick(w.findChild<QAbstractButton *>("go"), Qt::LeftButton);
    ASSERT_FALSE(w.segments.empty());
    EXPECT_TRUE(samePixels(savedPicture(w, dir), toolPicture({}, scene)));
}

// The build's options, switched on with their shortcuts, against the tool's.
TEST(PngMatch, TheOptionsDrawTheSamePictureAsTheTools)
{
    const struct {
        std::vector<Qt::Key> keys;
        std::vector<std::string> args;
    } cases[] = {
        {{Qt::Key_M}, {"--map"}},
        {{Qt::Key_L, Qt::Key_F}, {"--precise", "--field-lines"}},
        {{Qt::Key_M, Qt::Key_F}, {"--field-lines", "--map"}},
        // The family's labels, on the background and on the map.
        {{Qt::Key_D}, {"--family"}},
        {{Qt::Key_D, Qt::Key_M}, {"--family", "--map"}},
    };
    QTemporaryDir dir;
    const QString scene = QString::fromStdString((examples / "1-dipole.txt").string());
    for (const auto &c : cases) {
        const std::string what = c.args.front() + (c.args.size() > 1 ? " " + c.args.back() : "");
        Shown s;
        ASSERT_TRUE(s.w.scenes().open(scene));
        for (Qt::Key k : c.keys)
            QTest::keyClick(s.win, k, Qt::ControlModifier);
        s.click("go");
        EXPECT_TRUE(samePixels(savedPicture(s.w, dir), toolPicture(c.args, scene))) << what;
    }
}

// The line a Ctrl+press draws after the build, with its value's label, is
// the tool's line through the same point.
TEST(PngMatch, TheLineThroughAPressIsTheToolsLineThroughItsPoint)
{
    QTemporaryDir dir;
    const QString scene = QString::fromStdString((examples / "1-dipole.txt").string());
    Shown s;
    ASSERT_TRUE(s.w.scenes().open(scene));
    s.click("go");
    const QPoint p = at(3000, 1500);
    QTest::mouseClick(s.win, Qt::LeftButton, Qt::ControlModifier, p);
    ASSERT_EQ(s.w.drawing().raster().labels().size(), 1u);
    const std::string point = std::to_string(p.x() * 15) + "," + std::to_string(p.y() * 15);
    EXPECT_TRUE(samePixels(savedPicture(s.w, dir), toolPicture({"--through", point}, scene)))
        << point;
}

// The grid, turned on with its shortcut and saved in the scene, is in the
// picture as the tool draws it, under the map, the circles and the lines.
TEST(PngMatch, TheGridIsInThePictureAsTheToolDrawsIt)
{
    QTemporaryDir dir;
    const QString scene = dir.filePath("сетка.txt");
    for (const bool map : {false, true}) {
        Shown s;
        ASSERT_TRUE(
            s.w.scenes().open(QString::fromStdString((examples / "4-quadrupole.txt").string())));
        QTest::keyClick(s.win, Qt::Key_K, Qt::ControlModifier);
        if (map)
            QTest::keyClick(s.win, Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(s.w.scenes().save(scene));
        s.click("go");
        std::vector<std::string> args;
        if (map)
            args.push_back("--map");
        EXPECT_TRUE(samePixels(savedPicture(s.w, dir), toolPicture(args, scene))) << map;
    }
}

// A tape laid in the window, saved with the scene, is in the tool's picture
// as in the window's.
TEST(PngMatch, TheTapeIsInThePictureAsTheToolDrawsIt)
{
    QTemporaryDir dir;
    const QString scene = dir.filePath("рулетка.txt");
    Shown s;
    ASSERT_TRUE(s.w.scenes().open(QString::fromStdString((examples / "1-dipole.txt").string())));
    QTest::keyClick(s.win, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(s.w.pictureOptions() == PictureOptions{}) << "the tape's keys are no option's";
    const QPoint from(60, 300), to(400, 120);
    QTest::mousePress(&s.w, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&s.w, to);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), s.w.mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&s.w, &move);
    QTest::mouseRelease(&s.w, Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_FALSE(s.w.picture().raster().marks().empty()) << "a tape laid";
    ASSERT_TRUE(s.w.scenes().save(scene));
    s.click("go");
    EXPECT_TRUE(samePixels(savedPicture(s.w, dir), toolPicture({}, scene)));
}

// The grid, the tape, the voltmeter and the sensors turned on by their keys,
// the tape laid and a sensor dragged in the window and the scene saved: the
// tool's picture of the file is the window's, readings and all; "Убрать
// датчики" takes the sensors away.
TEST(PngMatch, TheMeasuringKitIsInThePictureAsTheToolDrawsIt)
{
    QTemporaryDir dir;
    const QString scene = dir.filePath("приборы.txt");
    Shown s;
    ASSERT_TRUE(s.w.scenes().open(QString::fromStdString((examples / "1-dipole.txt").string())));
    // Every tool: a tape laid first, on the grid.
    QTest::keyClick(s.win, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(s.win, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(&s.w, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), s.w.mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s.w, &move);
        QTest::mouseRelease(&s.w, Qt::LeftButton, Qt::NoModifier, to);
    };
    drag({40, 320}, {150, 330});
    QTest::keyClick(s.win, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(s.win, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(s.win, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(s.w.pictureOptions() == PictureOptions{}) << "the tools' keys are no option's";
    const std::vector<Marks> &shown = s.w.picture().raster().marks();
    ASSERT_EQ(shown.size(), 4u) << "the tape, the voltmeter and two sensors";
    const auto saved = [&] {
        EXPECT_TRUE(s.w.scenes().save(scene));
        QFile f(scene);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    };
    const std::string text = saved();
    const std::size_t at = text.find("\nsensor ");
    ASSERT_NE(at, std::string::npos) << text;
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at, "\nsensor %lf %lf", &x, &y), 2);
    drag({int(std::lround(x / 15)), int(std::lround(y / 15))}, {400, 120});
    const std::string moved = saved();
    // On the grid, to the nearest node.
    EXPECT_NE(moved.find("\nsensor 6237 1701\n"), std::string::npos) << moved;
    EXPECT_NE(moved.find("\ntape 567 4536 2268 5103\n"), std::string::npos) << moved;
    s.click("go");
    EXPECT_TRUE(samePixels(savedPicture(s.w, dir), toolPicture({}, scene)));
    for (QAction *a : s.w.menu().actions()) {
        if (a->text() == QStringLiteral("Убрать датчики"))
            a->trigger();
    }
    EXPECT_EQ(saved().find("\nsensor "), std::string::npos);
    EXPECT_EQ(s.w.picture().raster().marks().size(), 2u);
}
