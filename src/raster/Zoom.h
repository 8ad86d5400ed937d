#pragma once

#include <algorithm>
#include <cmath>

#include "Pixels.h"
#include "Scene.h"

// Where the client area stands in a window that shows it larger: scaled by
// zoom about its top-left corner, which stands at (x, y) in the window's
// pixels. The identity is the window as laid out.
struct Placement {
    double zoom = 1;
    double x = 0, y = 0;

    bool plain() const { return zoom == 1 && x == 0 && y == 0; }
    // A pointer position in the window's pixels, in the twips of the area.
    // The identity gives exactly the pixels times the twips per pixel.
    float twipsX(double px) const { return float((px - x) / zoom * scene::twipsPerPixel); }
    float twipsY(double py) const { return float((py - y) / zoom * scene::twipsPerPixel); }
    // A rectangle of the area in its own pixels, in the window's, grown to
    // whole pixels.
    PixelRect shown(const PixelRect &r) const
    {
        if (r.empty())
            return r;
        const int x0 = int(std::floor(x + r.x * zoom)), y0 = int(std::floor(y + r.y * zoom));
        const int x1 = int(std::ceil(x + r.right() * zoom));
        const int y1 = int(std::ceil(y + r.bottom() * zoom));
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Segments as wide in device pixels as the zoom, rounded: one wherever
    // the area is shown at its own size.
    int lineWidth() const { return std::max(1, int(std::lround(zoom))); }
};

// The area scaled uniformly to the largest size that fits the window, and
// centred in it.
Placement fitCentred(PixelSize area, PixelSize window);

// Zoom goes in steps of a quarter from 1 up to the largest step at which
// the area with a frame of the given size around it fits the screen; never
// below 1.
constexpr double zoomStep = 0.25;
double largestZoom(PixelSize area, PixelSize frame, PixelSize screen);
// The next step up or down from zoom, held to 1..most.
double zoomIn(double zoom, double most);
double zoomOut(double zoom);
// The area's size at a zoom, in whole pixels.
PixelSize zoomed(PixelSize area, double zoom);
