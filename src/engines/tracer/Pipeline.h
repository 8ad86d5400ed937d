#pragma once

#include <vector>

#include "tracer/Crew.h"
#include "tracer/Walker.h"

namespace walk {

// The lines of the charges in `lines`, in that order, walked by the calling
// thread and `helpers` of the crew: by walks[widest] while lines wait, then by the
// narrower walkers as each thread's lines run out. The sink hears from the
// calling thread alone, line after line, as each line and all before it have
// ended.
void walkLines(const TraceScene &sc, const Walk (&walks)[4], int widest,
               const std::vector<int> &lines, Crew &crew, int helpers, SegmentSink &sink);

// One line on the calling thread, its segments handed over as it goes.
void walkOne(const TraceScene &sc, Walk w, int own, SegmentSink &sink);

} // namespace walk
