#pragma once

#include <vector>

#include "tracer/Walker.h"

namespace walk {

// The lines of the charges in `lines`, in that order, walked on `threads`
// threads (the caller's included): by `many` while lines wait, then, for the
// last few (at most tailAt) of each thread, by `few`. The sink hears from the
// calling thread alone, line after line, as each line and all before it have
// ended.
void walkLines(const TraceScene &sc, Walk many, Walk few, int tailAt, const std::vector<int> &lines,
               int threads, SegmentSink &sink);

// One line on the calling thread, its segments handed over as it goes.
void walkOne(const TraceScene &sc, Walk w, int itec, SegmentSink &sink);

} // namespace walk
