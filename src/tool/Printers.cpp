/*
 * Writes the segments of a trace as text, as a count or as SVG. Each print function builds a
 * SegmentSink and hands it to the trace function, which calls it back for lines and segments; the
 * sinks write or count as the calls come in and keep no segments.
 */
#include "tool/Printers.h"

#include <charconv>
#include <ostream>

#include "Scene.h"
#include "charges/ChargeTable.h"
#include "files/SvgPicture.h"
#include "tracer/Tracer.h"

namespace {

class SegmentLines : public SegmentSink {
public:
    explicit SegmentLines(std::ostream &out) : out(out) {}
    // Charges are numbered for the reader as the window numbers them, from 1.
    void line(int k) override { s = k + 1; }
    void segment(double x1, double y1, double x2, double y2) override
    {
        // At most 11 characters of line number, four times a space and 24 characters, and a
        // newline: 112.
        char buf[128];
        char *at = std::to_chars(buf, buf + sizeof buf, s).ptr;
        for (double v : {x1, y1, x2, y2}) {
            *at++ = ' ';
            // 17 significant digits tell every two doubles apart.
            at = std::to_chars(at, buf + sizeof buf, v, std::chars_format::general, 17).ptr;
        }
        *at++ = '\n';
        out.write(buf, at - buf);
    }

private:
    std::ostream &out;
    int s = 0;
};

class Count : public SegmentSink {
public:
    long n = 0;
    void segment(double, double, double, double) override { n++; }
    // Counts a whole path without a call for each segment, by the test scene::eachDrawnSegment
    // uses: the y of a segment's end alone decides. With H = 270, ends at 200, 270 and 300 add 1.
    void path(double, double, const double *p, int k, double H) override
    {
        for (int i = 0; i < k; i++)
            n += !scene::inStrip(p[2 * i + 1], H);
    }
};

class SvgLines : public SegmentSink {
public:
    SvgLines(SvgPicture &pic, uint32_t colour) : pic(pic), colour(colour) {}
    void line(int) override { pic.startLine(colour); }
    void segment(double x1, double y1, double x2, double y2) override
    {
        pic.segment(x1, y1, x2, y2);
    }

private:
    SvgPicture &pic;
    uint32_t colour;
};

} // namespace

void printSegments(const TraceScene &sc, TraceFn trace, std::ostream &out)
{
    SegmentLines lines(out);
    trace(sc, lines);
}

void printCount(const TraceScene &sc, TraceFn trace, std::ostream &out)
{
    Count c;
    trace(sc, c);
    out << "segments " << c.n << '\n';
}

void printSvg(const TraceScene &sc, TraceFn trace, uint32_t colour, std::ostream &out)
{
    SvgPicture pic(out, scene::clientWidth, scene::clientHeight);
    pic.background(scene::background);
    for (int s = 0; s < sc.n; s++)
        pic.circle(sc.c[s].x, sc.c[s].y, sc.R, qcolor(sc.c[s].q), scene::black);
    SvgLines lines(pic, colour);
    trace(sc, lines);
    // Has to follow the trace, during which lines still writes to pic.
    pic.end();
}
