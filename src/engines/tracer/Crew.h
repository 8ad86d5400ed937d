#pragma once

#include "Cpu.h"
#if ZARION_X86
#include <immintrin.h>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// A page served without shared memory has no thread but its own.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ZARION_THREADS 0
#else
#define ZARION_THREADS 1
#endif

namespace walk {

// How long a thread waits awake before it sleeps. Waking from sleep takes
// tens of microseconds on a virtual machine, and the waits of a build, or
// between builds that follow each other, mostly come within 5 ms. In a
// browser the helpers share the processors with the page and with the
// browser's drawing of it: waiting awake as long there kept the followed
// picture off the screen for a frame or two now and then, and the longest
// build is as fast with 0.3 ms (bench/web/follow.mjs).
#ifdef __EMSCRIPTEN__
constexpr std::chrono::microseconds awake{300};
#else
constexpr std::chrono::microseconds awake{5000};
#endif

// Waits awake until ready() holds (true), for the while above at most
// (false).
template <class Ready> bool spin(Ready ready)
{
    const auto until = std::chrono::steady_clock::now() + awake;
    for (unsigned k = 1; !ready(); k++) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
#if ZARION_X86
        _mm_pause();
#endif
        // Now and then the processor goes to whatever else waits for it: the
        // thread waited for may be the one waiting.
        if (k % 64 == 0)
            std::this_thread::yield();
    }
    return true;
}

// Work for helper threads: each calls work() once.
class Job {
public:
    virtual void work() = 0;

protected:
    ~Job() = default;
};

// Helper threads that stay between builds: on a virtual machine a new thread
// can take milliseconds to first run, longer than a whole build. A new thread
// first prepares memory for the build's points (the first of those a process
// hires ahead learns the kernel choice before that: hireAhead), while the
// calling thread sets the build up. Between jobs the helpers
// wait spinning for a while, then asleep.
class Crew {
public:
    Crew() = default;
    ~Crew();
    Crew(const Crew &) = delete;
    Crew &operator=(const Crew &) = delete;
    // Starts threads until there are at least `helpers`; fewer where the
    // system has no more to give. The first thread started, if any, calls
    // first() before anything else.
    void hire(int helpers, void (*first)() = nullptr);
    int size() const { return int(threads.size()); }
    // Hands the job to `helpers` of the threads (at most size()), does mine
    // meanwhile, and returns once all are done with it.
    void run(Job &job, Job &mine, int helpers);

private:
    void loop(int index);
    std::vector<std::thread> threads;
    std::mutex m;
    std::condition_variable cv;
    Job *job = nullptr;
    int active = 0;                 // helpers taking part in the current job
    std::atomic<unsigned> round{0}; // counts the jobs handed out
    std::atomic<int> pending{0};    // helpers not yet done with the job
    std::atomic<bool> over{false};
};

// The one crew of the process, which the tracer's builds and the pictures
// use in turn, each for as long as it holds a LentCrew. A build that finds it
// lent to another thread's build hires a crew of its own for the while.
class LentCrew {
public:
    // The crew, with at least `helpers` threads where the system gives them.
    explicit LentCrew(int helpers);
    Crew &operator*() { return crew; }
    Crew *operator->() { return &crew; }

private:
    std::unique_lock<std::mutex> lent;
    std::optional<Crew> stopgap; // hired when the shared crew is lent out
    Crew &crew;
};

// Starts the process's crew ahead of the first build that wants it, unless
// it is lent out; the first thread started calls first() (Crew::hire).
void hireAhead(int helpers, void (*first)() = nullptr);

// The processors the process may count on: asked once, since the count is
// read from a file each time, some microseconds.
int processors();

// Runs each(i) for i in 0..n-1 on the calling thread and up to `helpers` of
// the crew, each thread taking the next i nobody has taken.
void shareOut(Crew &crew, int helpers, int n, const std::function<void(int)> &each);

} // namespace walk
