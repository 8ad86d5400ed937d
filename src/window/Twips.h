#pragma once

#include <QRect>
#include <QRectF>
#include <cmath>

// The program measures its window in twips, 1440 to the logical inch. Qt lays
// widgets out in device-independent pixels, 96 to the logical inch, so a pixel
// is 15 twips at every scale factor: the device pixel ratio then takes the
// step to the screen. Every conversion between the two goes through here.
constexpr int twipsPerPixel = 1440 / 96;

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
