#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Scene.h"
#include "tracer/Tracer.h"

// What the vector walkers share with the pipeline that feeds them lines and
// draws what they leave behind. No intrinsics here: the walkers themselves are
// compiled once for each width's instructions (Kernels.inc).

namespace walk {

// The scene's charges with q as a double; the walkers
// lay it out further for their vectors (GroupLanes.inc).
struct Charges {
    static constexpr int most = 64; // more go to the plain walk
    double x[most];
    double y[most];
    double q[most];
    int n;
    // Every coordinate finite and ordinary(): the field's operands then stay
    // where the exact arithmetic takes them (Terms.inc).
    bool ordinary;
};
static_assert(scene::maxCharges <= Charges::most);

// Zero, or at least 2^-100 across: what the exact arithmetic's fast path
// wants of a coordinate.
constexpr double leastOrdinary = 0x1p-100;
inline bool ordinary(double v) { return v == 0 || std::fabs(v) >= leastOrdinary; }

void layOut(const TraceScene &sc, Charges &c);

// The fixed quantities of one walk.
struct Rules {
    double dl;
    double stop; // (R + dl)^2: a point this near another charge ends the line
    double lmax;
    double H;
};
Rules rules(const TraceScene &sc);

// The points a line has passed through after its start, in chunks of 16 KiB
// taken from a pool that lives as long as the process: a build touches fresh
// memory only when it holds more points at once than any build before it.
struct Chunk {
    static constexpr int points = 1020;
    Chunk *next;
    int count; // points filled, once the chunk is full or its line has ended
    alignas(64) double p[2 * points];
};
static_assert(sizeof(Chunk) == 16384);

struct Points {
    Chunk *first = nullptr;
    Chunk *last = nullptr;
};

// One line between two steps of its walk.
struct Line {
    int own; // the charge whose line it is, counted from 0
    int slot; // its place in the build's order
    double x1, y1, l;
    Points *out;
    double *w, *end; // where its next point goes, and the end of that chunk
};

// The line of charge k at its start, as the plain walk sets it up.
void start(const TraceScene &sc, int k, Line &ln);

// Chunks for the points of lines, from the pool; the pool is shared by all
// threads and keeps what it is given back.
Chunk *takeChunk();
void giveBack(Chunk *first);
// Once a process: maps the pool's first huge block and faults it in, so that
// a thread with nothing else to do yet pays for it rather than the build.
void prepareChunks();

// What a walker asks of whoever runs it. What every feed may leave as it is
// is done in Walker.cpp: a body here would be compiled into the walkers of
// every width too, and the linker could keep a copy built for AVX-512.
class Feed {
public:
    // The next line to walk, with room for a point: one another walker has
    // handed over, else one nobody has started. False when there is none.
    virtual bool take(Line &ln) = 0;
    // The line has ended.
    virtual void finish(Line &ln) = 0;
    // Room for more points: the line's chunk is full.
    virtual void grow(Line &ln) = 0;
    // Called between steps now and then: the calling thread draws what it can.
    virtual void poll();
    // Whether a walker has run out of lines while others still walk some; a
    // walker with lines to spare then gives one over, between two steps.
    virtual bool wanted();
    virtual void give(const Line &ln);
    // A line alone on a thread steps sooner than each of two that share one,
    // but the two together make more steps: with three lines left on two
    // threads, the lines take turns at going alone, so that none falls
    // behind and holds up the end of the build.
    // A walker with one line, now and then, once the feed has no more: how
    // far its line has gone. True when another walker has handed it a line
    // to walk along with its own.
    virtual bool alone(double l);
    // A walker with two lines, now and then: true when `ahead`, the one of
    // them that has gone further, was handed to a walker whose one line has
    // gone further than `behind`, the other one; this walker goes on with
    // that one alone.
    virtual bool handOver(const Line &ahead, double behind);

protected:
    ~Feed() = default;
};

// Walks the k lines given, then lines from the feed, until the feed has none
// and no more than half as many lines as share a vector are left (until all
// have ended, with one line a vector); those are left in `lines` (room for
// eight) for a narrower walker, their count returned. A walker of one line
// also stops, its line left in `lines`, when another walker hands it a line.
using Walk = int (*)(const Charges &, const Rules &, Feed &, Line *lines, int k);

// With 1, 2, 4 or 8 lines at once; null past the lanes. With as many as
// there are lanes, every lane walks its own line; with one, or two where the
// lanes are more, each line has the lanes to itself for its charges
// (InTurn.inc); in between, lines share the lanes.
using Walkers = std::array<Walk, 4>;

// One width and arithmetic, with its walkers.
struct Kernel {
    const char *name; // as ZARION_KERNEL names it
    Lanes lanes;
    Arith arith;
    Walkers walk;
};

// Those of them this processor has.
const std::vector<const Kernel *> &availableKernels();

} // namespace walk
