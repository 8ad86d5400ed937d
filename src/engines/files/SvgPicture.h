#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "measure/Label.h"

// The labels' font as the SVG names it: the raster's, then any sans-serif.
inline constexpr std::string_view svgLabelFonts = "'Liberation Sans', sans-serif";

// A picture of the client area as SVG, written to the stream as it is drawn,
// so that a build of a million segments needs no memory for them. Lengths are
// twips, client coordinates; colours 0x00BBGGRR (red in the low byte).
// Whatever is drawn later lies on top: the usual order is background(),
// the circles, an image if any, then the lines.
class SvgPicture {
public:
    // Writes the header: the viewBox is the area in twips, the printed size
    // the same area in millimetres (1440 twips to the inch).
    SvgPicture(std::ostream &out, double width, double height);
    // Ends the picture unless end() has.
    ~SvgPicture();
    SvgPicture(const SvgPicture &) = delete;
    SvgPicture &operator=(const SvgPicture &) = delete;

    // The whole area filled with one colour.
    void background(uint32_t colour);
    void circle(double cx, double cy, double r, uint32_t fill, uint32_t outline);
    // The bytes of a PNG file, embedded as they are, stretched over the box.
    void image(std::string_view png, double x, double y, double width, double height);

    // The segments that follow form one path in this colour, one pixel wide
    // at 96 dots to the inch. A segment that does not start where the last
    // one ended (a gap under the strip) starts a new piece of the path.
    void startLine(uint32_t colour);
    void segment(double x1, double y1, double x2, double y2);

    // A label as the raster draws it: its plate, then its text in the
    // raster's font and size, the font named by the families given.
    void label(const Label &l, uint32_t plate, std::string_view fonts = svgLabelFonts);

    // Closes the picture; nothing may be drawn after it.
    void end();

private:
    void endLine();
    void point(char command, double x, double y);

    std::ostream &out;
    double width, height;
    uint32_t lineColour = 0;
    bool lineOpen = false;
    bool ended = false;
    double px = 0, py = 0; // where the open path's last segment ended
};
