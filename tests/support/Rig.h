#pragma once

#include <initializer_list>

#include "FakeWindow.h"
#include "Form1.h"

// A Form1 on a recording window, wired as the real window wires VQ.
struct Rig {
    FakeWindow w;
    Form1 f{w};
    Rig()
    {
        w.onVQChange = [this] { f.vqChange(); };
        w.onDensityChange = [this] { f.densityChange(); };
    }
};

// A loaded Form1 whose table holds exactly the given charges, each circle
// centred on its charge and showing its sign colour.
inline void place(Rig &r, std::initializer_list<Charge> charges)
{
    r.f.load();
    int i = 0;
    for (const Charge &c : charges) {
        i++;
        if (i > 1)
            r.w.createShape(i);
        r.f.xq[i] = c.x;
        r.f.yq[i] = c.y;
        r.f.q[i] = c.q;
        r.f.cq[i] = qcolor(c.q);
        auto &s = r.w.shapes[i];
        s.left = float(c.x - 100);
        s.top = float(c.y - 100);
        s.width = s.height = 200;
        s.fill = r.f.cq[i];
        s.visible = true;
    }
    r.f.nq = r.f.nqmax = i;
    r.w.calls.clear();
}
