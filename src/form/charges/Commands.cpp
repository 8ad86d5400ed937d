#include "Form1.h"

namespace {

// Places a new charge of value v in slot nq + 1 and shows its circle. The
// centre keeps off the client area's edges by R on the left and top (below the
// strip of controls) and by span - R on the right and bottom. The client area,
// not the window's outer extent, bounds it: a circle placed under the frame
// could never be pressed, selected or deleted.
void addCharge(Form1 &f, Window &w, int v, double span)
{
    f.nq = f.nq + 1;
    f.nqmax = f.nq;
    const int n = f.nq;
    w.createShape(n);
    w.setShapeWidth(n, float(2 * f.R));
    w.setShapeHeight(n, float(2 * f.R));
    const float r1 = w.nextRandom();
    f.xq[n] = f.R + (w.clientWidth() - span) * r1;
    const double H = w.qtxtHeight();
    const float r2 = w.nextRandom();
    f.yq[n] = H + f.R + (w.clientHeight() - span - H) * r2;
    w.setShapeLeft(n, float(f.xq[n] - f.R));
    w.setShapeTop(n, float(f.yq[n] - f.R));
    w.setShapeTag(n, "0");
    w.showShape(n);
    w.repaintShape(n);
    f.q[n] = int16_t(v);
    f.cq[n] = qcolor(f.q[n]);
    w.setShapeFill(n, f.cq[n]);
}

} // namespace

void Form1::addqClick()
{
    // The lines go even when the table is full and nothing is added.
    w.clearSurface();
    if (nq == maxCharges) {
        w.beep();
        return;
    }
    addCharge(*this, w, scene::addedValue, 4 * R);
}

void Form1::addqmClick()
{
    if (nq == maxCharges) {
        w.beep();
        return;
    }
    addCharge(*this, w, -scene::addedValue, 2 * R);
    w.bringShapeToFront(nq);
    w.repaintShape(nq);
}

void Form1::delqClick()
{
    if (!sel) {
        w.beep();
    } else if (nq == 1) {
        // The only charge stays, still showing the grey of its selection.
        sel = false;
        w.beep();
    } else if (qsel == nq) {
        w.destroyShape(nq);
        nq = nq - 1;
        nqmax = nq;
    } else {
        // Only position and fill pass down a slot: each circle keeps its own
        // drag mark, size and stacking place.
        for (s = qsel + 1; s <= nq; s++) {
            xq[s - 1] = xq[s];
            yq[s - 1] = yq[s];
            q[s - 1] = q[s];
            cq[s - 1] = cq[s];
            w.setShapeTop(s - 1, w.shapeTop(s));
            w.setShapeLeft(s - 1, w.shapeLeft(s));
            w.setShapeFill(s - 1, w.shapeFill(s));
            w.repaintShape(s - 1);
        }
        w.destroyShape(nq);
        nq = nq - 1;
        nqmax = nq;
    }
    sel = false;
    qsel = 1;
}

void Form1::vqChange()
{
    const int16_t v = w.barValue(Window::Bar::VQ);
    q[ich] = v;
    cq[ich] = qcolor(q[ich]);
    w.setQtxtText(chargeCaption(ich, q[ich]));
}

void Form1::densityChange() { lmax = int32_t(w.barValue(Window::Bar::density)) * scene::lmaxUnit; }
