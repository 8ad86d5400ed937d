/*
 * Deals out lines by an atomic counter, publishing each start through head and each end through
 * done and the bell.
 */
#include "tracer/Handout.h"

#include "tracer/Chunks.h"

namespace walk {

Handout::Handout(const TraceScene &sc, const std::vector<int> &lines, Bell &bell)
    : sc(sc), n(int(lines.size())), slots(new Slot[lines.size()]), bell(bell)
{
    for (int i = 0; i < n; i++)
        slots[i].own = lines[i];
}

bool Handout::next(Line &ln)
{
    const int i = started.fetch_add(1);
    if (i >= n)
        return false;
    Slot &s = slots[i];
    start(sc, s.own, ln);
    s.x0 = ln.x1;
    s.y0 = ln.y1;
    ln.slot = i;
    startPoints(s.points, ln);
    // Stored last, so that whoever acquires head also sees x0 and y0.
    s.head.store(s.points.first, std::memory_order_release);
    return true;
}

void Handout::finish(Line &ln)
{
    endPoints(ln);
    {
        // Changed under the lock, so that a thread about to sleep cannot miss it.
        std::lock_guard<std::mutex> lk(bell.m);
        slots[ln.slot].done.store(true);
        ended++;
    }
    bell.cv.notify_all();
}

} // namespace walk
