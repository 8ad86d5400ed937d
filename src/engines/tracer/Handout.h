#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "tracer/Walker.h"

namespace walk {

// Where the threads of a build wait for each other: for a line handed over,
// for a line that has ended. One lock for both, so that a waiting thread
// misses neither.
struct Bell {
    std::mutex m;
    std::condition_variable cv;
};

// A line's place in the build: its points, kept until drawn.
struct Slot {
    Points points;
    std::atomic<Chunk *> head{nullptr}; // its first chunk, once the line has started
    int own;
    double x0, y0; // where it started
    std::atomic<bool> done{false};
};

// The build's lines in its order: hands out the next one nobody has started,
// and notes those that have ended.
class Handout {
public:
    Handout(const TraceScene &sc, const std::vector<int> &lines, Bell &bell);
    // Starts the next line, with room for its first points; false when every
    // line has been handed out.
    bool next(Line &ln);
    // From the walker: the line has ended.
    void finish(Line &ln);
    int count() const { return n; }
    bool allEnded() const { return ended.load() == n; }
    Slot &slot(int i) { return slots[i]; }

private:
    const TraceScene &sc;
    const int n;
    std::unique_ptr<Slot[]> slots;
    Bell &bell;
    std::atomic<int> started{0}; // lines handed out
    std::atomic<int> ended{0};   // lines that have ended, counted under the bell's lock
};

} // namespace walk
