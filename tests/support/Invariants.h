#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "Form1.h"

// The invariants of the charge table, the circles, the scroll bars and the
// selection, checked after every event of a random run, on the recording
// double and on the real window alike.

// What the checker reads of a circle, whichever window holds it.
struct CircleState {
    bool exists = false, visible = false;
    float left = 0, top = 0, width = 0, height = 0;
    std::string tag;
};

template <class Circle> CircleState circleState(const Circle &c)
{
    return {c.exists, c.visible, c.left, c.top, c.width, c.height, c.tag};
}

// What the checker reads of a window.
struct WindowState {
    CircleState circles[scene::maxCharges + 1];
    int vq = 0, density = 0;
    float clientWidth = 0, clientHeight = 0, stripHeight = 0;
    std::string goCaption;
};

// Faults that show only while they happen: a segment that is not finite, not
// black or ends in the strip, and a build that draws more segments than its
// lines can have (each ends within lmax/dl steps). A window double hands its
// segments and the captions of go to it. Pictures beyond the build's walk
// (an option of the menu, a measured line) have colours and lengths of their
// own: their segments need only be finite.
class DrawingWatch {
public:
    std::string fault;

    void segment(double x1, double y1, double x2, double y2, uint32_t c, float strip,
                 bool walk = true)
    {
        drawn++;
        extras = extras || !walk;
        const bool finite =
            std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
        if (finite && (!walk || (c == scene::black && y2 > strip)))
            return;
        std::ostringstream o;
        o << "segment (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") colour " << c;
        note(o.str());
    }

    void caption(const std::string &text, const Form1 &f)
    {
        if (text == "стоп") {
            buildStart = drawn;
            extras = false;
            lines = 0;
            for (int i = 1; i <= f.nq; i++)
                lines += f.q[i] != 0;
        } else if (!extras && drawn - buildStart > lines * long(f.lmax / f.dl)) {
            note(std::to_string(drawn - buildStart) + " segments from " + std::to_string(lines) +
                 " lines");
        }
    }

    void note(const std::string &what)
    {
        if (fault.empty())
            fault = what;
    }

private:
    long drawn = 0, buildStart = 0, lines = 0;
    bool extras = false; // segments beyond the walk since the build began
};

namespace invariants {

inline std::string ofTheTable(const Form1 &f, const WindowState &w)
{
    std::ostringstream o;
    if (f.nq < 1 || f.nq > scene::maxCharges || f.nqmax != f.nq)
        o << "nq " << f.nq << ", nqmax " << f.nqmax;
    else if (f.ich < 1 || f.ich > scene::maxCharges)
        o << "ich " << f.ich;
    else if (f.sel && (f.qsel != f.ich || f.qsel > f.nq))
        o << "selected " << f.qsel << ", ich " << f.ich << ", nq " << f.nq;
    else if (f.lmax != w.density * scene::lmaxUnit || w.vq < scene::minValue ||
             w.vq > scene::maxValue)
        o << "lmax " << f.lmax << " with density " << w.density << ", VQ " << w.vq;
    else if (w.goCaption != "строй")
        o << "the build button reads " << w.goCaption;
    return o.str();
}

// Circle i shows charge i, where it is, unless a press has marked it and no
// release has come since.
inline std::string ofCircle(const Form1 &f, const WindowState &w, int i, bool released)
{
    const CircleState &c = w.circles[i];
    std::ostringstream o;
    if (c.tag != "0" && (c.tag != "1" || released)) {
        o << "circle " << i << " tag \"" << c.tag << "\"" << (released ? " after a release" : "");
        return o.str();
    }
    const double x = f.xq[i], y = f.yq[i];
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || x > w.clientWidth || y < w.stripHeight ||
        y > w.clientHeight) {
        o << "charge " << i << " at (" << x << "," << y << ")";
    } else if (!c.visible || c.width != 2 * f.R || c.height != 2 * f.R ||
               c.left != float(x - f.R) || c.top != float(y - f.R)) {
        o << "circle " << i << (c.visible ? "" : " hidden") << " box (" << c.left << "," << c.top
          << "," << c.width << "," << c.height << ") for charge at (" << x << "," << y << ")";
    }
    return o.str();
}

} // namespace invariants

// The first invariant broken, or an empty text. written: the highest slot
// ever in use (above it cq was never written); released: the last event let
// the mouse button go.
inline std::string brokenInvariant(const Form1 &f, const WindowState &w, int written, bool released)
{
    std::string what = invariants::ofTheTable(f, w);
    for (int i = 1; what.empty() && i <= scene::maxCharges; i++) {
        const CircleState &c = w.circles[i];
        if (c.exists != (i <= f.nq))
            what = "circle " + std::to_string(i) + (c.exists ? " exists" : " is missing") +
                   " with nq " + std::to_string(f.nq);
        else if (i <= written && f.cq[i] != qcolor(f.q[i]))
            what = "slot " + std::to_string(i) + ": cq " + std::to_string(f.cq[i]) + " for q " +
                   std::to_string(f.q[i]);
        else if (c.exists)
            what = invariants::ofCircle(f, w, i, released);
    }
    return what;
}
