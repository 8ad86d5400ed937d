/*
 * Sizes a value's plate from its text and tests where it fits: beside offers hasRoom four boxes
 * round a point, each as wide as widthPixels makes it.
 */
#include "measure/Label.h"

#include <algorithm>
#include <cmath>

#include "font/LabelFont.h"

namespace labelling {

int widthPixels(std::string_view t)
{
    const long units = std::max(0L, labelfont::advance(t)), em = labelfont::unitsPerEm();
    // Adding em - 1 before dividing rounds up: 2500 units at 1000 to the em are 27.5 pixels, so
    // 28, and 30 with the pads.
    return int((units * emPixels + em - 1) / em) + 2 * pad;
}

bool hasRoom(const TraceScene &sc, const Label &l, const std::vector<Label> &others)
{
    const double x1 = l.x + width(l.text), y1 = l.y + height;
    // Negated as a whole, so that a NaN coordinate counts as no room.
    if (!(l.x >= 0 && x1 <= scene::clientWidth && l.y > sc.H && y1 <= scene::clientHeight))
        return false;
    const double clear = sc.R + scene::twipsPerPixel;
    for (int z = 0; z < sc.n; z++) {
        // From the centre to the box's nearest point, 0 along an axis where the centre lies within
        // the box's span.
        const double dx = sc.c[z].x - std::clamp(sc.c[z].x, l.x, x1);
        const double dy = sc.c[z].y - std::clamp(sc.c[z].y, l.y, y1);
        if (dx * dx + dy * dy < clear * clear)
            return false;
    }
    for (const Label &o : others) {
        // Strict, so boxes that only share an edge don't overlap.
        if (l.x < o.x + width(o.text) && o.x < x1 && l.y < o.y + height && o.y < y1)
            return false;
    }
    return true;
}

Label beside(const TraceScene &sc, double x, double y, std::string text, uint32_t colour)
{
    // Four pixels off the point, so that the line stays visible where it
    // passes through it.
    const double gap = 4 * scene::twipsPerPixel, w = width(text);
    const double corners[4][2] = {{x + gap, y - gap - height},
                                  {x + gap, y + gap},
                                  {x - gap - w, y - gap - height},
                                  {x - gap - w, y + gap}};
    // Empties text, so w must be measured before this.
    Label l{corners[0][0], corners[0][1], std::move(text), colour};
    for (const auto &c : corners) {
        Label t = l;
        t.x = c[0], t.y = c[1];
        // Only the area and the circles count here, not labels already placed.
        if (hasRoom(sc, t, {}))
            return t;
    }
    return l;
}

} // namespace labelling
