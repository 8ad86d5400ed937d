#include "Form1.h"
#include "tracer/Tracer.h"

namespace {
class WindowSink : public SegmentSink {
public:
    explicit WindowSink(Window &w) : w(w) {}
    void segment(double x1, double y1, double x2, double y2) override
    {
        w.drawSegment(x1, y1, x2, y2, black);
    }

private:
    Window &w;
};
} // namespace

void Form1::field()
{
    // Nothing changes the strip's height while the program runs, so reading
    // it once per line is the same as reading it at every step.
    const TraceScene sc{xq, yq, q, nqmax, R, dl, lmax, w.qtxtHeight()};
    WindowSink sink(w);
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
    for (s = 1; s <= nqmax; s++) {
        if (q[s] != 0) {
            itec = s;
            field();
        }
    }
    w.setGoCaption("строй");
}

void Form1::clearClick() { w.clearSurface(); }
