#include "Form1.h"
#include "tracer/Tracer.h"

namespace {

// Draws the segments on the window, and keeps s and itec naming the line whose
// segments they are, as the build's loop would.
class WindowSink : public SegmentSink {
public:
    WindowSink(Form1 &f, Window &w) : f(f), w(w) {}
    void line(int itec) override { f.s = f.itec = itec; }
    void segment(double x1, double y1, double x2, double y2) override
    {
        w.drawSegment(x1, y1, x2, y2, black);
    }

private:
    Form1 &f;
    Window &w;
};

} // namespace

void Form1::field()
{
    // Nothing changes the strip's height while the program runs, so reading
    // it once per line is the same as reading it at every step.
    const TraceScene sc{xq, yq, q, nqmax, R, dl, lmax, w.qtxtHeight()};
    WindowSink sink(*this, w);
    traceLine(sc, itec, sink);
}

void Form1::goClick()
{
    w.clearSurface();
    for (s = 1; s <= nqmax; s++) {
        w.setShapeFill(s, qcolor(q[s]));
        w.repaintShape(s);
    }
    w.setGoCaption("стоп");
    // field for every s from 1 to nq with q(s) not zero, in that order: the
    // lines are traced on every core at once and drawn here one after another.
    const TraceScene sc{xq, yq, q, nqmax, R, dl, lmax, w.qtxtHeight()};
    WindowSink sink(*this, w);
    traceLines(sc, sink);
    w.setGoCaption("строй");
}

void Form1::clearClick() { w.clearSurface(); }
