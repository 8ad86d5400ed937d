#include "history/Restore.h"

#include <cmath>

#include "Form1.h"

namespace {

// A circle for a slot that had none, made the way the add commands make one.
void make(Form1 &f, Window &w, int i)
{
    w.createShape(i);
    w.setShapeWidth(i, float(2 * f.R));
    w.setShapeHeight(i, float(2 * f.R));
    w.setShapeLeft(i, float(f.xq[i] - f.R));
    w.setShapeTop(i, float(f.yq[i] - f.R));
    w.setShapeTag(i, "0");
    // Filled before it is shown, so it never shows the colour of Shape(1).
    w.setShapeFill(i, f.cq[i]);
    w.showShape(i);
    w.repaintShape(i);
}

// An existing circle brought to its slot. Each change the window makes to a
// circle redraws its box and loses the segments there, so a circle that
// already shows its charge is left alone.
void fit(Form1 &f, Window &w, int i)
{
    const float left = float(f.xq[i] - f.R), top = float(f.yq[i] - f.R);
    if (w.shapeLeft(i) != left || w.shapeTop(i) != top) {
        w.setShapeLeft(i, left);
        w.setShapeTop(i, top);
    }
    if (w.shapeFill(i) != f.cq[i])
        w.setShapeFill(i, f.cq[i]);
    // A circle still marked would jump to the pointer at its next move.
    if (w.shapeTag(i) != "0")
        w.setShapeTag(i, "0");
}

} // namespace

Scene take(const Form1 &f)
{
    Scene s;
    for (int i = 1; i <= f.nq; i++)
        s.charges.push_back({f.xq[i], f.yq[i], f.q[i]});
    return s;
}

void restore(Form1 &f, Window &w, const Scene &s)
{
    const int had = f.nq, n = int(s.charges.size());
    for (int k = had; k > n; k--)
        w.destroyShape(k);
    for (int i = 1; i <= n; i++) {
        f.xq[i] = s.charges[i - 1].x;
        f.yq[i] = s.charges[i - 1].y;
        f.q[i] = s.charges[i - 1].q;
        f.cq[i] = qcolor(f.q[i]);
        if (i > had)
            make(f, w, i);
        else
            fit(f, w, i);
    }
    f.nq = n;
    f.nqmax = f.nq;
    f.sel = false;
    f.qsel = 1;
    // A value put back shows at once, as a double-click shows the current
    // charge; VQ's Change keeps q(ich) as it is.
    w.setQtxtText(chargeCaption(f.ich, f.q[f.ich]));
    w.setVQValue(f.q[f.ich]);
}

bool open(Form1 &f, Window &w, const Scene &s)
{
    if (!fits(s))
        return false;
    w.clearSurface();
    f.ich = 1;
    restore(f, w, s);
    if (s.density)
        w.setDensityValue(int16_t(*s.density));
    return true;
}
