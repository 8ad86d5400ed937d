// The voltmeter and the field sensors: their readings against the closed
// form of the field, placing and dragging them as charges are, and keeping
// them in the scene file.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "AppRig.h"
#include "build/Picture.h"
#include "headless/RasterWindow.h"
#include "Raster.h"
#include "RasterSvg.h"
#include "ClosedForm.h"
#include "Scenes.h"
#include "app/App.h"
#include "files/SceneFile.h"
#include "measure/Marks.h"
#include "measure/ValueText.h"

namespace {

constexpr double cm = scene::gridStep;

TestScene three()
{
    TestScene sc;
    sc.add(3000, 2500, 12);
    sc.add(4200, 2600, -7);
    sc.add(1500.25, 4000.5, 50);
    return sc;
}

void expectClose(double got, double want, const char *what)
{
    EXPECT_LE(std::abs(got - want), 1e-9 * std::abs(want)) << what << ": " << got << " " << want;
}

// The text of a mark's label that starts with the prefix, or "".
std::string reading(const Marks &m, const std::string &prefix)
{
    for (const Label &l : m.labels) {
        if (l.text.starts_with(prefix))
            return l.text;
    }
    return "";
}

} // namespace

TEST(Voltmeter, ReadsPhiAtEachProbeAndTheirDifferenceAsTheClosedFormHasThem)
{
    const TestScene sc = three();
    const Voltmeter probes[] = {
        {1000, 1000, 6000, 4000},
        {3100, 2500, 2900, 2500}, // either side of a charge, close to it
        {500.5, 5000.25, 7400, 300},
        {3000, 1000, 3000, 1000}, // one point: no difference
    };
    for (const Voltmeter &v : probes) {
        const VoltmeterReading r = voltmeterReading(sc.trace(), v);
        const double a = closedForm(sc, v.x1, v.y1).phi, b = closedForm(sc, v.x2, v.y2).phi;
        expectClose(r.phi1, a, "φ1");
        expectClose(r.phi2, b, "φ2");
        if (a != b)
            expectClose(r.difference, a - b, "Δφ");
        else
            EXPECT_EQ(r.difference, 0);
        const Marks m = voltmeterMarks(sc.trace(), v);
        EXPECT_EQ(reading(m, "φ₁"), "φ₁ = " + voltText(a));
        EXPECT_EQ(reading(m, "φ₂"), "φ₂ = " + voltText(b));
        EXPECT_EQ(reading(m, "Δφ"), "Δφ = " + voltText(r.difference));
        EXPECT_EQ(m.colour, scene::voltmeterColour);
    }
    // On a charge's centre there is no φ, and so no difference.
    const Marks on = voltmeterMarks(sc.trace(), {3000, 2500, 1000, 1000});
    EXPECT_EQ(reading(on, "φ₁"), "φ₁ = —");
    EXPECT_EQ(reading(on, "Δφ"), "Δφ = —");
}

TEST(Sensor, ReadsEItsAngleAndPhiAsTheClosedFormHasThem)
{
    TestScene one;
    one.add(3000, 2500, 12);
    const struct {
        double x, y;
        const char *angle;
    } around[] = {
        {3000 + cm, 2500, "0°"},   // to the right: E points away from +q
        {3000, 2500 - cm, "90°"},  // above, with y down on the screen
        {3000 - cm, 2500, "180°"}, // to the left
        {3000, 2500 + cm, "270°"}, // below
        {3000 + cm, 2500 - cm, "45°"},
    };
    for (const auto &c : around) {
        const Marks m = sensorMarks(one.trace(), {c.x, c.y});
        const measure::FieldValue f = closedForm(one, c.x, c.y);
        EXPECT_EQ(reading(m, "E"), "E = " + fieldStrengthText(std::hypot(f.ex, f.ey)) + ", " + c.angle);
        EXPECT_EQ(reading(m, "φ"), "φ = " + voltText(f.phi));
        // The cross and the arrow's shaft and barbs.
        EXPECT_EQ(m.lines.size(), 5u) << c.angle;
    }
    // A negative charge turns the field about.
    TestScene minus;
    minus.add(3000, 2500, -12);
    EXPECT_NE(reading(sensorMarks(minus.trace(), {3000 + cm, 2500}), "E").find(", 180°"),
              std::string::npos);
    const TestScene sc = three();
    for (const Sensor s : {Sensor{1000, 1000}, Sensor{3100, 2501}, Sensor{7000, 5000}}) {
        const measure::FieldValue got = measure::fieldAt(sc.trace(), s.x, s.y);
        const measure::FieldValue want = closedForm(sc, s.x, s.y);
        expectClose(got.phi, want.phi, "φ");
        expectClose(got.ex, want.ex, "Ex");
        expectClose(got.ey, want.ey, "Ey");
    }
    // On a centre: no value, no arrow.
    const Marks on = sensorMarks(sc.trace(), {3000, 2500});
    EXPECT_EQ(reading(on, "E"), "E = —");
    EXPECT_EQ(reading(on, "φ"), "φ = —");
    EXPECT_EQ(on.lines.size(), 2u);
}

