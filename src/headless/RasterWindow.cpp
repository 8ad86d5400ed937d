#include "headless/RasterWindow.h"

#include <algorithm>
#include <chrono>

#include "build/Build.h"
#include "history/Restore.h"

namespace {

// Shape(1) as the window lays it out before Load gives it its box: shown,
// red, unmarked.
const Raster::Circle firstCircle{.exists = true,
                                 .visible = true,
                                 .left = 2070,
                                 .top = 1680,
                                 .width = 615,
                                 .height = 585,
                                 .fill = scene::red,
                                 .tag = "0"};

// A window's frame around the client area: four pixels each side and a title
// bar of 24 above, which is what Load centres the first charge in.
constexpr float frameSide = 4 * scene::twipsPerPixel, titleBar = 24 * scene::twipsPerPixel;

} // namespace

RasterWindow::RasterWindow(double ratio, double strip)
    : r(PixelSize{int(scene::clientWidth) / scene::twipsPerPixel,
                  int(scene::clientHeight) / scene::twipsPerPixel},
        ratio, scene::background, pixelOf(scene::black), firstCircle),
      strip(strip)
{
}

bool RasterWindow::open(const Scene &scene) { return ::open(f, *this, scene); }

void RasterWindow::shadePotential()
{
    const Scene charges = take(f);
    r.shadePotential(traceScene(f, charges, *this));
}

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

void RasterWindow::setShapeWidth(int i, float w)
{
    r.change(i, [w](Raster::Circle &c) { c.width = w; });
}

void RasterWindow::setShapeHeight(int i, float h)
{
    r.change(i, [h](Raster::Circle &c) { c.height = h; });
}

void RasterWindow::setShapeLeft(int i, float left)
{
    r.change(i, [left](Raster::Circle &c) { c.left = left; });
}

void RasterWindow::setShapeTop(int i, float top)
{
    r.change(i, [top](Raster::Circle &c) { c.top = top; });
}

void RasterWindow::setShapeFill(int i, uint32_t fill)
{
    r.change(i, [fill](Raster::Circle &c) { c.fill = fill; });
}

void RasterWindow::showShape(int i)
{
    r.change(i, [](Raster::Circle &c) { c.visible = true; });
}

void RasterWindow::repaintShape(int i)
{
    r.change(i, [](Raster::Circle &) {});
}

void RasterWindow::seedRandomFromClock()
{
    const auto t = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seed{uint32_t(t), uint32_t(uint64_t(t) >> 32)};
    gen.seed(seed);
}

// 24 random bits over 2^24: never 1.
float RasterWindow::nextRandom() { return float(gen() >> 8) * 0x1p-24f; }
