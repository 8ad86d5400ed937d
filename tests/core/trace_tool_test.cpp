/*
 * Runs the tracing tool on scene text, from standard input or a named file, and checks its exit
 * status, its output and its error line. Expected segments come from the window's own build on a
 * recording window, or from the tracing functions through a collecting sink, and are compared bit
 * for bit with the numbers parsed from the output. Since the scenes travel as text, reading and
 * printing of numbers are tested together with the tracing. Other cases pin segment counts, the
 * structure of the SVG and PNG output, and refusals, which give status 2 and leave the output
 * empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Rig.h"
#include "Scene.h"
#include "Scenes.h"
#include "ToolRunner.h"
#include "files/SceneFile.h"
#include "picture/FieldLines.h"
#include "picture/Precise.h"
#include "tool/Printers.h"

namespace {

// Runs zarion-trace with the arguments, given as one string split at blanks.
ToolRun trace(const std::string &args, const std::string &input)
{
    // Splitting at blanks means that an argument holding a blank cannot be passed this way; tests
    // that name real paths call runTool() with a list instead. An empty string gives no arguments
    // at all.
    std::vector<std::string> words;
    std::istringstream in(args);
    for (std::string w; in >> w;)
        words.push_back(w);
    return runTool(words, input);
}

// One printed segment: s is the number of its charge, counted from 1, and p holds x1, y1, x2, y2
// in the order printed.
struct Line {
    int s;
    double p[4];
};

// Reads the tool's segment lines back. The pointer at moves through the text as strtol() and
// strtod() consume it, so after one integer and four numbers it must stand at the end of the line;
// anything left over fails the test.
std::vector<Line> parse(const std::string &out)
{
    std::vector<Line> lines;
    std::istringstream in(out);
    std::string text;
    while (std::getline(in, text)) {
        Line l{};
        char *at = text.data();
        l.s = int(std::strtol(at, &at, 10));
        for (double &v : l.p)
            v = std::strtod(at, &at);
        EXPECT_EQ(*at, '\0') << text;
        lines.push_back(l);
    }
    return lines;
}

// Counts the places where what occurs. The search resumes one character after each match, so
// overlapping matches would count separately.
std::size_t count(const std::string &text, const std::string &what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

} // namespace

TEST(TraceTool, PrintsTheSegmentsTheBuildDraws)
{
    // The same charges through the window's build and through the tool.
    const Charge charges[] = {
        {3000, 2500, 12}, {3700, 2900, -12}, {5000, 1200, 0}, {1500, 4000, 50}};
    Rig r;
    r.f.load();
    std::string input = "# x y q\n\n";
    // The form's slots count from 1 and the array from 0, hence i - 1.
    for (int i = 1; i <= 4; i++) {
        if (i > 1)
            r.w.createShape(i);
        r.f.xq[i] = charges[i - 1].x;
        r.f.yq[i] = charges[i - 1].y;
        r.f.q[i] = charges[i - 1].q;
        // Leading blanks, a tab, a CRLF ending and, above, a comment and an empty line are mixed
        // in on purpose: the tool has to accept them all. The coordinates are whole numbers, so
        // to_string() loses nothing.
        input += "  " + std::to_string(charges[i - 1].x) + "\t" + std::to_string(charges[i - 1].y) +
                 " " + std::to_string(charges[i - 1].q) + "\r\n";
    }
    // The charges were written straight into the slots, so the counts have to be set by hand
    // before the build. lmax must equal the --lmax given to the tool below, or the lines would
    // differ in length.
    r.f.nq = r.f.nqmax = 4;
    r.f.lmax = 6000;
    r.f.goClick();

    const ToolRun run = trace("--lmax 6000", input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<Line> got = parse(run.out);
    const auto &want = r.w.segments;
    ASSERT_EQ(got.size(), want.size());
    // Without this, two empty lists would agree and the loop would check nothing.
    ASSERT_GT(got.size(), 0u);
    for (std::size_t k = 0; k < got.size(); k++) {
        const double w[4] = {want[k].x1, want[k].y1, want[k].x2, want[k].y2};
        // Comparing bytes allows no rounding at all, so the tool must print enough digits for
        // strtod() to give back the very same double.
        EXPECT_EQ(std::memcmp(w, got[k].p, sizeof w), 0) << "segment " << k;
        if (k > 0) {
            EXPECT_LE(got[k - 1].s, got[k].s);
        }
        EXPECT_NE(got[k].s, 3) << "a charge of 0 has no line";
    }
    // The charge of 0 is skipped but keeps its number: the last line still belongs to charge 4,
    // not 3.
    EXPECT_EQ(got.front().s, 1);
    EXPECT_EQ(got.back().s, 4);
}

TEST(TraceTool, OptionsChangeWhatIsTracedAndPrinted)
{
    // A segment is 16 long, so --lmax 4000 gives 4000 / 16 = 250 of them, and the 125 without the
    // option match a length of 2000. A length of 1 still gives one whole segment. The line starts
    // 120 to the right of the centre, at 3727.5 + 120 = 3847.5, for a charge of 12 and of -1
    // alike; the sign decides whether it sets off towards larger or smaller y.
    const std::string one = "3727.5 2647.5 12\n";
    const struct {
        std::string args, input, out;
    } cases[] = {
        {"--count", one, "segments 125\n"},
        {"--count --lmax 4000", one, "segments 250\n"},
        {"--lmax=4000 --count", one, "segments 250\n"},
        {"--count --lmax 1", one, "segments 1\n"},
        // The whole spiral lies above y = 5000.
        {"--count --strip 5000", one, "segments 0\n"},
        {"--count --strip -1e3", one, "segments 125\n"},
        {"--count", "", "segments 0\n"},
        {"--count", "# nothing but a comment\n   \n", "segments 0\n"},
        {"", "", ""},
        {"--lmax 16", one, "1 3847.5 2647.5 3847.5 2663.5\n"},
        {"--lmax 16", "3727.5 2647.5 -1\n", "1 3847.5 2647.5 3847.5 2631.5\n"},
    };
    for (const auto &c : cases) {
        const ToolRun r = trace(c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.err, "") << c.args;
    }
}

TEST(TraceTool, SvgShowsTheClientAreaCirclesAndLines)
{
    // One charge of each sign and one of 0, so that all three fill colours appear.
    const std::string input = "1000 1000 12\n3000 1000 -12\n5000 1000 0\n";
    const ToolRun svg = trace("--svg --lmax 4000", input);
    const ToolRun counted = trace("--count --lmax 4000", input);
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::string &t = svg.out;
    EXPECT_EQ(t.rfind("<?xml", 0), 0u);
    // The view box has the size of the client area in the scene's own units, so circles and lines
    // keep their coordinates unscaled.
    EXPECT_NE(t.find("viewBox=\"0 0 7455 5295\""), std::string::npos);
    EXPECT_NE(t.find("<rect width=\"7455\" height=\"5295\" fill=\"#C0C0C0\"/>"), std::string::npos);
    EXPECT_NE(t.find("<circle cx=\"1000\" cy=\"1000\" r=\"100\" fill=\"#FF0000\""),
              std::string::npos);
    EXPECT_NE(t.find("<circle cx=\"3000\" cy=\"1000\" r=\"100\" fill=\"#0000FF\""),
              std::string::npos);
    EXPECT_NE(t.find("<circle cx=\"5000\" cy=\"1000\" r=\"100\" fill=\"#FF00FF\""),
              std::string::npos);
    // The circles lie under the lines, and every segment is one L of a path.
    EXPECT_LT(t.rfind("<circle"), t.find("<path"));
    // The charge of 0 has a circle but no path, which leaves two paths for three charges. The
    // black strokes are therefore 3 circles + 2 paths = 5.
    EXPECT_EQ(count(t, "<path"), 2u);
    EXPECT_EQ(count(t, "stroke=\"#000000\""), 5u);
    // Counting the bare letter works only while no other capital L occurs in the SVG text; a title
    // or an attribute containing one would break this check. The same holds for the M counted in
    // the next test.
    EXPECT_EQ("segments " + std::to_string(count(t, "L")) + "\n", counted.out);
    EXPECT_EQ(t.substr(t.size() - 7), "</svg>\n");
}

TEST(TraceTool, SvgPathBreaksWhereTheStripHidesSegments)
{
    // Centred just below the strip, the spiral's top is hidden: its path
    // has a gap, so it moves twice.
    const ToolRun r = trace("--svg", "3000 400 12\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.out, "<path"), 1u);
    EXPECT_EQ(count(r.out, "M"), 2u);
}

TEST(TraceTool, BadInputIsRefusedWithOneLineNamingItAndNoOutput)
{
    std::string fifty;
    for (int i = 0; i < 50; i++)
        fifty += "# charge\n" + std::to_string(200 + 100 * i) + " 3000 12\n";
    // names is what the error line must mention: the number of the bad line or the option at
    // fault. The limits are tried just outside: a charge beyond 50 either way, a length of 0 or
    // 512001, a density of 0 or 257. The largest density and length agree, as 256 * 2000 = 512000.
    // A density out of range is refused even where --lmax would override it, and a second density
    // line is refused at its own line.
    const struct {
        std::string args, input, names;
    } cases[] = {
        {"", "1000 1000 12\n1000 1000\n", "строка 2"},
        {"", "1000 1000 12 7\n", "строка 1"},
        {"", "\n\nabc 1000 12\n", "строка 3"},
        {"", "1000 0x10 12\n", "строка 1"},
        {"", "inf 1000 12\n", "строка 1"},
        {"", "1000 nan 12\n", "строка 1"},
        {"", "1e999 1000 12\n", "строка 1"},
        {"", "1000 1000 12.5\n", "строка 1"},
        {"", "1000 1000 1e1\n", "строка 1"},
        {"", "1000 1000 51\n", "строка 1"},
        {"", "1000 1000 -51\n", "строка 1"},
        {"", "1000 1000 twelve\n", "строка 1"},
        {"", "1000 1000 99999999999999999999\n", "строка 1"},
        {"", fifty + "9000 3000 12\n", "строка 101"},
        {"--lmax 0", "", "--lmax"},
        {"--lmax 512001", "", "--lmax"},
        {"--lmax 2.5", "", "--lmax"},
        {"--lmax abc", "", "--lmax"},
        {"--lmax", "", "--lmax"},
        {"--strip abc", "", "--strip"},
        {"--strip inf", "", "--strip"},
        {"--strip", "", "--strip"},
        {"--count=1", "", "--count"},
        {"--count --svg", "", "--svg"},
        {"--bogus", "", "--bogus"},
        {"-x", "", "-x"},
        // A missing scene file, and a second one.
        {"scene.txt", "", "scene.txt"},
        {"a.txt b.txt", "", "b.txt"},
        {"", "density 2\n1000 1000 12\ndensity 3\n", "строка 3"},
        {"", "1000 1000 12\ndensity 0\n", "строка 2"},
        {"--lmax 2000", "density 257\n", "строка 1"},
    };
    for (const auto &c : cases) {
        const ToolRun r = trace(c.args, c.input);
        const std::string what = "args [" + c.args + "] input [" + c.input.substr(0, 40) + "]";
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_EQ(r.out, "") << what;
        // One line end in all, and that one at the very end, means exactly one line of error text.
        EXPECT_EQ(count(r.err, "\n"), 1u) << what << ": " << r.err;
        EXPECT_EQ(r.err.back(), '\n') << what;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << what << ": " << r.err;
    }
    // Fifty charges are allowed.
    EXPECT_EQ(trace("--count --lmax 16", fifty).status, 0);
}

TEST(TraceTool, SavedSceneTracesToTheBuildsSegmentsAtItsDensity)
{
    // Positions no hand would type, saved as the window saves a scene.
    const Scene saved{{{3000.1 + 1.0 / 3, 2500.0 / 7, 12},
                       {3700 - 1e-9, 2900.000000000001, -12},
                       {1500.0 / 3, 4000 + 1.0 / 9, 50}},
                      3};
    Rig r;
    place(r, {{saved.charges[0].x, saved.charges[0].y, saved.charges[0].q},
              {saved.charges[1].x, saved.charges[1].y, saved.charges[1].q},
              {saved.charges[2].x, saved.charges[2].y, saved.charges[2].q}});
    // The tool gets no --lmax in this test, so it must reach the same length from the density of 3
    // in the saved text.
    r.f.lmax = scene::lmaxUnit * 3;
    r.f.goClick();

    const ToolRun run = trace("", sceneText(saved));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Line> got = parse(run.out);
    const auto &want = r.w.segments;
    ASSERT_EQ(got.size(), want.size());
    ASSERT_GT(got.size(), 0u);
    for (std::size_t k = 0; k < got.size(); k++) {
        const double w[4] = {want[k].x1, want[k].y1, want[k].x2, want[k].y2};
        // This also holds the saved text to full precision. Doubles near 2900 lie about 4.5e-13
        // apart, so 2900.000000000001 is only some two steps from 2900, and a few digits fewer
        // would move the charge.
        EXPECT_EQ(std::memcmp(w, got[k].p, sizeof w), 0) << "segment " << k;
    }
}

TEST(TraceTool, DensityLineSetsTheLineLengthUnlessLmaxIsGiven)
{
    // Each unit of density adds 2000 to the length, which is 125 segments: density 2 gives 250 and
    // 3 gives 375. The density line may stand before or after the charges and counts for nothing
    // inside a comment. An explicit --lmax wins over it, so density 256 with a length of 16 still
    // gives one segment.
    const std::string one = "3727.5 2647.5 12\n";
    const struct {
        std::string args, input, out;
    } cases[] = {
        {"--count", "density 2\n" + one, "segments 250\n"},
        {"--count", one + "density 3\n", "segments 375\n"},
        {"--count", "\t density \t 2 \r\n" + one, "segments 250\n"},
        {"--count", "density 1\n" + one, "segments 125\n"},
        {"--count", "# density 2\n" + one, "segments 125\n"},
        {"--count --lmax 2000", "density 2\n" + one, "segments 125\n"},
        {"--count --lmax=16", "density 256\n" + one, "segments 1\n"},
    };
    for (const auto &c : cases) {
        const ToolRun r = trace(c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.input;
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.err, "") << c.input;
    }
}

TEST(TraceTool, ReadsTheSceneFileNamedOnTheCommandLine)
{
    // The process number keeps test runs going on at the same time from writing each other's
    // files.
    const std::string dir = ::testing::TempDir() + "zt_" + std::to_string(getpid()) + "_";
    const std::string good = dir + "good.txt", bad = dir + "bad.txt";
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the tool reads it.
    std::ofstream(good, std::ios::binary) << "density 2\n3727.5 2647.5 12\n";
    std::ofstream(bad, std::ios::binary) << "3727.5 2647.5 12\n3727.5 2647.5\n";

    // stdin is left alone when a file is named; "-" names stdin.
    EXPECT_EQ(runTool({"--count", good}, "not a scene").out, "segments 250\n");
    EXPECT_EQ(runTool({good, "--count"}, "").out, "segments 250\n");
    EXPECT_EQ(runTool({"--count", "-"}, "3727.5 2647.5 12\n").out, "segments 125\n");

    const ToolRun refused = runTool({"--count", bad}, "");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    // The whole text is compared here: program, file, line and reason, in that order.
    EXPECT_EQ(refused.err, "zarion-trace: " + bad +
                               ": строка 2: ожидались три числа «x y q», найдено полей: 2\n");
    const ToolRun missing = runTool({dir + "missing.txt"}, "");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "zarion-trace: " + dir + "missing.txt: нет такого файла\n");
    const ToolRun folder = runTool({::testing::TempDir()}, "");
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("папка"), std::string::npos) << folder.err;
    // The checks above are all EXPECT, which do not leave the test, so a failed one cannot skip
    // this removal.
    for (const std::string &f : {good, bad})
        std::remove(f.c_str());
}

TEST(TraceTool, TracesEveryShippedExample)
{
    // The folder is found from the path of this source file as the compiler was given it, so the
    // source tree must still be there when the test runs.
    const auto dir = std::filesystem::path(__FILE__).parent_path() / "../../data/examples";
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        const ToolRun r = runTool({"--count", entry.path().string()}, "");
        EXPECT_EQ(r.status, 0) << entry.path() << ": " << r.err;
        // Each entry of the folder is read as a scene and must draw something, so a file of
        // another kind put there fails the test.
        EXPECT_NE(r.out, "segments 0\n") << entry.path();
    }
}

TEST(TraceTool, HelpTellsInRussianHowToUseIt)
{
    const ToolRun help = trace("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Использование: zarion-trace", 0), 0u) << help.out;
    for (const char *word : {"--count", "--svg", "--png", "--map", "--lmax", "--strip", "density",
                             "стандартного ввода", "512000"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // A request for help wins over the other option and the empty scene: nothing is counted.
    EXPECT_EQ(trace("-h --count", "").out, help.out);
    // An unknown option points to the help.
    EXPECT_NE(trace("--hlep", "").err.find("--help"), std::string::npos);
}

// The tool prints the true equipotentials and the field lines of the same
// scene files, in the segment format, to the bit of what the window draws.
TEST(TraceTool, PrintsTrueEquipotentialsAndFieldLines)
{
    const std::string input = "3000 2500 12\n3700 2900 -12\n5000 1200 0\ndensity 3\n";
    // The same scene as the text above, built directly; lmax has to repeat the density of 3.
    TestScene sc;
    sc.add(3000, 2500, 12);
    sc.add(3700, 2900, -12);
    sc.add(5000, 1200, 0);
    sc.lmax = 3 * scene::lmaxUnit;
    const struct {
        const char *option;
        TraceFn trace;
    } cases[] = {{"--precise", tracePreciseLines}, {"--field-lines", traceFieldLines}};
    for (const auto &c : cases) {
        // Collects the traced segments in the form parse() gives. line() announces the charge
        // whose segments follow, counted from 0, and s keeps it with 1 added to match the tool's
        // numbering. It must therefore be called before the segments it covers.
        struct Keep : SegmentSink {
            std::vector<Line> lines;
            int s = 0;
            void line(int k) override { s = k + 1; }
            void segment(double x1, double y1, double x2, double y2) override
            {
                lines.push_back({s, {x1, y1, x2, y2}});
            }
        } want;
        c.trace(sc.trace(), want);
        const ToolRun run = trace(c.option, input);
        ASSERT_EQ(run.status, 0) << c.option << run.err;
        const std::vector<Line> got = parse(run.out);
        ASSERT_GT(got.size(), 0u) << c.option;
        ASSERT_EQ(got.size(), want.lines.size()) << c.option;
        for (std::size_t k = 0; k < got.size(); k++) {
            EXPECT_EQ(got[k].s, want.lines[k].s) << c.option << " segment " << k;
            EXPECT_EQ(std::memcmp(want.lines[k].p, got[k].p, sizeof got[k].p), 0)
                << c.option << " segment " << k;
        }
    }
    // Plain segment output takes one kind of line at a time, and the error names the second
    // option. In a picture the two may be combined, as the PNG test does.
    const ToolRun both = trace("--precise --field-lines", input);
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.out, "");
    EXPECT_NE(both.err.find("--field-lines"), std::string::npos) << both.err;
}

// The picture is a PNG of the client area at one pixel per pixel; the options
// that only a picture can show are refused without it, and bad input leaves
// stdout empty as ever. The pixels themselves are checked against the
// window's in the window's tests.
TEST(TraceTool, PngIsThePictureOfTheClientArea)
{
    const std::string input = "3000 2500 12\n3700 2900 -12\n";
    for (const char *args : {"--png", "--png --precise --field-lines --map"}) {
        const ToolRun run = trace(args, input);
        ASSERT_EQ(run.status, 0) << args << run.err;
        // The reads below reach up to byte 23, so a shorter output has to stop the test here.
        ASSERT_GT(run.out.size(), 24u) << args;
        EXPECT_EQ(run.out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << args;
        // Reads a 32-bit number with the highest byte first, as PNG stores it. The casts matter
        // where char is signed: a byte of 0x80 or more would otherwise widen to a negative number
        // and spoil the higher bits.
        const auto word = [&](std::size_t at) {
            return (unsigned char)run.out[at] << 24 | (unsigned char)run.out[at + 1] << 16 |
                   (unsigned char)run.out[at + 2] << 8 | (unsigned char)run.out[at + 3];
        };
        // The width stands at byte 16, after the 8-byte signature and the length and type of the
        // first chunk, and the height follows at 20. One pixel covers 15 units: 7455 / 15 = 497
        // and 5295 / 15 = 353.
        EXPECT_EQ(word(16), 497) << args;
        EXPECT_EQ(word(20), 353) << args;
    }
    // Accepting --map is not enough; it has to change the picture.
    EXPECT_NE(trace("--png", input).out, trace("--png --map", input).out);
    const struct {
        const char *args, *named;
    } refused[] = {
        {"--png --svg", "--png"},
        {"--count --png", "--png"},
        {"--map", "--map"},
        {"--svg --map", "--map"},
    };
    for (const auto &r : refused) {
        const ToolRun run = trace(r.args, input);
        EXPECT_EQ(run.status, 2) << r.args;
        EXPECT_EQ(run.out, "") << r.args;
        EXPECT_NE(run.err.find(r.named), std::string::npos) << r.args << ": " << run.err;
    }
    // A scene the window would not open is refused as the window refuses it.
    const ToolRun empty = trace("--png", "# no charges\n");
    // Unlike --count, which answers a scene without charges with 0 segments and status 0, a
    // picture needs at least one charge.
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.out, "");
}
