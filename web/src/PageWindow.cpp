/*
 * Converts the raster's 32-bit pixels to RGBA bytes for the page, and carries picture requests out
 * and answers in as bytes. Changed pixels, backdrop and request each fill their own member buffer.
 * The next call of the same kind refills it, so what a caller got earlier must be used before
 * then.
 */
#include "PageWindow.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "RasterSvg.h"
#include "headless/Wire.h"

namespace {

// 0xFFRRGGBB words to R, G, B, A bytes.
void rgba(const uint32_t *from, int n, uint8_t *to)
{
    for (int i = 0; i < n; i++) {
        const uint32_t p = from[i];
        // The top byte is dropped and alpha is written opaque: 0xFF102030 becomes 16, 32, 48, 255.
        to[4 * i] = uint8_t(p >> 16);
        to[4 * i + 1] = uint8_t(p >> 8);
        to[4 * i + 2] = uint8_t(p);
        to[4 * i + 3] = 255;
    }
}

} // namespace

std::string PageWindow::svgText(std::string_view backdropPng) const
{
    std::ostringstream out;
    writeRasterSvg(out, r, backdropPng);
    return out.str();
}

void PageWindow::reshape(double ratio)
{
    r.reshape({int(scene::clientWidth) / scene::twipsPerPixel,
               int(scene::clientHeight) / scene::twipsPerPixel},
              ratio);
}

PageWindow::Patch PageWindow::takeChanges()
{
    const PixelRect d = r.takeDirty();
    if (d.empty())
        return {};
    const double k = r.ratio();
    // Rounds outwards to keep partly covered device pixels, then clips to the raster: at ratio
    // 1.5, 3 to 5 becomes 4 to 8.
    const int x0 = std::max(0, int(std::floor(d.x * k)));
    const int y0 = std::max(0, int(std::floor(d.y * k)));
    const int x1 = std::min(r.width(), int(std::ceil(d.right() * k)));
    const int y1 = std::min(r.height(), int(std::ceil(d.bottom() * k)));
    if (x1 <= x0 || y1 <= y0)
        return {};
    patch.resize(std::size_t(x1 - x0) * std::size_t(y1 - y0) * 4);
    // Source rows lie a stride apart, patch rows end to end.
    for (int y = y0; y < y1; y++)
        rgba(r.pixels() + y * r.stride() + x0, x1 - x0,
             patch.data() + std::size_t(y - y0) * std::size_t(x1 - x0) * 4);
    return {x0, y0, x1 - x0, y1 - y0, &patch};
}

const std::vector<uint8_t> &PageWindow::request(const PictureOptions &o)
{
    requested = requestBytes(takeRequest(form(), *this, o, r));
    return requested;
}

bool PageWindow::showAnswer(std::string_view answer)
{
    std::optional<PictureAnswer> a = readAnswer(answer);
    // Bytes that do not parse give false too, without reaching showPicture.
    return a && showPicture(std::move(*a));
}

const std::vector<uint8_t> &PageWindow::backdropRgba()
{
    const Image &b = r.backdrop();
    backdropBytes.resize(b.pixels.size() * 4);
    if (!b.empty())
        rgba(b.pixels.data(), int(b.pixels.size()), backdropBytes.data());
    return backdropBytes;
}
