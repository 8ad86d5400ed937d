#pragma once

#include <vector>

#include "tracer/Walker.h"

namespace walk {

// The lines of the charges in `lines`, in that order, walked on `threads`
// threads (the caller's included): lines in lanes while there are many (unless
// `lanes` is null), then their charges in the lanes. The sink hears from the
// calling thread alone, line after line, as each line and all before it have
// ended.
void walkLines(const TraceScene &sc, LinesWalk lanes, ChargesWalk charges, int tailAt,
               const std::vector<int> &lines, int threads, SegmentSink &sink);

// One line on the calling thread, its segments handed over as it goes.
void walkOne(const TraceScene &sc, ChargesWalk charges, int itec, SegmentSink &sink);

} // namespace walk