TEST(Tools, ThePointsArePlacedAndDraggedAsChargesAre)
{
    AppRig t;
    t.w.randoms.clear();
    for (int i = 1; i <= 50; i++)
        t.w.randoms.push_back(float(std::fmod(i * 0.618034, 1.0)));
    t.a.setChecked(Command::voltmeter, true);
    ASSERT_TRUE(t.a.voltmeter);
    EXPECT_TRUE(t.a.checked(Command::voltmeter));
    const Voltmeter placed = *t.a.voltmeter;
    for (const double x : {placed.x1, placed.x2})
        EXPECT_TRUE(x >= scene::R && x < scene::clientWidth - scene::R) << x;
    for (const double y : {placed.y1, placed.y2})
        EXPECT_TRUE(y >= scene::stripHeight + scene::R && y < scene::clientHeight - scene::R) << y;
    ASSERT_EQ(t.w.marks.size(), 1u);

    // A press within reach of a probe takes it; the readings follow.
    const std::string before = reading(t.w.marks[0], "φ₁");
    t.drag(placed.x1 + 50, placed.y1, 1000, 1000);
    EXPECT_EQ(*t.a.voltmeter, (Voltmeter{1000, 1000, placed.x2, placed.y2}));
    EXPECT_NE(reading(t.w.marks[0], "φ₁"), before);
    // Put over a charge, the probe is taken before the charge under it.
    t.drag(1000, 1000, 3000, 2500);
    t.drag(3000, 2500, 3000, 3000);
    EXPECT_EQ(t.a.voltmeter->x1, 3000);
    EXPECT_EQ(t.a.voltmeter->y1, 3000);
    EXPECT_EQ(t.a.f.xq[1], 3000);
    EXPECT_EQ(t.a.f.yq[1], 2500);
    EXPECT_FALSE(t.a.h.canUndo()) << "no step to undo";
    // Dragged out of the area it stays at its edge; with the grid it goes
    // to a node on release.
    t.drag(3000, 3000, 9000, 100);
    EXPECT_EQ(t.a.voltmeter->x1, scene::clientWidth);
    EXPECT_EQ(t.a.voltmeter->y1, scene::stripHeight);
    t.a.setChecked(Command::grid, true);
    t.drag(scene::clientWidth, scene::stripHeight, 2 * cm + 100, 3 * cm - 200);
    EXPECT_EQ(t.a.voltmeter->x1, 2 * cm);
    EXPECT_EQ(t.a.voltmeter->y1, 3 * cm);

    // Sensors, up to twenty; a twenty-first is refused with the beep.
    for (int i = 0; i < scene::maxSensors; i++)
        t.a.carryOut(Command::sensor);
    EXPECT_EQ(t.a.sensors.size(), std::size_t(scene::maxSensors));
    for (const Sensor &s : t.a.sensors) // with the grid, on nodes
        EXPECT_EQ(std::fmod(s.x, cm) + std::fmod(s.y, cm), 0) << s.x << " " << s.y;
    EXPECT_EQ(t.w.beeps, 0);
    t.a.carryOut(Command::sensor);
    EXPECT_EQ(t.a.sensors.size(), std::size_t(scene::maxSensors));
    EXPECT_EQ(t.w.beeps, 1);
    EXPECT_EQ(t.w.marks.size(), 1u + scene::maxSensors);

    // A sensor follows a charge's drag: its reading changes with it.
    t.a.carryOut(Command::removeSensors);
    t.a.setChecked(Command::grid, false);
    t.a.carryOut(Command::sensor);
    t.drag(t.a.sensors[0].x, t.a.sensors[0].y, 5000, 4000);
    ASSERT_EQ(t.a.sensors[0], (Sensor{5000, 4000}));
    const std::string e = reading(t.w.marks.back(), "E");
    t.a.press(1, 1, 0, 4500, 2500);
    t.a.move(1, 0, 4800, 3600);
    EXPECT_NE(reading(t.w.marks.back(), "E"), e) << "read again while the charge moves";
    t.a.release(1, 0, 0, 4800, 3600);
    EXPECT_TRUE(t.a.undo());
    EXPECT_EQ(reading(t.w.marks.back(), "E"), e) << "and after an undo";

    // A double-click on a sensor selects no charge, not even the one the
    // press before it was on.
    t.a.press(1, 1, 0, 3000, 2500);
    t.a.release(1, 0, 0, 3000, 2500);
    t.a.press(1, 1, 0, 5000, 4000);
    t.a.release(1, 0, 0, 5000, 4000);
    t.a.doubleClick();
    EXPECT_FALSE(t.a.f.sel);

    // Taken away in the middle of a drag, a sensor is let go.
    t.a.press(1, 1, 0, 5000, 4000);
    t.a.carryOut(Command::removeSensors);
    t.a.move(1, 0, 5100, 4100);
    t.a.release(1, 0, 0, 5100, 4100);
    EXPECT_TRUE(t.a.sensors.empty());
    t.a.setChecked(Command::voltmeter, false);
    EXPECT_FALSE(t.a.voltmeter);
    EXPECT_TRUE(t.w.marks.empty());
}

