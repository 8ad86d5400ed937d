#pragma once

#include <QRect>
#include <QRectF>
#include <cmath>

#include "Scene.h"

// The program measures its window in twips; Qt lays widgets out in
// device-independent pixels. Every conversion between the two goes through
// here.
using scene::twipsPerPixel;

// A place and size in twips.
struct TwipRect {
    int left, top, width, height;
};

inline int pixels(int twips) { return int(std::lround(double(twips) / twipsPerPixel)); }

inline QRect pixels(const TwipRect &r)
{
    return QRect(pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height));
}

inline float twips(double pixels) { return float(pixels * twipsPerPixel); }

// Device pixels per twip, for drawing on a raster of the given pixel ratio.
inline double devicePerTwip(double ratio) { return ratio / twipsPerPixel; }
