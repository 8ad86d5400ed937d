#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels are 32-bit words 0xFFRRGGBB, row after row, so that a front end can
// show them as they are; the program's colours are 0x00BBGGRR.
inline uint32_t pixelOf(uint32_t colour)
{
    return 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize &, const PixelSize &) = default;
};

// Pixels x .. x + width - 1 across, y .. y + height - 1 down; empty when
// either size is not positive.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    int right() const { return x + width; } // one past, as bottom()
    int bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool intersects(const PixelRect &o) const { return !(*this & o).empty(); }

    friend PixelRect operator&(const PixelRect &a, const PixelRect &b)
    {
        const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
        if (a.empty() || b.empty() || x1 <= x0 || y1 <= y0)
            return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    friend PixelRect operator|(const PixelRect &a, const PixelRect &b)
    {
        if (a.empty())
            return b;
        if (b.empty())
            return a;
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
    }
    friend bool operator==(const PixelRect &, const PixelRect &) = default;
};

// An image held apart from the raster, its rows width words apart.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int width, int height, uint32_t pixel)
        : width(width), height(height), pixels(std::size_t(width) * std::size_t(height), pixel)
    {
    }
    bool empty() const { return pixels.empty(); }
    uint32_t *row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
    const uint32_t *row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width); }
};

// The image at another size, each pixel interpolated between the four
// nearest of the source's (the pixels taken as squares, their centres as the
// samples), so that a smooth shading stays smooth. The source's rows are
// stride words apart.
Image scaled(const uint32_t *from, int width, int height, std::ptrdiff_t stride, int toWidth,
             int toHeight);

// The largest disc that fits the square part of the box, centred in it,
// filled, with an outline one pixel wide; only its pixels inside clip are
// set. It is as wide and as high as that square. A pixel is of the outline
// when one of its four neighbours is not the disc's.
void drawDisc(uint32_t *px, std::ptrdiff_t stride, const PixelRect &box, const PixelRect &clip,
              uint32_t fill, uint32_t outline);
