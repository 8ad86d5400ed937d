#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "tracer/Walker.h"

namespace walk {

// Work for helper threads: each calls work() once.
class Job {
public:
    virtual void work() = 0;

protected:
    ~Job() = default;
};

// Helper threads, started before the build that needs them is set up: on a
// virtual machine a thread can take milliseconds to first run, and meanwhile
// the calling thread sets up the build (on first use, measures the kernels).
// Until their job comes they wait spinning for a while, then asleep.
class Crew {
public:
    explicit Crew(int helpers);
    ~Crew();
    int size() const { return int(threads.size()); }
    // Hands every helper the job; returns once all are done with it.
    void run(Job &job, Job &mine);

private:
    void wait();
    std::vector<std::thread> threads;
    std::atomic<Job *> job{nullptr};
    std::atomic<bool> over{false};
    std::mutex m;
    std::condition_variable cv;
};

// The lines of the charges in `lines`, in that order, walked by the calling
// thread and the crew: by walks[widest] while lines wait, then by the
// narrower walkers as each thread's lines run out. The sink hears from the
// calling thread alone, line after line, as each line and all before it have
// ended.
void walkLines(const TraceScene &sc, const Walk (&walks)[4], int widest,
               const std::vector<int> &lines, Crew &crew, SegmentSink &sink);

// One line on the calling thread, its segments handed over as it goes.
void walkOne(const TraceScene &sc, Walk w, int itec, SegmentSink &sink);

} // namespace walk
