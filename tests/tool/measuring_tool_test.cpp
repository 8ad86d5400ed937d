// The measurements as the window draws them and as zarion-trace prints them:
// the same functions, the same numbers; and the tool's mended edges.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Rig.h"
#include "ToolOutput.h"
#include "build/Picture.h"
#include "files/Numbers.h"
#include "history/Restore.h"
#include "measure/Field.h"
#include "measure/ValueText.h"
#include "measuring/Measuring.h"

namespace {

const std::string dipoleFile = "3000 2500 12\n4000 2600 -12\n";
const std::initializer_list<Charge> dipole = {{3000, 2500, 12}, {4000, 2600, -12}};

std::vector<FakeWindow::Segment> printed(const std::string &out)
{
    std::vector<FakeWindow::Segment> segs;
    std::string kept;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("value ", 0) != 0)
            kept += line + "\n";
    }
    for (const PrintedSegment &p : parse(kept))
        segs.push_back({p.p[0], p.p[1], p.p[2], p.p[3], 0});
    return segs;
}

void expectSameSegments(const std::vector<FakeWindow::Segment> &got,
                        const std::vector<FakeWindow::Segment> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); k++) {
        const double a[4] = {got[k].x1, got[k].y1, got[k].x2, got[k].y2};
        const double b[4] = {want[k].x1, want[k].y1, want[k].x2, want[k].y2};
        ASSERT_EQ(std::memcmp(a, b, sizeof a), 0) << "segment " << k;
    }
}

} // namespace

TEST(Measuring, ToolPrintsWhatTheWindowDrawsAndReads)
{
    Rig r;
    place(r, dipole);
    // The probe: the numbers the readout is written from.
    const ToolRun probe = trace("--probe 3500,2000", dipoleFile);
    ASSERT_EQ(probe.status, 0) << probe.err;
    const Scene s = take(r.f);
    const measure::FieldValue f = measure::fieldAt(traceView(s, r.f.lmax), 3500, 2000);
    double phi = 0, ex = 0, ey = 0;
    ASSERT_EQ(std::sscanf(probe.out.c_str(), "%lf %lf %lf", &phi, &ex, &ey), 3) << probe.out;
    EXPECT_EQ(phi, f.phi);
    EXPECT_EQ(ex, f.ex);
    EXPECT_EQ(ey, f.ey);
    const ProbeReadout shown = probeReadout(r.f, r.w, 3500, 2000);
    EXPECT_EQ(shown.phi, "φ = 818 В");
    EXPECT_EQ(shown.field, "E = 856 кВ/м") << std::hypot(ex, ey);
    EXPECT_NEAR(std::hypot(shown.ux, shown.uy), 1, 1e-12);
    EXPECT_EQ(trace("--probe 3000,2500", dipoleFile).out, "nan nan nan\n");
    const ProbeReadout centre = probeReadout(r.f, r.w, 3000, 2500);
    EXPECT_EQ(centre.phi, "φ = —");
    EXPECT_EQ(centre.field, "E = —");

    // The line through a point: what a Ctrl+press draws, with its label.
    ASSERT_TRUE(drawLineThrough(r.f, r.w, 3500, 2000));
    ASSERT_EQ(r.w.labels.size(), 1u);
    EXPECT_EQ(r.w.labels[0].text, "818 В");
    EXPECT_EQ(r.w.segments[0].c, scene::red);
    const ToolRun through = trace("--through 3500,2000", dipoleFile);
    ASSERT_EQ(through.status, 0) << through.err;
    expectSameSegments(printed(through.out), r.w.segments);
    EXPECT_EQ(parse(through.out).front().s, 1);

    // The family: what the option adds to the picture, in order.
    Rig fam;
    place(fam, dipole);
    std::vector<Label> labels;
    drawFamily(fam.f, fam.w, labels);
    const ToolRun family = trace("--family", dipoleFile);
    ASSERT_EQ(family.status, 0) << family.err;
    expectSameSegments(printed(family.out), fam.w.segments);
    EXPECT_EQ(family.out.rfind("value -50000\n1 ", 0), 0u) << family.out.substr(0, 80);
    EXPECT_NE(family.out.find("\nvalue 0\n"), std::string::npos);
    const ToolRun svg = trace("--svg --family", dipoleFile);
    EXPECT_EQ(count(svg.out, "<text"), labels.size());
    EXPECT_EQ(count(svg.out, "<path"), 11u);
}

