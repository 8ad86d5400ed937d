#pragma once

#include <vector>

#include "tracer/Walker.h"

namespace walk {

// The lines of the charges in `lines`, in that order, walked by `walker` on
// `threads` threads (the caller's included) and handed to the sink on the
// calling thread alone, line after line, as each line and all before it have
// ended.
void walkLines(const TraceScene &sc, Walk walker, int tailAt, const std::vector<int> &lines,
               int threads, SegmentSink &sink);

// One line on the calling thread, its segments handed over as it goes.
void walkOne(const TraceScene &sc, Walk walker, int itec, SegmentSink &sink);

} // namespace walk
