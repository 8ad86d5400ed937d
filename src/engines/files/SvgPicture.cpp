/*
 * Writes a drawing as an SVG document straight to a stream, in twips throughout. Segments that
 * join up are gathered into one open path element, and every other shape closes that path first,
 * because its attribute is still being written. The constructor writes the header and end() the
 * closing tag, so shapes belong between the two, in painting order from back to front.
 */
#include "files/SvgPicture.h"

#include "Scene.h"
#include "files/Numbers.h"

#include <charconv>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

// One pixel, the width of the window's pen.
constexpr double pen = scene::twipsPerPixel;

// With no digit count, the fewest digits that read back as the same double.
std::string number(double v, int digits = 0)
{
    return digits > 0 ? generalText(v, digits) : shortestText(v);
}

// The nibbles go out high first, starting with the low byte: 0x000000FF becomes #FF0000.
std::string colour(uint32_t c)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string t = "#";
    for (int shift : {0, 8, 16}) { // red in the low byte
        t += hex[(c >> (shift + 4)) & 15];
        t += hex[(c >> shift) & 15];
    }
    return t;
}

// Each three bytes become four digits, and '=' fills in for missing bytes: the single byte 4D
// gives v = 4D0000, digits 19 and 16, and so "TQ==".
void base64(std::ostream &out, std::string_view bytes)
{
    static const char digit[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    char buf[4096];
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        uint32_t v = uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1)
            v |= uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2)
            v |= static_cast<unsigned char>(bytes[i + 2]);
        buf[n++] = digit[v >> 18 & 63];
        buf[n++] = digit[v >> 12 & 63];
        buf[n++] = left > 1 ? digit[v >> 6 & 63] : '=';
        buf[n++] = left > 2 ? digit[v & 63] : '=';
        // Flushes as soon as another group of four would not fit, so the writes above never pass
        // the end of buf.
        if (n + 4 > sizeof buf) {
            out.write(buf, std::streamsize(n));
            n = 0;
        }
    }
    out.write(buf, std::streamsize(n));
}

} // namespace

// The size is given in millimetres, 1440 twips to the inch, while the viewBox stays in twips, so
// shapes are written without conversion. A width of 1440 prints as 25.4mm.
SvgPicture::SvgPicture(std::ostream &out, double width, double height)
    : out(out), width(width), height(height)
{
    // 25.4 mm to the inch.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
        << number(width * 25.4 / 1440, 6) << "mm\" height=\"" << number(height * 25.4 / 1440, 6)
        << "mm\" viewBox=\"0 0 " << number(width) << ' ' << number(height) << "\">\n";
}

// May still write the closing tag, so the stream must outlive the picture.
SvgPicture::~SvgPicture() { end(); }

void SvgPicture::background(uint32_t c)
{
    endLine();
    out << "<rect width=\"" << number(width) << "\" height=\"" << number(height) << "\" fill=\""
        << colour(c) << "\"/>\n";
}

void SvgPicture::circle(double cx, double cy, double r, uint32_t fill, uint32_t outline)
{
    endLine();
    out << "<circle cx=\"" << number(cx) << "\" cy=\"" << number(cy) << "\" r=\"" << number(r)
        << "\" fill=\"" << colour(fill) << "\" stroke=\"" << colour(outline) << "\" stroke-width=\""
        << number(pen) << "\"/>\n";
}

void SvgPicture::image(std::string_view png, double x, double y, double w, double h)
{
    endLine();
    out << "<image x=\"" << number(x) << "\" y=\"" << number(y) << "\" width=\"" << number(w)
        << "\" height=\"" << number(h)
        << "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,";
    base64(out, png);
    out << "\"/>\n";
}

// Only remembers the colour; the path element is opened by the first segment, so a line without
// segments leaves nothing in the file.
void SvgPicture::startLine(uint32_t c)
{
    endLine();
    lineColour = c;
}

// A segment that starts exactly where the last one ended needs only its end point: (0, 0)-(10, 0)
// and then (10, 0)-(10, 5) give "M0 0L10 0L10 5". Any gap starts a new subpath within the same
// element.
void SvgPicture::segment(double x1, double y1, double x2, double y2)
{
    if (!lineOpen) {
        out << "<path fill=\"none\" stroke=\"" << colour(lineColour) << "\" stroke-width=\""
            << number(pen) << "\" d=\"";
        lineOpen = true;
    } else if (x1 == px && y1 == py) {
        point('L', x2, y2);
        return;
    }
    point('M', x1, y1);
    point('L', x2, y2);
}

void SvgPicture::label(const Label &l, uint32_t plate, std::string_view fonts)
{
    endLine();
    out << "<rect x=\"" << number(l.x) << "\" y=\"" << number(l.y) << "\" width=\""
        << number(labelling::width(l.text)) << "\" height=\"" << number(labelling::height)
        << "\" fill=\"" << colour(plate) << "\"/>\n";
    // The raster's font by name, at the raster's size: a viewer that has it
    // sets the text where the raster does, and one that has not a sans-serif
    // near it.
    constexpr double px = scene::twipsPerPixel;
    // SVG places text by its baseline, not its top, hence the offset from the plate's y. The local
    // px, twips in a pixel, hides the member that holds the last point's x.
    out << "<text x=\"" << number(l.x + labelling::pad * px) << "\" y=\""
        << number(l.y + labelling::baselinePixels * px) << "\" font-family=\"" << fonts
        << "\" font-size=\"" << number(labelling::emPixels * px) << "\" fill=\"" << colour(l.colour)
        << "\">";
    for (char c : l.text) {
        if (c == '<')
            out << "&lt;";
        else if (c == '>')
            out << "&gt;";
        else if (c == '&')
            out << "&amp;";
        else
            out << c;
    }
    out << "</text>\n";
}

// Can be called early to finish the document; the flag keeps the destructor from writing a second
// closing tag.
void SvgPicture::end()
{
    if (ended)
        return;
    endLine();
    out << "</svg>\n";
    ended = true;
}

void SvgPicture::endLine()
{
    if (lineOpen)
        out << "\"/>\n";
    lineOpen = false;
}

// Seven digits place a point inside the client area to a thousandth of a
// twip, far finer than any printer's dot.
void SvgPicture::point(char command, double x, double y)
{
    char buf[80];
    char *at = buf;
    *at++ = command;
#ifdef __EMSCRIPTEN__
    at += std::snprintf(at, 34, "%.7g", x);
    *at++ = ' ';
    at += std::snprintf(at, 34, "%.7g", y);
#else
    // A picture holds a point for every segment: no string for each.
    at = std::to_chars(at, buf + sizeof buf, x, std::chars_format::general, 7).ptr;
    *at++ = ' ';
    at = std::to_chars(at, buf + sizeof buf, y, std::chars_format::general, 7).ptr;
#endif
    out.write(buf, at - buf);
    // Keeps the unrounded coordinates, since segment() compares them exactly with the next start;
    // the rounded text would break joined lines apart.
    if (command == 'L')
        px = x, py = y;
}