// Beside a charge's centre the field may be too large for a double while the
// potential is not: the tool prints what is finite and "inf" for what
// overflowed, the probe beside the pointer the same, and only on the centre
// is there nothing at all. Each case is one charge and a point at y = 300.
namespace {

struct ProbeCase {
    const char *what;
    Charge charge;
    double x;
    // The tool's line; where phi is finite (phi null), what follows its digits.
    const char *printed;
    const char *phi, *field; // the probe's readout; phi null: a number of megavolts
    double ux;               // the readout's arrow, along x alone
};

void expectPrinted(const ProbeCase &k)
{
    const std::string file = shortestText(k.charge.x) + " " + shortestText(k.charge.y) + " " +
                             std::to_string(k.charge.q) + "\n";
    const ToolRun run = trace("--probe " + shortestText(k.x) + ",300", file);
    ASSERT_EQ(run.status, 0) << k.what << ": " << run.err;
    if (k.phi) {
        EXPECT_EQ(run.out, std::string(k.printed) + "\n") << k.what;
        return;
    }
    char *end = nullptr;
    const double phi = std::strtod(run.out.c_str(), &end);
    EXPECT_TRUE(std::isfinite(phi) && std::abs(phi) > 1e157) << k.what << ": " << run.out;
    EXPECT_EQ(std::string(end), std::string(" ") + k.printed + "\n") << k.what;
}

void expectShown(const ProbeCase &k)
{
    Rig r;
    place(r, {k.charge});
    const ProbeReadout shown = probeReadout(r.f, r.w, k.x, 300);
    if (k.phi)
        EXPECT_EQ(shown.phi, k.phi) << k.what;
    else // all its whole digits written out
        EXPECT_TRUE(shown.phi.rfind("φ = ", 0) == 0 && shown.phi.find("0 МВ") != std::string::npos)
            << k.what << ": " << shown.phi;
    EXPECT_EQ(shown.field, k.field) << k.what;
    EXPECT_EQ(shown.ux, k.ux) << k.what;
    EXPECT_EQ(shown.uy, 0) << k.what;
}

} // namespace

TEST(Measuring, ProbeGivesWhatIsFiniteAndInfinityWhereTheValueOverflows)
{
    const ProbeCase cases[] = {
        {"on the centre", {1000, 300, 50}, 1000, "nan nan nan", "φ = —", "E = —", 0},
        {"E overflows, phi does not", {1e-150, 300, 50}, 0, "-inf 0", nullptr, "E = ∞", -1},
        {"of a negative charge", {1e-150, 300, -50}, 0, "inf 0", nullptr, "E = ∞", 1},
        {"both overflow", {1e-320, 300, 50}, 0, "inf -inf 0", "φ = ∞", "E = ∞", -1},
        {"both overflow, negative", {1e-320, 300, -50}, 0, "-inf inf 0", "φ = −∞", "E = ∞", 1},
    };
    for (const ProbeCase &k : cases) {
        expectPrinted(k);
        expectShown(k);
    }
}

// Each --probe gives a line, in the order given.
TEST(Measuring, ToolProbesEveryPointGivenInTurn)
{
    const std::string one = trace("--probe 3500,2000", dipoleFile).out,
                      other = trace("--probe 1000,4000", dipoleFile).out,
                      centre = trace("--probe 3000,2500", dipoleFile).out;
    const ToolRun all = trace("--probe 3500,2000 --probe=3000,2500 --probe 1000,4000", dipoleFile);
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_NE(one, other);
    EXPECT_EQ(all.out, one + centre + other);
}

