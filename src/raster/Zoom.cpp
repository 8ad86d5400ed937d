#include "Zoom.h"

Placement fitCentred(PixelSize area, PixelSize window)
{
    if (area.width <= 0 || area.height <= 0)
        return {};
    const double zoom =
        std::min(double(window.width) / area.width, double(window.height) / area.height);
    // On whole pixels, so that the raster's pixels meet the screen's.
    return {zoom, std::floor((window.width - area.width * zoom) / 2),
            std::floor((window.height - area.height * zoom) / 2)};
}

double largestZoom(PixelSize area, PixelSize frame, PixelSize screen)
{
    double z = 1;
    while (true) {
        const PixelSize s = zoomed(area, z + zoomStep);
        if (s.width + frame.width > screen.width || s.height + frame.height > screen.height)
            return z;
        z += zoomStep;
    }
}

// The steps are quarters, exact in binary, so a zoom on a step lands on the
// next one exactly.
double zoomIn(double zoom, double most)
{
    return std::max(1.0, std::min(most, std::floor(zoom / zoomStep + 1e-9) * zoomStep + zoomStep));
}

double zoomOut(double zoom)
{
    return std::max(1.0, std::ceil(zoom / zoomStep - 1e-9) * zoomStep - zoomStep);
}

PixelSize zoomed(PixelSize area, double zoom)
{
    return {int(std::lround(area.width * zoom)), int(std::lround(area.height * zoom))};
}
