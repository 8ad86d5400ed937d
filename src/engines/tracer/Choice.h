#pragma once

#include "tracer/Walker.h"

#include <string>

namespace walk {

// What a build runs with: for 1, 2, 4 and 8 lines sharing a vector (up to
// the lanes of the width), the walker of the fastest kernel; a build starts
// with the widest and narrows as lines run out.
struct Plan {
    Walk walks[4];
    const Kernel *kernels[4];
    int widest; // index into walks
};

// Whether ZARION_KERNEL=plain makes every walk the plain one.
bool plainWalkAsked();

// The plan for these options. Where they leave a choice, what ran fastest on
// this machine: kept in the user's cache (KernelCache.h) by the first process
// that measured it, else measured now and kept. To measure, every kernel the
// processor has walks the lines of a small scene with a line in every lane,
// which decides the width; then every kernel of that width walks as many
// lines as share a vector, for each number of them, the fewer lines long
// enough that the time of a step tells; each timing is the least of five, so
// that a passing load does not decide; a few milliseconds in all.
// ZARION_KERNEL=name (8-root, 4-divider, ...) takes that kernel instead, and
// neither reads nor writes the cache.
Plan plan(const TraceOptions &opt);

// The kernels of a plan, the widest first: "8-root x8, 8-root x4, ...".
std::string describe(const Plan &p);

// Measures the kernels again, whatever the cache holds, and keeps the choice
// there for the processes that follow.
KernelsMeasured measureAgain();

} // namespace walk
