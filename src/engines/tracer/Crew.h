#pragma once

#include <immintrin.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace walk {

// Waits awake until ready() holds (true), for 5 ms at most (false): waking
// from sleep takes tens of microseconds on a virtual machine, and the waits of
// a build, or between builds that follow each other, mostly come within this.
template <class Ready> bool spin(Ready ready)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    for (unsigned k = 1; !ready(); k++) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        _mm_pause();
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
// first prepares memory for the build's points, while the calling thread sets
// the build up (on first use, measures the kernels). Between jobs the helpers
// wait spinning for a while, then asleep.
class Crew {
public:
    Crew() = default;
    ~Crew();
    Crew(const Crew &) = delete;
    Crew &operator=(const Crew &) = delete;
    // Starts threads until there are at least `helpers`; fewer where the
    // system has no more to give.
    void hire(int helpers);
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

// The process's crew, and the lock a build holds while it uses it: a build
// that finds it held (another thread's build) starts a crew of its own.
Crew &sharedCrew();
std::mutex &sharedCrewLock();

} // namespace walk
