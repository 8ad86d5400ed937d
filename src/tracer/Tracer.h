#pragma once

#include <cstdint>

// What a line is traced through: the charge table's slots 1..nq (index 0 is
// unused) and the fixed quantities of the walk.
struct TraceScene {
    const double *xq;
    const double *yq;
    const int16_t *q;
    int nq;
    double R;
    double dl;
    int32_t lmax;
    double H; // height of the strip of controls: no segment ends inside it
};

// Receives the drawn segments of a line, in drawing order.
class SegmentSink {
public:
    virtual ~SegmentSink() = default;
    virtual void segment(double x1, double y1, double x2, double y2) = 0;
};

// Walks the equipotential line of charge itec and hands every drawn segment
// to the sink. Touches nothing but the sink.
void traceLine(const TraceScene &sc, int itec, SegmentSink &sink);
