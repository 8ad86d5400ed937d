#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "tracer/Handout.h"

namespace walk {

// A walker's place in the build: where, walking one line, it shows how far
// that line has gone, and where another walker leaves it a line to take along.
struct alignas(64) Seat {
    std::atomic<double> alone{-1}; // negative unless it walks one line alone
    std::atomic<bool> offered{false};
    Line offer;
};

// Lines handed between the walkers of a build: from one with lines to spare
// to one that has run out, and from one with two lines to one walking a line
// alone (Feed::handOver).
class Handover {
public:
    Handover(int seats, double dl, Bell &bell);
    Seat &seat(int i) { return seats[i]; }

    // Whether a walker waits for a line that none has given yet.
    bool wanted() const { return idle.load() > handed.load(); }
    void give(const Line &ln);
    // A line given, if there is one.
    bool take(Line &ln);
    // A line waits to be taken: without the lock, a hint; under the bell's
    // lock, the truth.
    bool waiting() const { return handed.load() > 0; }
    bool waitingLocked() const { return !given.empty(); }
    // A walker starts or stops waiting for a line.
    void idling(int d) { idle += d; }

    // The walkers on this seat have stopped: a line handed to it joins the k
    // lines in `lines`, and none is handed to it until its walker of one
    // line shows how far it has gone again.
    void claim(Seat &to, Line *lines, int &k);
    // Hands ln to a walker whose one line has gone well further than
    // `behind`.
    bool handOver(Seat &from, const Line &ln, double behind);

private:
    std::unique_ptr<Seat[]> seats;
    const int nseats;
    const double beyond; // how much further
    Bell &bell;
    std::vector<Line> given;
    std::atomic<int> handed{0}; // given.size(), read without the lock
    std::atomic<int> idle{0};   // walkers waiting for a line
};

} // namespace walk
