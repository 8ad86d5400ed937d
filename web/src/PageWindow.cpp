#include "PageWindow.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "RasterSvg.h"
#include "build/Build.h"
#include "files/SceneFile.h"
#include "headless/ValueControls.h"
#include "history/Restore.h"
#include "measuring/Measuring.h"

namespace {

PixelSize area()
{
    return {int(scene::clientWidth) / scene::twipsPerPixel,
            int(scene::clientHeight) / scene::twipsPerPixel};
}

std::string quoted(const std::string &name) { return "«" + name + "»"; }

std::string openFailed(const std::string &name)
{
    return "Не удалось открыть сцену из файла " + quoted(name) + ".\n";
}

// The first letter of a sentence in capitals, Latin or Cyrillic: the reader's
// messages start in lower case, to follow a line number.
std::string capitalised(std::string s)
{
    const auto byte = [&](std::size_t i) { return i < s.size() ? uint8_t(s[i]) : 0; };
    if (byte(0) >= 'a' && byte(0) <= 'z') {
        s[0] = char(byte(0) - 'a' + 'A');
    } else if (byte(0) == 0xD0 && byte(1) >= 0xB0 && byte(1) <= 0xBF) { // а..п
        s[1] = char(byte(1) - 0x20);
    } else if (byte(0) == 0xD1 && byte(1) >= 0x80 && byte(1) <= 0x8F) { // р..я
        s[0] = char(0xD0);
        s[1] = char(byte(1) + 0x20);
    } else if (byte(0) == 0xD1 && byte(1) == 0x91) { // ё
        s[0] = char(0xD0);
        s[1] = char(0x81);
    }
    return s;
}

// 0xFFRRGGBB words to R, G, B, A bytes.
void rgba(const uint32_t *from, int n, uint8_t *to)
{
    for (int i = 0; i < n; i++) {
        const uint32_t p = from[i];
        to[4 * i] = uint8_t(p >> 16);
        to[4 * i + 1] = uint8_t(p >> 8);
        to[4 * i + 2] = uint8_t(p);
        to[4 * i + 3] = 255;
    }
}

} // namespace

PageWindow::PageWindow(double ratio)
    : r(area(), ratio, scene::background, pixelOf(scene::black), firstCircle())
{
}

void PageWindow::start() { f.load(); }

void PageWindow::go()
{
    run([this] { buildPicture(f, *this, options); });
}

void PageWindow::setBar(Bar bar, int v)
{
    run([&] {
        if (bar == Bar::VQ)
            setVQValue(int16_t(std::clamp(v, scene::minValue, scene::maxValue)));
        else
            setDensityValue(int16_t(std::clamp(v, 1, scene::maxDensity)));
    });
}

// A drag is one step to undo, from the first button down to the last one up.
// A release that went to the menu instead ends the step at the next press.
bool PageWindow::pointerDown(int button, int buttons, int shift, double x, double y)
{
    if (buttons == button) {
        endDrag();
        h.begin();
        dragging = true;
    }
    // With Ctrl a left press on the background measures: the line of the
    // potential there. The press goes on to its handler all the same.
    if (button == 1 && (shift & 2) && !onCharge(x, y))
        drawLineThrough(f, *this, x, y);
    f.mouseDown(button, shift, float(x), float(y));
    const bool inside = x >= 0 && y >= 0 && x < scene::clientWidth && y < scene::clientHeight;
    if (buttons == 2 && inside && !onCharge(x, y)) {
        endDrag(); // the menu takes the release
        return true;
    }
    return false;
}

void PageWindow::pointerMove(int buttons, int shift, double x, double y)
{
    f.mouseMove(buttons, shift, float(x), float(y));
}

void PageWindow::pointerUp(int button, int buttons, int shift, double x, double y)
{
    f.mouseUp(button, shift, float(x), float(y));
    if (buttons == 0)
        endDrag();
}

void PageWindow::doubleClick()
{
    h.change([this] { f.dblClick(); });
}

void PageWindow::endDrag()
{
    if (dragging)
        h.commit();
    dragging = false;
}

// By the pointer handlers' own test: within R of a centre, the edge included.
bool PageWindow::onCharge(double x, double y) const
{
    const float px = float(x), py = float(y);
    for (int i = 1; i <= f.nqmax; i++) {
        if ((f.xq[i] - px) * (f.xq[i] - px) + (f.yq[i] - py) * (f.yq[i] - py) <= f.R * f.R)
            return true;
    }
    return false;
}

// Undo and redo close a step still open themselves: they are no step.
bool PageWindow::undo() { return h.undo(); }
bool PageWindow::redo() { return h.redo(); }

std::string PageWindow::openScene(const std::string &name, std::string_view bytes)
{
    const SceneRead read = readScene(bytes, windowSceneRules);
    if (read.error)
        return openFailed(name) + capitalised(sceneErrorMessage(*read.error)) + ".";
    bool opened = false;
    h.change([&] { opened = ::open(f, *this, read.scene); });
    return opened ? std::string() : openFailed(name);
}

std::string PageWindow::unreadable(const std::string &name)
{
    return openFailed(name) + "Файл не удалось прочитать.";
}

std::string PageWindow::sceneText() const
{
    Scene scene = take(f);
    scene.density = density;
    return ::sceneText(scene);
}

std::string PageWindow::svgText(std::string_view backdropPng) const
{
    std::ostringstream out;
    writeRasterSvg(out, r, backdropPng);
    return out.str();
}

void PageWindow::shadePotential() { r.shadePotential(TableScene(f, *this)); }

float PageWindow::outerWidth() { return estimatedOuterWidth(); }
float PageWindow::outerHeight() { return estimatedOuterHeight(); }

void PageWindow::setVQValue(int16_t v)
{
    setBarValue(vq, v, scene::minValue, scene::maxValue, f, &Form1::vqChange);
}

void PageWindow::setDensityValue(int16_t v)
{
    setBarValue(density, v, 1, scene::maxDensity, f, &Form1::densityChange);
}

void PageWindow::reshape(double ratio) { r.reshape(area(), ratio); }

PageWindow::Patch PageWindow::takeChanges()
{
    const PixelRect d = r.takeDirty();
    if (d.empty())
        return {};
    const double k = r.ratio();
    const int x0 = std::max(0, int(std::floor(d.x * k)));
    const int y0 = std::max(0, int(std::floor(d.y * k)));
    const int x1 = std::min(r.width(), int(std::ceil(d.right() * k)));
    const int y1 = std::min(r.height(), int(std::ceil(d.bottom() * k)));
    if (x1 <= x0 || y1 <= y0)
        return {};
    patch.resize(std::size_t(x1 - x0) * std::size_t(y1 - y0) * 4);
    for (int y = y0; y < y1; y++)
        rgba(r.pixels() + y * r.stride() + x0, x1 - x0,
             patch.data() + std::size_t(y - y0) * std::size_t(x1 - x0) * 4);
    return {x0, y0, x1 - x0, y1 - y0, &patch};
}

const std::vector<uint8_t> &PageWindow::backdropRgba()
{
    const Image &b = r.backdrop();
    backdropBytes.resize(b.pixels.size() * 4);
    if (!b.empty())
        rgba(b.pixels.data(), int(b.pixels.size()), backdropBytes.data());
    return backdropBytes;
}
