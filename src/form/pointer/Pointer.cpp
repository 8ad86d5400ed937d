#include <algorithm>
#include <cstdlib>

#include "pointer/Pointer.h"

#include "Form1.h"

// A point on a circle's edge still hits it.
bool hits(const Form1 &f, int i, double x, double y)
{
    return (f.xq[i] - x) * (f.xq[i] - x) + (f.yq[i] - y) * (f.yq[i] - y) <= f.R * f.R;
}

bool hitsAny(const Form1 &f, double x, double y)
{
    for (int i = 1; i <= f.nqmax; i++) {
        if (hits(f, i, x, y))
            return true;
    }
    return false;
}

void Form1::mouseDown(int, int, float x, float y)
{
    // Kept for every press, hit or not, so that the double-click that follows
    // acts on what lies under it and not on some earlier press point.
    xm = x;
    ym = y;
    for (int i = 1; i <= nqmax; i++) {
        if (hits(*this, i, x, y)) {
            w.setShapeTag(i, "1");
            w.setQtxtText(chargeCaption(i, q[i]));
        }
    }
}

void Form1::mouseMove(int, int, float x, float y)
{
    for (int i = 1; i <= nqmax; i++) {
        if (std::atoi(w.shapeTag(i).c_str()) == 1) {
            // The centre stays where the pointer can reach it again: inside
            // the client area and below the strip of controls.
            x = std::clamp(x, 0.0f, w.clientWidth());
            y = std::clamp(y, w.qtxtHeight(), w.clientHeight());
            w.setShapeLeft(i, float(x - R));
            w.setShapeTop(i, float(y - R));
            xq[i] = x;
            yq[i] = y;
            break;
        }
    }
}

void Form1::mouseUp(int, int, float, float)
{
    // Every mark goes, wherever the button comes up: a circle left marked
    // would follow the pointer with no button held.
    for (int i = 1; i <= nqmax; i++)
        w.setShapeTag(i, "0");
}

void Form1::dblClick()
{
    for (int i = 1; i <= nqmax; i++) {
        if (hits(*this, i, xm, ym)) {
            dblClickOn(i);
            break;
        }
    }
    showCurrent();
}

void Form1::dblClickOn(int i)
{
    if (!sel) {
        ich = int16_t(i);
        w.setShapeFill(i, grey);
        sel = true;
        qsel = i;
    } else {
        w.setShapeFill(qsel, qcolor(q[ich]));
        ich = int16_t(i);
        sel = false;
    }
}

void Form1::showCurrent()
{
    w.setQtxtText(chargeCaption(ich, q[ich]));
    w.setVQValue(q[ich]); // runs vqChange nested when the bar moves
}
