#include "RasterSvg.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "Raster.h"
#include "files/SvgPicture.h"

namespace {

// 0xFFRRGGBB to the program's 0x00BBGGRR.
uint32_t programColour(uint32_t p) { return (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16; }

} // namespace

void writeRasterSvg(std::ostream &out, const Raster &r, std::string_view backdropPng,
                    std::string_view labelFonts)
{
    SvgPicture pic(out, r.size().width * scene::twipsPerPixel,
                   r.size().height * scene::twipsPerPixel);
    pic.background(r.background());
    if (const Image &b = r.backdrop(); !b.empty() && !backdropPng.empty()) {
        // The raster, and the backdrop with it, may reach a part of a
        // pixel past the area.
        const double k = r.ratio() / scene::twipsPerPixel;
        pic.image(backdropPng, 0, 0, b.width / k, b.height / k);
    }
    if (r.grid()) {
        pic.startLine(scene::gridColour);
        const double top = r.gridStrip();
        for (double x = 0; x <= scene::clientWidth; x += scene::gridStep)
            pic.segment(x, top, x, scene::clientHeight);
        for (double y = std::ceil(top / scene::gridStep) * scene::gridStep;
             y <= scene::clientHeight; y += scene::gridStep)
            pic.segment(0, y, scene::clientWidth, y);
        const ScaleBar b = scaleBar();
        pic.startLine(scene::black);
        pic.segment(b.x, b.y - 60, b.x, b.y);
        pic.segment(b.x, b.y, b.x + scene::gridStep, b.y);
        pic.segment(b.x + scene::gridStep, b.y, b.x + scene::gridStep, b.y - 60);
        pic.label(b.label, r.background(), labelFonts);
    }
    // Each circle is the largest that fits its box, centred in it.
    const uint32_t outline = programColour(r.outlinePixel());
    for (int i : r.stacking()) {
        const Raster::Circle &c = r.circle(i);
        if (c.exists && c.visible)
            pic.circle(c.left + c.width / 2.0, c.top + c.height / 2.0,
                       std::min(c.width, c.height) / 2.0, c.fill, outline);
    }
    if (const std::optional<Tape> &t = r.tape()) {
        const TapeMarks m = tapeMarks(*t);
        for (const TapeMarks::Line &l : m.lines) {
            pic.startLine(scene::tapeColour);
            pic.segment(l.x1, l.y1, l.x2, l.y2);
        }
        pic.label(m.label, r.background());
    }
    // In the order they were drawn, so that what lies on top stays on
    // top; each run of one colour is one line.
    bool first = true;
    uint32_t colour = 0;
    r.kept().forEach([&](const Raster::Segment &g, uint32_t c) {
        if (first || c != colour)
            pic.startLine(c);
        first = false;
        colour = c;
        pic.segment(g.x1, g.y1, g.x2, g.y2);
    });
    // Labels stand over the lines, as on the raster.
    for (const Label &l : r.labels())
        pic.label(l, r.background(), labelFonts);
    pic.end();
}
