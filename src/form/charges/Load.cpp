/*
 * Sets the starting state: one charge in slot 1, placed by the window's outer size, and its
 * circle.
 */
#include "Form1.h"

void Form1::load()
{
    // Set before VQ is, because vqChange writes to q[ich] and cq[ich].
    ich = 1;
    sel = false;
    nq = 1;
    nqmax = 1;
    wf = w.outerWidth();
    hf = w.outerHeight();
    dl = scene::dl;
    lmax = scene::lmaxUnit;
    nqmax = nq;
    w.seedRandomFromClock();
    R = scene::R;
    w.setShapeWidth(1, float(2 * R));
    w.setShapeHeight(1, float(2 * R));
    xq[1] = wf / 2;
    yq[1] = hf / 2;
    w.setShapeLeft(1, float(xq[1] - R));
    w.setShapeTop(1, float(yq[1] - R));
    w.bringShapeToFront(1);
    q[1] = scene::addedValue;
    w.setVQValue(q[1]); // runs vqChange nested when the bar moves
    // Not left to vqChange, which need not run.
    cq[nqmax] = qcolor(q[nqmax]);
    w.setShapeFill(nqmax, cq[nqmax]);
    w.setQtxtText("q(1)=" + numText(q[1]));
}
