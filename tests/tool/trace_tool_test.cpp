// What zarion-trace prints: the segments of the window's build, the options
// that change them, the picture as SVG, the help, and the true equipotentials
// and field lines.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Rig.h"
#include "Scene.h"
#include "Scenes.h"
#include "ToolOutput.h"
#include "picture/FieldLines.h"
#include "picture/Precise.h"
#include "tool/Printers.h"

TEST(TraceTool, PrintsTheSegmentsTheBuildDraws)
{
    // The same charges through the window's build and through the tool.
    const Charge charges[] = {
        {3000, 2500, 12}, {3700, 2900, -12}, {5000, 1200, 0}, {1500, 4000, 50}};
    Rig r;
    r.f.load();
    std::string input = "# x y q\n\n";
    for (int i = 1; i <= 4; i++) {
        if (i > 1)
            r.w.createShape(i);
        r.f.xq[i] = charges[i - 1].x;
        r.f.yq[i] = charges[i - 1].y;
        r.f.q[i] = charges[i - 1].q;
        input += "  " + std::to_string(charges[i - 1].x) + "\t" + std::to_string(charges[i - 1].y) +
                 " " + std::to_string(charges[i - 1].q) + "\r\n";
    }
    r.f.nq = r.f.nqmax = 4;
    r.f.lmax = 6000;
    r.f.goClick();

    const ToolRun run = trace("--lmax 6000", input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<PrintedSegment> got = parse(run.out);
    const auto &want = r.w.segments;
    ASSERT_EQ(got.size(), want.size());
    ASSERT_GT(got.size(), 0u);
    for (std::size_t k = 0; k < got.size(); k++) {
        const double w[4] = {want[k].x1, want[k].y1, want[k].x2, want[k].y2};
        EXPECT_EQ(std::memcmp(w, got[k].p, sizeof w), 0) << "segment " << k;
        if (k > 0) {
            EXPECT_LE(got[k - 1].s, got[k].s);
        }
        EXPECT_NE(got[k].s, 3) << "a charge of 0 has no line";
    }
    EXPECT_EQ(got.front().s, 1);
    EXPECT_EQ(got.back().s, 4);
}

TEST(TraceTool, OptionsChangeWhatIsTracedAndPrinted)
{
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
    const std::string input = "1000 1000 12\n3000 1000 -12\n5000 1000 0\n";
    const ToolRun svg = trace("--svg --lmax 4000", input);
    const ToolRun counted = trace("--count --lmax 4000", input);
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::string &t = svg.out;
    EXPECT_EQ(t.rfind("<?xml", 0), 0u);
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
    EXPECT_EQ(count(t, "<path"), 2u);
    EXPECT_EQ(count(t, "stroke=\"#000000\""), 5u);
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

TEST(TraceTool, HelpTellsInRussianHowToUseIt)
{
    const ToolRun help = trace("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Использование: zarion-trace", 0), 0u) << help.out;
    for (const char *word : {"--count", "--svg", "--png", "--map", "--lmax", "--strip", "density",
                             "стандартного ввода", "512000"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    EXPECT_EQ(trace("-h --count", "").out, help.out);
    // An unknown option points to the help.
    EXPECT_NE(trace("--hlep", "").err.find("--help"), std::string::npos);
}

// The tool prints the true equipotentials and the field lines of the same
// scene files, in the segment format, to the bit of what the window draws.
TEST(TraceTool, PrintsTrueEquipotentialsAndFieldLines)
{
    const std::string input = "3000 2500 12\n3700 2900 -12\n5000 1200 0\ndensity 3\n";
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
        struct Keep : SegmentSink {
            std::vector<PrintedSegment> lines;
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
        const std::vector<PrintedSegment> got = parse(run.out);
        ASSERT_GT(got.size(), 0u) << c.option;
        ASSERT_EQ(got.size(), want.lines.size()) << c.option;
        for (std::size_t k = 0; k < got.size(); k++) {
            EXPECT_EQ(got[k].s, want.lines[k].s) << c.option << " segment " << k;
            EXPECT_EQ(std::memcmp(want.lines[k].p, got[k].p, sizeof got[k].p), 0)
                << c.option << " segment " << k;
        }
    }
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
        ASSERT_GT(run.out.size(), 24u) << args;
        EXPECT_EQ(run.out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << args;
        const auto word = [&](std::size_t at) {
            return (unsigned char)run.out[at] << 24 | (unsigned char)run.out[at + 1] << 16 |
                   (unsigned char)run.out[at + 2] << 8 | (unsigned char)run.out[at + 3];
        };
        EXPECT_EQ(word(16), 497) << args;
        EXPECT_EQ(word(20), 353) << args;
    }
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
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.out, "");
}
