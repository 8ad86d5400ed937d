#include "Raster.h"

#include <algorithm>
#include <cmath>

#include "Glyphs.h"
#include "measure/ValueText.h"

ScaleBar scaleBar()
{
    const double x = 300, y = scene::clientHeight - 150;
    const std::string text = "1 см";
    return {x,
            y,
            {x + (scene::gridStep - labelling::width(text)) / 2, y - 90 - labelling::height, text,
             scene::black}};
}

TapeMarks tapeMarks(const Tape &t)
{
    const double len = t.length();
    // Across the tape at each end; straight up and down for a tape of no length.
    const double nx = len > 0 ? -(t.y2 - t.y1) / len : 0, ny = len > 0 ? (t.x2 - t.x1) / len : 1;
    const double d = scene::tapeTick;
    TapeMarks m{{{t.x1, t.y1, t.x2, t.y2},
                 {t.x1 - nx * d, t.y1 - ny * d, t.x1 + nx * d, t.y1 + ny * d},
                 {t.x2 - nx * d, t.y2 - ny * d, t.x2 + nx * d, t.y2 + ny * d}},
                {}};
    const std::string text = lengthText(len / scene::gridStep);
    const double mx = (t.x1 + t.x2) / 2, my = (t.y1 + t.y2) / 2;
    m.label = {mx - labelling::width(text) / 2, my - d - 30 - labelling::height, text,
               scene::black};
    return m;
}

void Raster::label(const Label &l)
{
    texts.push_back(l);
    breakChain(); // pixels change
    labelPixels(l, whole());
}

void Raster::labelPixels(const Label &l, const PixelRect &clip)
{
    const int ox = int(std::lround(l.x * k)), oy = int(std::lround(l.y * k));
    // The label's pixels u0..u1-1 across and v0..v1-1 down, at its corner.
    const auto fill = [&](int u0, int v0, int u1, int v1, uint32_t p) {
        const int x0 = std::max(clip.x, ox + int(std::floor(u0 * dpr)));
        const int x1 = std::min(clip.right(), ox + int(std::floor(u1 * dpr)));
        const int y0 = std::max(clip.y, oy + int(std::floor(v0 * dpr)));
        const int y1 = std::min(clip.bottom(), oy + int(std::floor(v1 * dpr)));
        if (x1 <= x0 || y1 <= y0)
            return;
        for (int y = y0; y < y1; y++)
            std::fill(px + std::ptrdiff_t(y) * rowWords + x0,
                      px + std::ptrdiff_t(y) * rowWords + x1, p);
        touch(x0, y0, x1, y1);
    };
    fill(0, 0, labelling::widthPixels(l.text), labelling::heightPixels, bg);
    const uint32_t ink = pixelOf(l.colour);
    int at = labelling::pad;
    for (std::size_t i = 0; i < l.text.size(); at += labelling::advance) {
        const Glyph *g = glyphOf(nextCode(l.text, i));
        for (int r = 0; g && r < labelling::glyphHeight; r++) {
            for (int c = 0; c < labelling::glyphWidth; c++) {
                if (g->rows[r] >> (labelling::glyphWidth - 1 - c) & 1)
                    fill(at + c, labelling::pad + r, at + c + 1, labelling::pad + r + 1, ink);
            }
        }
    }
}
