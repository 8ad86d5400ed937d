/*
 * Moves lines between walkers two ways: give and take go through a shared list, handOver and claim
 * through another walker's seat. Both change under the bell's lock, with atomics for a look
 * without it.
 */
#include "tracer/Handover.h"

namespace walk {

// Far enough that the lines do not change places at every look, which costs
// the two walkers a restart each.
Handover::Handover(int seats, double dl, Bell &bell)
    : seats(new Seat[seats]), nseats(seats), beyond(512 * dl), bell(bell)
{
}

void Handover::give(const Line &ln)
{
    {
        std::lock_guard<std::mutex> lk(bell.m);
        given.push_back(ln);
        handed++;
    }
    bell.cv.notify_all();
}

bool Handover::take(Line &ln)
{
    if (handed.load() == 0)
        return false;
    std::lock_guard<std::mutex> lk(bell.m);
    if (given.empty())
        return false;
    ln = given.back();
    given.pop_back();
    handed--;
    return true;
}

void Handover::claim(Seat &to, Line *lines, int &k)
{
    std::lock_guard<std::mutex> lk(bell.m);
    // Closed first, under the lock handOver also takes, so no offer can arrive after this one is
    // collected.
    to.alone.store(-1);
    if (to.offered.load()) {
        lines[k++] = to.offer;
        to.offered.store(false);
    }
}

bool Handover::handOver(Seat &from, const Line &ln, double behind)
{
    // With dl 0.01 and behind 10, far is 15.12.
    const double far = behind + beyond;
    for (int i = 0; i < nseats; i++) {
        Seat &to = seats[i];
        if (&to == &from || !(to.alone.load(std::memory_order_relaxed) > far))
            continue;
        std::lock_guard<std::mutex> lk(bell.m);
        // Checked again under the lock: the seat may have been claimed or filled since.
        if (!(to.alone.load() > far) || to.offered.load())
            continue;
        to.offer = ln;
        to.offered.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

} // namespace walk
