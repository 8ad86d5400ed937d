#pragma once

#include "tracer/Handout.h"

namespace walk {

// Hands the segments of points to the sink; the next step starts where the
// last one ended.
struct Pen {
    SegmentSink &sink;
    double H;
    double x1, y1;
    void draw(const double *p, int n);
};

// On the calling thread: what the lines whose turn has come have walked, a
// chunk at a time as each fills, so that a long line in turn needs little
// memory however far it goes. The chunks drawn go back to the pool.
class Drawing {
public:
    Drawing(Handout &lines, SegmentSink &sink, double H) : lines(lines), pen{sink, H, 0, 0} {}
    void drawReady();
    // Whether the line in turn has ended, its last chunk not yet drawn.
    bool turnEnded() { return shown < lines.count() && lines.slot(shown).done.load(); }

private:
    // Draws the line in turn's full chunks, and the rest once it has ended:
    // true when it is all drawn.
    bool drawTurn(Slot &s);

    Handout &lines;
    Pen pen;
    int shown = 0;            // lines drawn
    Chunk *undrawn = nullptr; // of the line in turn, once started
};

} // namespace walk
