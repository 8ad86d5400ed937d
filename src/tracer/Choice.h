#pragma once

#include "tracer/Walker.h"

namespace walk {

// What a build runs with: a walker while lines wait, another for the last
// few lines of each thread, and how few.
struct Plan {
    const Kernel *kernel, *tailKernel;
    int lines, tailLines; // lines sharing a vector: 1, 2, 4 or 8
    int tailAt;
    Walk many() const { return kernel->walk[__builtin_ctz(lines)]; }
    Walk few() const { return tailKernel->walk[__builtin_ctz(tailLines)]; }
};

// Whether ZARION_KERNEL=plain makes every walk the plain one.
bool plainWalkAsked();

// The plan for these options. Where they leave a choice, what ran fastest
// here: on first use every kernel the processor has walks a small scene with
// a line in every lane, then the fastest walks it with fewer lines sharing a
// vector, and walks two lines alone as the last lines of a build walk; about
// a millisecond. ZARION_KERNEL=name (8-root, 4-divider, ...) puts a kernel
// first.
Plan plan(const TraceOptions &opt);

} // namespace walk
