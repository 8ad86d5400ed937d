#pragma once

#include "tracer/Walker.h"

namespace walk {

// The kernel for these options, or nullptr where ZARION_KERNEL=plain asks for
// the plain walk. Options that leave a choice get the one that ran fastest
// here: on first use every kernel the processor has walks a small scene a few
// times, which takes about a millisecond. ZARION_KERNEL=name (8-mixed,
// 4-divider, ...) puts a kernel first instead.
const Kernel *pick(const TraceOptions &opt);

// With the kernel that pick gave: once no line waits for a lane, this many
// lines or fewer go on faster with their charges in the lanes (measured with
// the kernel's two walkers).
int tailAt(const Kernel &k);

} // namespace walk
