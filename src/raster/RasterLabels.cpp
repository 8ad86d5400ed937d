#include "Raster.h"

#include <algorithm>
#include <cmath>

#include "font/LabelFont.h"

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
