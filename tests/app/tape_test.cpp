// The measuring tape: laid by a press and a drag on the background, its ends
// going to a charge's centre or, with the grid, to a node; it reads its
// length in centimetres, moves by either end, goes with the tool, and is
// kept in the scene file and in the picture.

#include <gtest/gtest.h>

#include <sstream>

#include "AppRig.h"
#include "Raster.h"
#include "RasterSvg.h"
#include "app/App.h"
#include "files/SceneFile.h"
#include "history/Restore.h"

namespace {

constexpr double cm = scene::gridStep;

struct Taping : AppRig {
    Taping() { a.setChecked(Command::tape, true); }
};

} // namespace

TEST(Tape, APressAndADragLayItItsEndsGoingToACentreOrANode)
{
    const struct {
        const char *what;
        bool grid;
        double x0, y0, x1, y1;
        Tape laid;
        const char *reads;
    } cases[] = {
        {"anywhere",
         false,
         1000,
         1000,
         1000 + 4.23 * cm,
         1000,
         {1000, 1000, 1000 + 4.23 * cm, 1000},
         "4,23 см"},
        {"onto a charge", false, 1000, 2500, 2950, 2540, {1000, 2500, 3000, 2500}, "3,53 см"},
        {"from beside a charge",
         false,
         4330,
         2440,
         4500,
         4000,
         {4500, 2500, 4500, 4000},
         "2,65 см"},
        {"on the grid", true, 1100, 1200, 2300, 3350, {2 * cm, 2 * cm, 4 * cm, 6 * cm}, "4,47 см"},
        {"into the strip and out of the area",
         false,
         500,
         1000,
         8000,
         100,
         {500, 1000, scene::clientWidth, scene::stripHeight},
         "12,3 см"},
    };
    for (const auto &c : cases) {
        Taping t;
        t.a.setChecked(Command::grid, c.grid);
        const Scene charges = take(t.a.f);
        t.drag(c.x0, c.y0, c.x1, c.y1);
        ASSERT_TRUE(t.a.tape) << c.what;
        EXPECT_EQ(*t.a.tape, c.laid) << c.what;
        EXPECT_EQ(tapeMarks(*t.a.tape).labels[0].text, c.reads) << c.what;
        EXPECT_EQ(take(t.a.f), charges) << c.what << ": no charge moves";
        EXPECT_FALSE(t.a.enabled(Command::undo)) << c.what << ": the tape is no step";
    }
}

TEST(Tape, EitherEndMovesAndThePutAwayToolTakesItAway)
{
    Taping t;
    t.drag(1000, 1000, 2000, 1000);
    // The end at the charge's centre is the tape's to move, not the charge.
    t.drag(2010, 990, 3000, 2500);
    EXPECT_EQ(*t.a.tape, (Tape{1000, 1000, 3000, 2500}));
    t.drag(3030, 2480, 3000, 4000);
    EXPECT_EQ(*t.a.tape, (Tape{1000, 1000, 3000, 4000}));
    EXPECT_EQ(t.a.f.xq[1], 3000);
    EXPECT_EQ(t.a.f.yq[1], 2500);
    t.drag(990, 1010, 500, 600);
    EXPECT_EQ(*t.a.tape, (Tape{500, 600, 3000, 4000}));
    // A press on a charge away from the ends still drags the charge.
    t.drag(4500, 2500, 5000, 3000);
    EXPECT_EQ(t.a.f.xq[2], 5000);
    EXPECT_EQ(*t.a.tape, (Tape{500, 600, 3000, 4000}));
    // A click elsewhere leaves it; a press and a drag there lay a new tape in
    // place of the old.
    t.a.press(1, 1, 0, 6000, 1000);
    t.a.release(1, 0, 0, 6000, 1000);
    EXPECT_EQ(*t.a.tape, (Tape{500, 600, 3000, 4000}));
    t.drag(6000, 1000, 6000, 2000);
    EXPECT_EQ(*t.a.tape, (Tape{6000, 1000, 6000, 2000}));
    t.a.setChecked(Command::tape, false);
    EXPECT_FALSE(t.a.tape);
    t.a.setChecked(Command::tape, true);
    EXPECT_FALSE(t.a.tape);
    // With the tool off, a press on the background lays nothing.
    t.a.setChecked(Command::tape, false);
    t.drag(1000, 1000, 2000, 1000);
    EXPECT_FALSE(t.a.tape);
}

TEST(Tape, TheSceneFileKeepsItAndRefusesABadLine)
{
    Taping t;
    t.drag(1000.5, 1000, 2000, 1000.25);
    const std::string text = t.a.sceneText();
    EXPECT_NE(text.find("\ntape 1000.5 1000 2000 1000.25\n"), std::string::npos) << text;
    Taping other;
    other.a.setChecked(Command::tape, false);
    EXPECT_EQ(other.a.openScene("рулетка.txt", text), "");
    EXPECT_TRUE(other.a.checked(Command::tape));
    EXPECT_EQ(other.a.tape, t.a.tape);

    const struct {
        const char *text, *says;
    } refused[] = {
        {"1000 1000 3\ntape 1 2 3\n", "ожидалось «tape x1 y1 x2 y2»"},
        {"1000 1000 3\ntape 1000 1000 x 1000\n", "x2 — не десятичное число"},
        {"1000 1000 3\ntape 1000 1000 inf 1000\n", "x2 — не конечное число"},
        {"1000 1000 3\ntape 1000 100 2000 1000\n", "конец рулетки"},
        {"1000 1000 3\ntape 1 300 2 300\ntape 1 300 2 300\n", "повторная строка tape"},
    };
    for (const auto &r : refused) {
        const SceneRead bad = readScene(r.text, windowSceneRules);
        ASSERT_TRUE(bad.error) << r.text;
        EXPECT_NE(bad.error->text.find(r.says), std::string::npos) << bad.error->text;
    }
}

TEST(Tape, TheRasterAndItsSvgShowItThroughAClear)
{
    for (const double ratio : {1.0, 2.0}) {
        Raster r({497, 353}, ratio, scene::background, pixelOf(scene::black), Raster::Circle{});
        const auto count = [&](uint32_t p) {
            return std::count(r.pixels(), r.pixels() + r.stride() * r.height(), p);
        };
        const uint32_t orange = pixelOf(scene::tapeColour);
        r.setMarks({tapeMarks(Tape{1000, 1000, 4000, 3000})});
        const auto shown = count(orange);
        // A pixel at least for each of the 200 pixels the tape spans across.
        EXPECT_GT(shown, 200 * ratio) << ratio;
        r.clear();
        EXPECT_EQ(count(orange), shown) << "a clear keeps the tape";
        std::ostringstream svg;
        writeRasterSvg(svg, r, "");
        EXPECT_NE(svg.str().find(">6,36 см<"), std::string::npos) << svg.str();
        r.setMarks({});
        EXPECT_EQ(count(orange), 0) << ratio;
    }
}