TEST(Tools, TheSceneFileKeepsThemAndRefusesBadLines)
{
    AppRig t;
    t.a.voltmeter = Voltmeter{1000.5, 2000.25, 6000, 3000};
    t.a.sensors = {{1000, 1000}, {3000.125, 4000}, {7455, 5295}};
    const std::string text = t.a.sceneText();
    EXPECT_NE(text.find("voltmeter 1000.5 2000.25 6000 3000\n"), std::string::npos) << text;
    AppRig other(false);
    EXPECT_EQ(other.a.startWith("с приборами.txt", text), "");
    ASSERT_TRUE(other.a.voltmeter);
    EXPECT_EQ(*other.a.voltmeter, *t.a.voltmeter);
    EXPECT_EQ(other.a.sensors, t.a.sensors);
    EXPECT_TRUE(other.a.checked(Command::voltmeter));
    EXPECT_EQ(other.w.marks.size(), 4u);

    const struct {
        const char *text, *says;
    } refused[] = {
        {"1000 1000 3\nvoltmeter 1 2 3\n", "ожидалось «voltmeter x1 y1 x2 y2»"},
        {"1000 1000 3\nvoltmeter 1000 1000 2000 y\n", "y2 — не десятичное число"},
        {"1000 1000 3\nvoltmeter 1000 1000 nan 1000\n", "x2 — не конечное число"},
        {"1000 1000 3\nvoltmeter 1000 1000 8000 1000\n", "щуп вольтметра (8000; 1000) вне области"},
        {"1000 1000 3\nvoltmeter 1 300 2 300\nvoltmeter 1 300 2 300\n", "повторная строка voltmeter"},
        {"1000 1000 3\nsensor 1000\n", "ожидалось «sensor x y»"},
        {"1000 1000 3\nsensor 1000 1000 5\n", "ожидалось «sensor x y»"},
        {"1000 1000 3\nsensor 1000 -inf\n", "y — не конечное число"},
        {"1000 1000 3\nsensor 1000 100\n", "датчик (1000; 100) вне области"},
    };
    for (const auto &r : refused) {
        const SceneRead bad = readScene(r.text, windowSceneRules);
        ASSERT_TRUE(bad.error) << r.text;
        EXPECT_NE(bad.error->text.find(r.says), std::string::npos) << bad.error->text;
    }
    std::string many = "1000 1000 3\n";
    for (int i = 0; i <= scene::maxSensors; i++)
        many += "sensor 1000 1000\n";
    const SceneRead bad = readScene(many, windowSceneRules);
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->line, scene::maxSensors + 2);
    EXPECT_EQ(bad.error->text, "датчиков больше 20");
}

TEST(Tools, TheRasterAndItsSvgShowThemThroughAClear)
{
    const TestScene sc = three();
    Raster r({497, 353}, 1, scene::background, pixelOf(scene::black), Raster::Circle{});
    const auto count = [&](uint32_t p) {
        return std::count(r.pixels(), r.pixels() + r.stride() * r.height(), p);
    };
    r.setMarks(instrumentMarks(sc.trace(), std::nullopt, Voltmeter{1000, 1000, 6000, 4000},
                               {{2000, 4500}}));
    const auto purple = count(pixelOf(scene::voltmeterColour)),
               teal = count(pixelOf(scene::sensorColour));
    EXPECT_GT(purple, 300) << "the line between the probes, 333 pixels across";
    EXPECT_GT(teal, 16) << "the sensor's cross and arrow";
    r.clear();
    EXPECT_EQ(count(pixelOf(scene::voltmeterColour)), purple) << "a clear keeps them";
    std::ostringstream svg;
    writeRasterSvg(svg, r, "");
    for (const Marks &m : r.marks()) {
        for (const Label &l : m.labels)
            EXPECT_NE(svg.str().find(">" + l.text + "<"), std::string::npos) << l.text;
    }
    // Moved, a sensor's old place is the background again.
    r.setMarks(instrumentMarks(sc.trace(), std::nullopt, Voltmeter{1000, 1000, 6000, 4000},
                               {{5000, 1500}}));
    EXPECT_EQ(count(pixelOf(scene::voltmeterColour)), purple);
    EXPECT_EQ(r.pixels()[std::lround(4500 / 15.0) * r.stride() + std::lround(2000 / 15.0)],
              pixelOf(scene::background));
    r.setMarks({});
    EXPECT_EQ(count(pixelOf(scene::voltmeterColour)) + count(pixelOf(scene::sensorColour)), 0);
}

