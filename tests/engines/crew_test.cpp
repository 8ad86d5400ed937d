#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <memory>
#include <mutex>
#include <vector>

#include "tracer/Crew.h"

namespace {

// Each helper notes the processors it may run on.
struct NoteProcessors final : walk::Job {
    std::mutex m;
    std::vector<cpu_set_t> seen;
    void work() override
    {
        cpu_set_t s;
        ASSERT_EQ(sched_getaffinity(0, sizeof s, &s), 0);
        std::lock_guard<std::mutex> lk(m);
        seen.push_back(s);
    }
};

struct Nothing final : walk::Job {
    void work() override {}
};

} // namespace

// A new helper is first sent away from the thread that hires it, then let go
// anywhere again. Let go before it is sent, it would stay pinned to one
// processor and wait whenever the hiring thread came to that one. The order
// of the two is a race, so many crews are hired.
TEST(Crew, HelpersMayRunOnEveryProcessorOfTheProcess)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    for (int i = 0; i < 1000; i++) {
        walk::Crew crew;
        crew.hire(1);
        if (crew.size() == 0)
            GTEST_SKIP() << "no thread to hire";
        NoteProcessors note;
        Nothing mine;
        crew.run(note, mine, 1);
        ASSERT_EQ(note.seen.size(), 1u);
        EXPECT_TRUE(CPU_EQUAL(&note.seen[0], &all))
            << "crew " << i << ": helper may run on " << CPU_COUNT(&note.seen[0]) << " of "
            << CPU_COUNT(&all) << " processors";
    }
}
