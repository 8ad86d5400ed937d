/*
 * Gives the screenless window its raster, sized in whole pixels from the client area's twips, and
 * passes scenes, finished pictures and scroll bar values on to shared functions.
 */
#include "headless/RasterWindow.h"

#include "build/Build.h"
#include "headless/Follow.h"
#include "headless/ValueControls.h"
#include "history/Restore.h"

RasterWindow::RasterWindow(double ratio, double strip)
    : r(PixelSize{int(scene::clientWidth) / scene::twipsPerPixel,
                  int(scene::clientHeight) / scene::twipsPerPixel},
        ratio, scene::background, pixelOf(scene::black), firstCircle()),
      strip(strip)
{
}

bool RasterWindow::open(const Scene &scene) { return ::open(a.f, *this, scene); }

bool RasterWindow::showPicture(PictureAnswer &&p)
{
    // The check runs first, so on a mismatch p is not moved from.
    return readyForAnswer(a.f, *this, r, p) && r.show(std::move(p));
}

void RasterWindow::shadePotential() { r.shadePotential(TableScene(a.f, *this)); }

float RasterWindow::outerWidth() { return estimatedOuterWidth(); }
float RasterWindow::outerHeight() { return estimatedOuterHeight(); }

void RasterWindow::setVQValue(int16_t v)
{
    setBarValue(vq, v, scene::minValue, scene::maxValue, a.f, &Form1::vqChange);
}

void RasterWindow::setDensityValue(int16_t v)
{
    // The range starts at 1: a density of 0 is held there, and densityChange runs only if the bar
    // stood elsewhere.
    setBarValue(density, v, 1, scene::maxDensity, a.f, &Form1::densityChange);
}