// A build draws its lines over the tools' marks but leaves their readings on
// top, each on its plate as the marks alone show it; the SVG writes them last.
TEST(Tools, TheirReadingsStayOverTheLinesOfABuild)
{
    Scene s;
    s.charges = {{3000, 2500, 12}, {4000, 2500, -12}};
    s.density = 16;
    s.voltmeter = Voltmeter{2600, 2500, 4400, 2500};
    s.sensors = {{3500, 2200}};
    RasterWindow built, alone;
    for (RasterWindow *w : {&built, &alone}) {
        w->start();
        ASSERT_TRUE(w->open(s));
        w->setDensityValue(16);
        w->app().placeTools(s);
    }
    buildPicture(built.form(), built, {});
    ASSERT_GT(built.raster().segments().size(), 1000u);
    const Raster &a = built.raster(), &b = alone.raster();
    int covered = 0;
    for (const Marks &m : a.marks()) {
        for (const Label &l : m.labels) {
            const int x0 = int(std::lround(l.x / 15)), y0 = int(std::lround(l.y / 15));
            const int w = labelling::widthPixels(l.text);
            for (int y = y0; y < y0 + labelling::heightPixels; y++)
                for (int x = x0; x < x0 + w; x++)
                    covered += a.pixels()[y * a.stride() + x] != b.pixels()[y * b.stride() + x];
        }
    }
    EXPECT_EQ(covered, 0) << "pixels of the readings' plates that the lines changed";
    std::ostringstream svg;
    writeRasterSvg(svg, a, "");
    const std::string t = svg.str();
    EXPECT_GT(t.find(">" + a.marks().back().labels[0].text + "<"), t.rfind("<path"));
}

// However near the edge a tool stands, its readings stay inside the area,
// below the strip.
TEST(Tools, TheirReadingsStayInsideTheArea)
{
    const TestScene sc = three();
    const std::vector<Marks> marks =
        instrumentMarks(sc.trace(), Tape{10, 280, 300, 280}, Voltmeter{150, 3000, 7350, 3000},
                        {{3700, 5290}, {3700, 280}, {7440, 1000}, {5, 5000}});
    ASSERT_EQ(marks.size(), 6u);
    for (const Marks &m : marks) {
        for (const Label &l : m.labels) {
            EXPECT_GE(l.x, 0) << l.text;
            EXPECT_LE(l.x + labelling::width(l.text), scene::clientWidth) << l.text;
            EXPECT_GE(l.y, scene::stripHeight) << l.text;
            EXPECT_LE(l.y + labelling::height, scene::clientHeight) << l.text;
        }
    }
    // A sensor's two readings keep their order, one above the other.
    for (const Marks &m : std::vector<Marks>(marks.begin() + 2, marks.end()))
        EXPECT_LT(m.labels[0].y, m.labels[1].y);
}

// A drag that holds a tool's point or the tape's end lets go of it when the
// point goes away under it, and a touch held still on one drags on.
TEST(Tools, ADragLetsGoOfWhatGoesAwayUnderIt)
{
    AppRig t;
    t.w.randoms = {0.1f, 0.1f, 0.5f, 0.5f, 0.9f, 0.9f};
    for (int i = 0; i < 3; i++)
        t.a.carryOut(Command::sensor);
    const std::vector<Sensor> placed = t.a.sensors;
    // Sensor 2 held by the pointer, sensor 1 taken away by its key: the
    // drag must not go on with the sensor that moved into its place.
    t.a.press(1, 1, 0, placed[1].x, placed[1].y);
    EXPECT_FALSE(t.a.longTouch(placed[1].x, placed[1].y)) << "no menu: the sensor is held";
    t.a.focus({App::Kind::sensor, 1});
    t.a.key("Delete", 0);
    t.a.move(1, 0, 500, 500);
    t.a.release(1, 0, 0, 500, 500);
    EXPECT_EQ(t.a.sensors, (std::vector<Sensor>{placed[1], placed[2]}));

    // The tape put away while its end is dragged stays away.
    t.a.setChecked(Command::tape, true);
    t.a.layTape({1000, 1000, 2000, 1000});
    t.a.press(1, 1, 0, 2000, 1000);
    t.a.setChecked(Command::tape, false);
    t.a.move(1, 0, 2500, 1500);
    t.a.release(1, 0, 0, 2500, 1500);
    EXPECT_FALSE(t.a.tape);
    EXPECT_TRUE(t.w.marks.size() == 2u);
}
