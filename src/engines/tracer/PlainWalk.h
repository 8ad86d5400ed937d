#pragma once

#include "tracer/Tracer.h"

// The steps of a line written out one for one, scalar and in order: what the
// shipped tracer is measured against and must agree with to the last bit.
void plainTraceLine(const TraceScene &sc, int k, SegmentSink &sink);
