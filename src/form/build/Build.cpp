#include "build/Build.h"

#include "Form1.h"
#include "history/Restore.h"

// The tracers count charges from 0, the table's slots from 1.
void WindowSink::line(int k) { f.s = f.itec = k + 1; }

void WindowSink::segment(double x1, double y1, double x2, double y2)
{
    w.drawSegment(x1, y1, x2, y2, colour);
}

// The window takes the path whole: a build draws a million and a half
// segments, and a call for each is time.
void WindowSink::path(double x, double y, const double *p, int n, double H)
{
    w.drawPath(x, y, p, n, H, colour);
}

void beginBuild(Form1 &f, Window &w)
{
    w.clearSurface();
    for (f.s = 1; f.s <= f.nqmax; f.s++) {
        w.setShapeFill(f.s, qcolor(f.q[f.s]));
        w.repaintShape(f.s);
    }
    w.setGoCaption(goBuilding());
}

TableScene::TableScene(const Form1 &f, Window &w)
    : charges(take(f)), view{charges.charges.data(), int(charges.charges.size()), f.R, f.dl, f.lmax,
                             w.qtxtHeight()}
{
}

void Form1::field()
{
    WindowSink sink(*this, w, black);
    traceLine(TableScene(*this, w), itec - 1, sink);
}

void Form1::goClick()
{
    beginBuild(*this, w);
    // field for every s from 1 to nq with q(s) not zero, in that order: the
    // lines are traced on every core at once and drawn here one after another.
    WindowSink sink(*this, w, black);
    traceLines(TableScene(*this, w), sink);
    w.setGoCaption(goAtRest());
}

void Form1::clearClick() { w.clearSurface(); }
