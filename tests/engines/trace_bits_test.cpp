#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TraceScenes.h"
#include "tracer/Crew.h"
#include "tracer/PlainWalk.h"
#include "tracer/Tracer.h"

namespace {

// Everything a sink is handed, doubles kept as their bits.
struct Record : SegmentSink {
    std::vector<int> lines;
    std::vector<double> points; // x1 y1 x2 y2 of every segment, in order
    std::vector<int> owner;     // the line each segment came under
    std::vector<std::thread::id> callers;
    void line(int itec) override
    {
        lines.push_back(itec);
        callers.push_back(std::this_thread::get_id());
    }
    void segment(double x1, double y1, double x2, double y2) override
    {
        points.insert(points.end(), {x1, y1, x2, y2});
        owner.push_back(lines.empty() ? 0 : lines.back());
        callers.push_back(std::this_thread::get_id());
    }
};

// The steps written out plainly, line after line, as the build runs them.
Record baselineBuild(const TraceScene &sc)
{
    Record r;
    for (int s = 0; s < sc.n; s++) {
        if (sc.c[s].q != 0) {
            r.line(s);
            plainTraceLine(sc, s, r);
        }
    }
    return r;
}

::testing::AssertionResult sameBits(const Record &want, const Record &got)
{
    if (want.lines != got.lines)
        return ::testing::AssertionFailure() << "the lines differ";
    if (want.owner != got.owner)
        return ::testing::AssertionFailure()
               << want.owner.size() << " segments wanted, " << got.owner.size() << " got";
    for (std::size_t k = 0; k < want.points.size(); k++) {
        if (std::memcmp(&want.points[k], &got.points[k], sizeof(double)) != 0)
            return ::testing::AssertionFailure()
                   << "segment " << k / 4 << " of line " << want.owner[k / 4] << ", coordinate "
                   << k % 4 << ": " << want.points[k] << " wanted, " << got.points[k] << " got";
    }
    return ::testing::AssertionSuccess();
}

// Every kernel this processor has: each width and arithmetic, with each
// number of lines sharing a vector.
std::vector<TraceOptions> ways()
{
    std::vector<TraceOptions> w;
    for (Lanes lanes : {Lanes::two, Lanes::four, Lanes::eight}) {
        for (Arith arith : {Arith::divider, Arith::root, Arith::rootCharge, Arith::multipliers}) {
            if (!kernelAvailable(lanes, arith))
                continue;
            for (int group = 1; group <= (2 << (int(lanes) - 1)); group *= 2)
                w.push_back({lanes, 1, arith, group});
        }
    }
    return w;
}

std::string name(const TraceOptions &w)
{
    const char *arith[] = {"best", "divider", "root", "root and charge", "multipliers"};
    return "lanes " + std::to_string(2 << (int(w.lanes) - 1)) + ", " + arith[int(w.arith)] +
           ", lines sharing a vector " + std::to_string(w.group);
}

// The shipped tracer, every way it can run here, against the baseline.
void expectSameAsBaseline(const TestScene &scene, const std::string &what)
{
    const TraceScene sc = scene.trace();
    const Record want = baselineBuild(sc);
    for (TraceOptions opt : ways()) {
        const std::string how = what + ", " + name(opt);
        if (opt.group == 1) {
            Record one;
            for (int s = 0; s < sc.n; s++) {
                if (sc.c[s].q != 0) {
                    one.line(s);
                    traceLine(sc, s, one, opt);
                }
            }
            EXPECT_TRUE(sameBits(want, one)) << how << ", traceLine";
        }
        for (int threads : {0, 1, 2, 3}) {
            Record all;
            opt.threads = threads;
            traceLines(sc, all, opt);
            EXPECT_TRUE(sameBits(want, all)) << how << ", threads " << threads;
        }
    }
}

} // namespace

TEST(TraceBits, NamedScenesMatchTheBaselineBitForBit)
{
    for (const auto &[what, scene] : namedTraceScenes())
        expectSameAsBaseline(scene, what);
}

TEST(TraceBits, RandomScenesMatchTheBaselineBitForBit)
{
    std::mt19937 g(randomTraceSeed);
    for (int k = 0; k < 200; k++) {
        expectSameAsBaseline(randomTraceScene(g), "random scene " + std::to_string(k));
        if (HasFailure())
            return;
    }
}

