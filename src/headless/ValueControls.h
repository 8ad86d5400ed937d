#pragma once

#include <algorithm>
#include <cstdint>

#include "Form1.h"
#include "Scene.h"

// What a window that shows its client area alone, with no frame or widgets of
// its own, holds in their place.

// The frame a desktop window has around its client area: four pixels each
// side and a title bar of 24 above, which is what Load centres the first
// charge in.
inline float estimatedOuterWidth()
{
    return float(scene::clientWidth) + 2 * 4 * scene::twipsPerPixel;
}
inline float estimatedOuterHeight()
{
    return float(scene::clientHeight) + (24 + 2 * 4) * scene::twipsPerPixel;
}

// A scroll bar kept as its value: held to its range, and its Change handler
// run only when the value moves, as a scroll bar's is.
inline void setBarValue(int16_t &bar, int16_t v, int16_t lo, int16_t hi, Form1 &f,
                        void (Form1::*change)())
{
    v = std::clamp(v, lo, hi);
    if (v == bar)
        return;
    bar = v;
    (f.*change)();
}
