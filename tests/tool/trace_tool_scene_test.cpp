// zarion-trace reading scenes: what it refuses and how it says so, the density
// line, a scene saved by the window, and scene files named on the command line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Rig.h"
#include "Scene.h"
#include "ToolOutput.h"
#include "files/SceneFile.h"

// Runs the tool on scene text and scene files and holds its exit status, stdout and stderr against
// fixed expectations or against a build made in the same process. Most cases go through trace,
// which takes the options as one string and the scene as stdin; the tests that name files call
// runTool with a list of arguments. A refusal means status 2, empty stdout and one line on stderr,
// while a success is judged by its segments or their count. Each test makes its own input, so
// their order does not matter.
TEST(TraceTool, BadInputIsRefusedWithOneLineNamingItAndNoOutput)
{
    std::string fifty;
    for (int i = 0; i < 50; i++)
        fifty += "# charge\n" + std::to_string(200 + 100 * i) + " 3000 12\n";
    // names is the text stderr must contain: the line number for bad scene text, the option or
    // file name for bad arguments.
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
        // The input is cut to 40 characters because the fifty-charge case would swamp the failure
        // message.
        const std::string what = "args [" + c.args + "] input [" + c.input.substr(0, 40) + "]";
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_EQ(r.out, "") << what;
        // One newline in all, together with a newline as the last character, means exactly one
        // complete line.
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
    // Must equal the density of 3 in the saved scene, or the two builds would differ in line
    // length.
    r.f.lmax = scene::lmaxUnit * 3;
    r.f.goClick();

    // No --lmax is passed, so the density has to reach the tool through the saved text.
    const ToolRun run = trace("", sceneText(saved));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<PrintedSegment> got = parse(run.out);
    const auto &want = r.w.segments;
    ASSERT_EQ(got.size(), want.size());
    // Without this, two empty results would agree and the test would prove nothing.
    ASSERT_GT(got.size(), 0u);
    for (std::size_t k = 0; k < got.size(); k++) {
        const double w[4] = {want[k].x1, want[k].y1, want[k].x2, want[k].y2};
        // Compares bits, not values within a tolerance, so a coordinate that lost its last digit
        // in the saved text would show up here.
        EXPECT_EQ(std::memcmp(w, got[k].p, sizeof w), 0) << "segment " << k;
    }
}

TEST(TraceTool, DensityLineSetsTheLineLengthUnlessLmaxIsGiven)
{
    // This charge alone gives 125 segments at density 1, so density 2 gives 250 and density 3
    // gives 375.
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
    // The process id keeps test processes running at the same time from overwriting each other's
    // files.
    const std::string dir = ::testing::TempDir() + "zt_" + std::to_string(getpid()) + "_";
    const std::string good = dir + "good.txt", bad = dir + "bad.txt";
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the tool opens it.
    std::ofstream(good, std::ios::binary) << "density 2\n3727.5 2647.5 12\n";
    std::ofstream(bad, std::ios::binary) << "3727.5 2647.5 12\n3727.5 2647.5\n";

    // stdin is left alone when a file is named; "-" names stdin.
    EXPECT_EQ(runTool({"--count", good}, "not a scene").out, "segments 250\n");
    EXPECT_EQ(runTool({good, "--count"}, "").out, "segments 250\n");
    EXPECT_EQ(runTool({"--count", "-"}, "3727.5 2647.5 12\n").out, "segments 125\n");

    const ToolRun refused = runTool({"--count", bad}, "");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "zarion-trace: " + bad +
                               ": строка 2: ожидались три числа «x y q», найдено полей: 2\n");
    const ToolRun missing = runTool({dir + "missing.txt"}, "");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "zarion-trace: " + dir + "missing.txt: нет такого файла\n");
    const ToolRun folder = runTool({::testing::TempDir()}, "");
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("папка"), std::string::npos) << folder.err;
    // The checks above are EXPECTs, which do not leave the test on failure, so the files are
    // removed even then.
    for (const std::string &f : {good, bad})
        std::remove(f.c_str());
}

TEST(TraceTool, TracesEveryShippedExample)
{
    // Found relative to this source file, so the source tree must be present when the test runs.
    const auto dir = std::filesystem::path(__FILE__).parent_path() / "../../data/examples";
    // Every entry is handed to the tool as a scene; a subfolder here would fail the test, since
    // folders are refused with status 2.
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        const ToolRun r = runTool({"--count", entry.path().string()}, "");
        EXPECT_EQ(r.status, 0) << entry.path() << ": " << r.err;
        EXPECT_NE(r.out, "segments 0\n") << entry.path();
    }
}
