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
    const auto lines = [&](const Marks &m) {
        for (const Marks::Line &l : m.lines) {
            pic.startLine(m.colour);
            pic.segment(l.x1, l.y1, l.x2, l.y2);
        }
    };
    const auto labels = [&](const Marks &m) {
        for (const Label &l : m.labels)
            pic.label(l, r.background(), labelFonts);
    };
    if (r.grid()) {
        pic.startLine(scene::gridColour);
        eachGridLine(r.gridStrip(), [&](double x1, double y1, double x2, double y2) {
            pic.segment(x1, y1, x2, y2);
        });
        lines(scaleBar());
        labels(scaleBar());
    }
    // Each circle is the largest that fits its box, centred in it.
    const uint32_t outline = programColour(r.outlinePixel());
    for (int i : r.stacking()) {
        const Raster::Circle &c = r.circle(i);
        if (c.exists && c.visible)
            pic.circle(c.left + c.width / 2.0, c.top + c.height / 2.0,
                       std::min(c.width, c.height) / 2.0, c.fill, outline);
    }
    for (const Marks &m : r.marks())
        lines(m);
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
    // The tools' readings over everything, as a build leaves them.
    for (const Marks &m : r.marks())
        labels(m);
    pic.end();
}