TEST(Measuring, PressOnACircleDrawsNothingAndOptionsOffDrawNoMore)
{
    Rig r;
    place(r, dipole);
    EXPECT_FALSE(drawLineThrough(r.f, r.w, 3050, 2550));
    EXPECT_TRUE(r.w.calls.empty());
    EXPECT_TRUE(r.w.segments.empty());
    // The family and the arrows come after the lines, the labels last.
    PictureOptions o;
    o.family = o.arrows = true;
    buildPicture(r.f, r.w, o);
    std::size_t black = 0;
    while (black < r.w.segments.size() && r.w.segments[black].c == scene::black)
        black++;
    EXPECT_GT(black, 0u);
    EXPECT_GT(r.w.segments.size(), black + 100);
    EXPECT_FALSE(r.w.labels.empty());
    EXPECT_EQ(r.w.goCaption, "строй");
}

TEST(Measuring, ToolRefusesBadPointsAndOptionsInRussian)
{
    const struct {
        const char *args, *says;
    } cases[] = {
        {"--probe 1,2x", "ожидались два числа"},
        {"--probe 12", "ожидались два числа"},
        {"--through=1;2", "ожидались два числа"},
        {"--probe nan,300", "ожидались два числа"},
        {"--probe 7456,300", "вне окна"},
        {"--through 100,269", "вне окна"},
        {"--probe", "нужно значение"},
        {"--probe 10,300 --count", "--probe"},
        {"--probe 10,300 --family", "--probe"},
        {"--family --precise", "--family"},
        {"--arrows", "--arrows"},
        {"--through 3000,2500", "на круге заряда"},
    };
    for (const auto &c : cases) {
        const ToolRun run = trace(c.args, dipoleFile);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
    }
    const ToolRun help = trace("--help", "");
    for (const char *word : {"--probe", "--through", "--family", "--arrows", "нКл", "567"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

TEST(ToolMends, ControlsShowVisiblyDashDashEndsOptionsAndAClosedPipeFailsTheWrite)
{
    // A file's bytes and an option's value reach the terminal visibly, cut
    // by one rule.
    const ToolRun esc = trace("", "1 2 \x1b[2J\n");
    EXPECT_EQ(esc.status, 2);
    EXPECT_NE(esc.err.find("«\\x1B[2J»"), std::string::npos) << esc.err;
    EXPECT_EQ(esc.err.find('\x1b'), std::string::npos);
    const ToolRun bom = trace("", "1 \xEF\xBB\xBF"
                                  "2 3\n");
    EXPECT_NE(bom.err.find("\\uFEFF"), std::string::npos) << bom.err;
    const ToolRun longValue = runTool({"--lmax", std::string(100, '9') + "\x07"}, "");
    EXPECT_NE(longValue.err.find("«" + std::string(40, '9') + "…»"), std::string::npos)
        << longValue.err;
    EXPECT_EQ(longValue.err.find('\x07'), std::string::npos);

    // "--" ends the options: a file may be named like one.
    const std::string name = "-x-measuring-scene.txt";
    std::ofstream(name) << dipoleFile;
    const ToolRun dashed = runTool({"--count", "--", name}, "");
    EXPECT_EQ(dashed.status, 0) << dashed.err;
    EXPECT_EQ(dashed.out.rfind("segments ", 0), 0u);
    EXPECT_EQ(runTool({"--count", name}, "").status, 2);
    EXPECT_EQ(runTool({"--", name, "--", "x"}, "").status, 2) << "one file only";
    std::remove(name.c_str());

    // A reader that has gone: the writes fail, as on a full disk.
    const ToolRun closed = runTool({"--lmax", "512000"}, dipoleFile, 60, false);
    EXPECT_EQ(closed.signal, 0);
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "zarion-trace: вывод не удалось записать\n");
}
