// The grid: a charge released after a drag, or placed, goes to the nearest
// node a drag could reach; the grid is kept in the scene file and in a link,
// and the raster and its SVG show it under everything else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "AppRig.h"
#include "Raster.h"
#include "RasterSvg.h"
#include "app/App.h"
#include "app/Link.h"
#include "files/SceneFile.h"
#include "history/Restore.h"

namespace {

constexpr double step = scene::gridStep;

struct OnGrid : AppRig {
    OnGrid() { a.setChecked(Command::grid, true); }
};

} // namespace

TEST(Grid, ADraggedChargeGoesToTheNearestNodeWithinReach)
{
    const struct {
        const char *what;
        double x, y, nodeX, nodeY;
    } cases[] = {
        {"inside", 1000, 1000, 2 * step, 2 * step},
        {"halfway rounds away from zero", 1.5 * step, 3.5 * step, 2 * step, 4 * step},
        {"under the strip: the first row below it", 500, 300, step, step},
        {"at the bottom right corner", scene::clientWidth, scene::clientHeight, 13 * step,
         9 * step},
        {"at the left edge", 10, 2000, 0, 4 * step},
    };
    for (const auto &c : cases) {
        OnGrid g;
        g.drag(3000, 2500, c.x, c.y);
        EXPECT_EQ(g.a.f.xq[1], c.nodeX) << c.what;
        EXPECT_EQ(g.a.f.yq[1], c.nodeY) << c.what;
        EXPECT_EQ(g.w.shapeLeft(1), float(c.nodeX - scene::R)) << c.what;
        EXPECT_EQ(g.w.shapeTop(1), float(c.nodeY - scene::R)) << c.what;
        // The drag and its snap are one step to undo.
        ASSERT_TRUE(g.a.undo()) << c.what;
        EXPECT_EQ(g.a.f.xq[1], 3000) << c.what;
        EXPECT_FALSE(g.a.undo()) << c.what;
    }
    // A press and release that moves nothing leaves the charge where it is,
    // and with the grid off a drag ends where the pointer does.
    OnGrid g;
    g.a.press(1, 1, 0, 3000, 2500);
    g.a.release(1, 0, 0, 3000, 2500);
    EXPECT_EQ(g.a.f.xq[1], 3000);
    g.a.setChecked(Command::grid, false);
    g.drag(4500, 2500, 1000, 1000);
    EXPECT_EQ(g.a.f.xq[2], 1000);
    EXPECT_EQ(g.a.f.yq[2], 1000);
}

TEST(Grid, APlacedChargeGoesToANodeAsOneStep)
{
    OnGrid g;
    g.a.addq();
    g.a.addqm();
    ASSERT_EQ(g.a.f.nq, 4);
    for (int i = 3; i <= 4; i++) {
        EXPECT_EQ(std::fmod(g.a.f.xq[i], step), 0) << i;
        EXPECT_EQ(std::fmod(g.a.f.yq[i], step), 0) << i;
        EXPECT_TRUE(withinReach(g.a.f.xq[i], g.a.f.yq[i])) << i;
    }
    ASSERT_TRUE(g.a.undo());
    EXPECT_EQ(g.a.f.nq, 3);
}

TEST(Grid, TheSceneFileAndTheLinkKeepIt)
{
    OnGrid g;
    const std::string text = g.a.sceneText();
    EXPECT_NE(text.find("\ngrid\n"), std::string::npos) << text;
    const SceneRead read = readScene(text, windowSceneRules);
    ASSERT_FALSE(read.error);
    EXPECT_TRUE(read.scene.grid);
    // Opening a file with the grid turns it on and takes its charges as they
    // are; one without leaves the grid as it was.
    OnGrid other;
    other.a.setChecked(Command::grid, false);
    EXPECT_EQ(other.a.startWith("с сеткой.txt", text), "");
    EXPECT_TRUE(other.a.checked(Command::grid));
    EXPECT_EQ(other.a.openScene("с сеткой.txt", "1000 1000 3\n1001 1001 3\n1002 1002 3\ngrid\n"),
              "");
    EXPECT_EQ(other.a.f.xq[3], 1002) << "no charge of a file is moved";
    EXPECT_EQ(other.a.startWith("без.txt", "1000 1000 3\n"), "");
    EXPECT_TRUE(other.a.checked(Command::grid));
    // A link opens with the grid as it was made, on or off.
    EXPECT_EQ(other.a.startWithLink(g.a.link("")), "");
    EXPECT_TRUE(other.a.checked(Command::grid));
    g.a.setChecked(Command::grid, false);
    EXPECT_EQ(other.a.startWithLink(g.a.link("")), "");
    EXPECT_FALSE(other.a.checked(Command::grid));

    const struct {
        const char *text;
        int line;
    } refused[] = {{"1000 1000 3\ngrid\ngrid\n", 3}, {"grid 1\n1000 1000 3\n", 1}};
    for (const auto &r : refused) {
        const SceneRead bad = readScene(r.text, windowSceneRules);
        ASSERT_TRUE(bad.error) << r.text;
        EXPECT_EQ(bad.error->line, r.line) << r.text;
    }
}

TEST(Grid, TheRasterShowsItUnderTheLinesAndKeepsItThroughAClear)
{
    for (const double ratio : {1.0, 2.0}) {
        Raster r({497, 353}, ratio, scene::background, pixelOf(scene::black), Raster::Circle{});
        const double k = ratio / scene::twipsPerPixel;
        const auto at = [&](double x, double y) {
            return r.pixels()[std::lround(y * k) * r.stride() + std::lround(x * k)];
        };
        const uint32_t grid = pixelOf(scene::gridColour), bg = pixelOf(scene::background);
        EXPECT_EQ(at(3 * step, 2000), bg);
        r.setGrid(true, scene::stripHeight);
        EXPECT_EQ(at(3 * step, 2000), grid) << ratio;
        EXPECT_EQ(at(2000, 3 * step), grid) << ratio;
        EXPECT_EQ(at(3 * step, 100), bg) << "nothing under the strip";
        EXPECT_EQ(at(3.5 * step, 3.5 * step), bg) << "between the lines";
        // Lines are drawn over it, and a clear takes them and leaves it.
        r.line(1000, 2000, 3000, 2000, scene::black);
        r.clear();
        EXPECT_EQ(at(3 * step, 2000), grid) << "a clear keeps the grid";
        std::ostringstream svg;
        writeRasterSvg(svg, r, "");
        EXPECT_NE(svg.str().find(">1 см<"), std::string::npos) << "the scale bar's label";
        EXPECT_NE(svg.str().find("#A0A0A0"), std::string::npos) << svg.str().substr(0, 600);
        r.setGrid(false, scene::stripHeight);
        EXPECT_EQ(at(3 * step, 2000), bg);
    }
}
