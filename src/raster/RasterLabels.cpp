#include "Raster.h"

#include <algorithm>
#include <cmath>

#include "font/LabelFont.h"
#include "lang/Language.h"
#include "measure/ValueText.h"

// Across the line from (x1, y1) to (x2, y2) at each end, reaching d on each
// side; straight up and down for a line of no length.
Marks marksAlong(double x1, double y1, double x2, double y2, double d, Label label)
{
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double nx = len > 0 ? -(y2 - y1) / len : 0, ny = len > 0 ? (x2 - x1) / len : 1;
    return {{{x1, y1, x2, y2},
             {x1 - nx * d, y1 - ny * d, x1 + nx * d, y1 + ny * d},
             {x2 - nx * d, y2 - ny * d, x2 + nx * d, y2 + ny * d}},
            std::move(label)};
}

Marks scaleBar()
{
    const double x = 300, y = scene::clientHeight - 150;
    const std::string text = "1 " + std::string(T("см"));
    const double left = x + (scene::gridStep - labelling::width(text)) / 2;
    return marksAlong(x, y, x + scene::gridStep, y, scene::tapeTick,
                      {left, y - 90 - labelling::height, text, scene::black});
}

Marks tapeMarks(const Tape &t)
{
    const std::string text = lengthText(t.length() / scene::gridStep);
    const double mx = (t.x1 + t.x2) / 2, my = (t.y1 + t.y2) / 2;
    return marksAlong(t.x1, t.y1, t.x2, t.y2, scene::tapeTick,
                      {mx - labelling::width(text) / 2,
                       my - scene::tapeTick - 30 - labelling::height, text, scene::black});
}

void Raster::label(const Label &l)
{
    texts.push_back(l);
    breakChain(); // pixels change
    labelPixels(l, whole());
}

namespace {

// p over q, a of 255 of it, channel by channel; the alpha stays opaque.
uint32_t mix(uint32_t p, uint32_t q, unsigned a)
{
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const unsigned u = p >> shift & 0xFF, v = q >> shift & 0xFF;
        out |= uint32_t((u * a + v * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

void Raster::labelPixels(const Label &l, const PixelRect &clip)
{
    // The plate from the corner's pixel, as many device pixels as its pixels
    // of 15 twips cover; the text is placed from the same corner, so a label
    // looks the same wherever it stands.
    const int ox = int(std::lround(l.x * k)), oy = int(std::lround(l.y * k));
    const PixelRect box{ox, oy, int(std::floor(labelling::widthPixels(l.text) * dpr)),
                        int(std::floor(labelling::heightPixels * dpr))};
    const PixelRect plate = box & clip;
    if (plate.empty())
        return;
    for (int y = plate.y; y < plate.bottom(); y++)
        std::fill_n(px + std::ptrdiff_t(y) * rowWords + plate.x, plate.width, bg);
    touch(plate.x, plate.y, plate.right(), plate.bottom());
    const labelfont::Coverage c = labelfont::cover(
        l.text, labelling::emPixels * dpr, labelling::pad * dpr, labelling::baselinePixels * dpr);
    const PixelRect inked = PixelRect{ox + c.x, oy + c.y, c.width, c.height} & plate;
    const uint32_t ink = pixelOf(l.colour);
    for (int y = inked.y; y < inked.bottom(); y++) {
        uint32_t *row = px + std::ptrdiff_t(y) * rowWords;
        for (int x = inked.x; x < inked.right(); x++) {
            if (const unsigned a = c.at(x - ox, y - oy))
                row[x] = mix(ink, row[x], a);
        }
    }
}
