#include "tracer/Crew.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <memory>
#include <system_error>

#include "tracer/Walker.h"

namespace walk {

Crew::~Crew()
{
    {
        std::lock_guard<std::mutex> lk(m);
        over = true;
    }
    cv.notify_all();
    for (std::thread &t : threads)
        t.join();
}

namespace {

// Where a new thread is sent to run first. On Linux the process's processors
// are known and a thread can be placed; a page's threads are the browser's
// workers, which it places itself.
struct Placing {
#ifdef __EMSCRIPTEN__
    void send(std::thread &) const {}
    void widen() const {}
#else
    cpu_set_t all;
    bool known;
    Placing() { known = sched_getaffinity(0, sizeof all, &all) == 0; }
    // To any processor but the calling thread's.
    void send(std::thread &t) const
    {
        cpu_set_t other = all;
        const int here = sched_getcpu();
        if (known && here >= 0 && here < CPU_SETSIZE) {
            CPU_CLR(here, &other);
            if (CPU_COUNT(&other) > 0)
                pthread_setaffinity_np(t.native_handle(), sizeof other, &other);
        }
    }
    // The calling thread, once sent, to every processor again.
    void widen() const
    {
        if (known)
            pthread_setaffinity_np(pthread_self(), sizeof all, &all);
    }
#endif
};

} // namespace

void Crew::hire(int helpers, void (*first)())
{
#if ZARION_THREADS
    if (size() >= helpers)
        return;
    const Placing placing;
    while (size() < helpers) {
        // A new thread waits on the processor of the thread that started it,
        // busy with the build, until the system moves it: milliseconds. Sent
        // to another processor it runs as soon as that one wakes; once sent,
        // and not before, it may go anywhere again. Were it to widen its
        // processors before it is sent, it would stay on that one for good,
        // and wait whenever the calling thread came to it.
        const auto sent = std::make_shared<std::atomic<bool>>(false);
        try {
            const int index = size();
            threads.emplace_back([this, index, placing, sent, first] {
                while (!sent->load())
                    std::this_thread::yield();
                placing.widen();
                if (first)
                    first();
                loop(index);
            });
            first = nullptr;
        } catch (const std::system_error &) {
            return; // the calling thread can walk every line by itself
        }
        placing.send(threads.back());
        sent->store(true);
    }
#else
    (void)helpers;
    (void)first;
#endif
}

void Crew::loop(int index)
{
    prepareChunks();
    unsigned seen = 0;
    for (;;) {
        if (!spin([&] { return round.load() != seen || over.load(); })) {
            std::unique_lock<std::mutex> lk(m);
            cv.wait(lk, [&] { return round.load() != seen || over; });
        }
        Job *j;
        bool mine;
        {
            std::lock_guard<std::mutex> lk(m);
            if (round.load() == seen && over)
                return;
            seen = round.load();
            j = job;
            mine = index < active;
        }
        if (mine) {
            j->work();
            if (pending.fetch_sub(1) == 1) {
                std::lock_guard<std::mutex> lk(m);
                cv.notify_all();
            }
        }
    }
}

void Crew::run(Job &helpers, Job &mine, int count)
{
    count = std::min(count, size());
    {
        std::lock_guard<std::mutex> lk(m);
        job = &helpers;
        active = count;
        pending = count;
        round++;
    }
    cv.notify_all();
    mine.work();
    if (!spin([&] { return pending.load() == 0; })) {
        std::unique_lock<std::mutex> lk(m);
        cv.wait(lk, [&] { return pending.load() == 0; });
    }
}

namespace {

Crew &shared()
{
    // Never destroyed: a process ends without waiting for a helper that has
    // not yet woken up, and no helper outlives the crew it waits on.
    static Crew *crew = new Crew;
    return *crew;
}

std::mutex &sharedLock()
{
    static std::mutex m;
    return m;
}

} // namespace

LentCrew::LentCrew(int helpers)
    : lent(sharedLock(), std::try_to_lock), crew(lent.owns_lock() ? shared() : stopgap.emplace())
{
    crew.hire(helpers);
}

void hireAhead(int helpers, void (*first)())
{
    std::unique_lock<std::mutex> lent(sharedLock(), std::try_to_lock);
    if (lent.owns_lock())
        shared().hire(helpers, first);
}

int processors()
{
#if !ZARION_THREADS
    static const int n = 1;
#else
    static const int n = std::max(int(std::thread::hardware_concurrency()), 1);
#endif
    return n;
}

void shareOut(Crew &crew, int helpers, int n, const std::function<void(int)> &each)
{
    struct Share final : Job {
        const std::function<void(int)> &each;
        const int n;
        std::atomic<int> next{0};
        Share(const std::function<void(int)> &each, int n) : each(each), n(n) {}
        void work() override
        {
            for (int i; (i = next.fetch_add(1)) < n;)
                each(i);
        }
    } share(each, n);
    crew.run(share, share, helpers);
}

} // namespace walk