TEST(TraceLines, SinkHearsOnlyFromTheCallingThreadInSlotOrder)
{
    // Lines of very different lengths, so that the threads finish out of
    // order: short lines end at once on a neighbour, long ones run on.
    TestScene sc = scattered(36, 20000, 3);
    for (int i = 1; i <= 36; i += 3)
        sc.add(sc.at(i - 1).x + 150, sc.at(i - 1).y, i % 2 ? 12 : -12);
    Record r;
    traceLines(sc.trace(), r, {Lanes::best, 2});
    ASSERT_FALSE(r.points.empty());
    for (const std::thread::id &id : r.callers)
        EXPECT_EQ(id, std::this_thread::get_id());
    for (std::size_t k = 1; k < r.lines.size(); k++)
        EXPECT_LT(r.lines[k - 1], r.lines[k]);
}

TEST(TraceLines, OnlyNonZeroChargesGetALine)
{
    TestScene sc;
    sc.add(1000, 1000, 0);
    sc.add(3000, 1000, 5);
    sc.add(5000, 1000, 0);
    sc.add(3000, 4000, -5);
    for (int threads : {1, 2}) {
        Record r;
        traceLines(sc.trace(), r, {Lanes::best, threads});
        EXPECT_EQ(r.lines, (std::vector<int>{1, 3})) << threads << " threads";
    }
}

// Builds started on several threads at once share the helper threads one at
// a time; the others bring their own. Each gets its own lines, to the bit.
TEST(TraceLines, BuildsOnSeveralThreadsAtOnceEachGetTheirOwnLines)
{
    const TestScene scenes[] = {scattered(50, 16000, 5), together(20, 8000),
                                scattered(30, 24000, 9), scattered(50, 16000, 12, true)};
    Record got[4];
    std::vector<std::thread> builds;
    for (int i = 0; i < 4; i++)
        builds.emplace_back([&, i] {
            for (int round = 0; round < 3; round++) {
                got[i] = Record{};
                traceLines(scenes[i].trace(), got[i], {Lanes::best, 2});
            }
        });
    for (std::thread &t : builds)
        t.join();
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(sameBits(baselineBuild(scenes[i].trace()), got[i])) << "scene " << i;
}

namespace {

// Leaves the stack below the caller as a short std::string leaves its own
// place: each word points 16 bytes past itself. A walker's place for a line,
// read from there before it is set, looks like a line whose chunk is full.
[[gnu::noinline]] void litterStack()
{
    volatile std::uintptr_t words[16384];
    for (volatile std::uintptr_t &w : words)
        w = reinterpret_cast<std::uintptr_t>(&w) + 16;
}

// The same on every helper thread of the crew: each takes one share, and
// waits until all have taken theirs.
void litterCrew()
{
    walk::LentCrew crew(1);
    const int threads = crew->size() + 1;
    std::atomic<int> arrived{0};
    walk::shareOut(*crew, crew->size(), threads, [&](int) {
        litterStack();
        arrived++;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (arrived.load() < threads && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    });
}

// n charges of alternating sign in rows, apart enough that every line walks a
// while: walkers then run with fewer lines than places.
TestScene row(int n)
{
    TestScene sc;
    sc.lmax = scene::lmaxUnit;
    for (int i = 0; i < n; i++)
        sc.add(1000 + 1100 * (i % 5), 1000 + 1500 * (i / 5), i % 2 ? -7 : 9);
    return sc;
}

} // namespace

// A walker given fewer lines than it has places walks the empty ones along:
// nothing left on the stack may make them grow or draw.
TEST(TraceLines, PlacesWithoutALineIgnoreWhatTheStackHeld)
{
    for (int n = 1; n <= 9; n++) {
        const TestScene sc = row(n);
        const Record want = baselineBuild(sc.trace());
        for (TraceOptions opt : ways()) {
            for (int threads : {1, 2}) {
                opt.threads = threads;
                if (threads > 1)
                    litterCrew();
                litterStack();
                Record got;
                traceLines(sc.trace(), got, opt);
                EXPECT_TRUE(sameBits(want, got))
                    << n << " lines, " << name(opt) << ", threads " << threads;
            }
        }
    }
}
