#include "headless/RasterWindow.h"

#include <algorithm>

#include "build/Build.h"
#include "history/Restore.h"

namespace {

// A window's frame around the client area: four pixels each side and a title
// bar of 24 above, which is what Load centres the first charge in.
constexpr float frameSide = 4 * scene::twipsPerPixel, titleBar = 24 * scene::twipsPerPixel;

} // namespace

RasterWindow::RasterWindow(double ratio, double strip)
    : r(PixelSize{int(scene::clientWidth) / scene::twipsPerPixel,
                  int(scene::clientHeight) / scene::twipsPerPixel},
        ratio, scene::background, pixelOf(scene::black), firstCircle()),
      strip(strip)
{
}

bool RasterWindow::open(const Scene &scene) { return ::open(f, *this, scene); }

void RasterWindow::shadePotential() { r.shadePotential(TableScene(f, *this)); }

float RasterWindow::outerWidth() { return float(scene::clientWidth) + 2 * frameSide; }
float RasterWindow::outerHeight() { return float(scene::clientHeight) + titleBar + 2 * frameSide; }

// As a scroll bar's value: held to its range, and Change only when it moves.
void RasterWindow::setVQValue(int16_t v)
{
    v = std::clamp<int16_t>(v, scene::minValue, scene::maxValue);
    if (v == vq)
        return;
    vq = v;
    f.vqChange();
}

void RasterWindow::setDensityValue(int16_t v)
{
    v = std::clamp<int16_t>(v, 1, scene::maxDensity);
    if (v == density)
        return;
    density = v;
    f.densityChange();
}
