#pragma once

#include "tracer/Walker.h"

namespace walk {

// The kernels a build runs with: one for lines in lanes, one for the charges
// of a line in the lanes, and how few lines go over from the first to the
// second once no line waits.
struct Plan {
    const Kernel *lanes;
    const Kernel *charges;
    int tailAt;
};

// Whether ZARION_KERNEL=plain makes every walk the plain one.
bool plainWalkAsked();

// The plan for these options. Where they leave a choice, the kernels that ran
// fastest here: on first use every kernel the processor has walks a small
// scene a few times, lines in lanes and charges in lanes, which takes about a
// millisecond. ZARION_KERNEL=name (8-root, 4-divider, ...) puts a kernel first.
Plan plan(const TraceOptions &opt);

} // namespace walk
