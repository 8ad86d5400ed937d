/*
 * Works out the potential and field at a point, or gathers equipotential lines with their labels,
 * and writes the result as text or SVG. A Measured is filled by measuredThrough or measuredFamily
 * and then goes unchanged to the level printers. The SVG printer also takes the scene, since a
 * Measured holds no charges.
 */
#include "tool/Measured.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "Scene.h"
#include "charges/ChargeTable.h"
#include "files/Numbers.h"
#include "files/SvgPicture.h"
#include "measure/Family.h"
#include "measure/Field.h"

namespace {

// 17 significant digits tell every two doubles apart; "inf" and "-inf" stand
// for what overflowed, and "nan", of either sign, for what does not exist.
char *digits(char *at, char *end, double v)
{
    // fabs clears the sign of a NaN, which to_chars would otherwise write as "-nan". No
    // terminating zero is written; the caller goes on from the returned end.
    return std::to_chars(at, end, std::isnan(v) ? std::fabs(v) : v, std::chars_format::general, 17)
        .ptr;
}

} // namespace

void printProbe(const TraceScene &sc, double x, double y, std::ostream &out)
{
    const measure::FieldValue v = measure::fieldAt(sc, x, y);
    // A double takes at most 24 characters here, as in -1.2345678901234567e-308, so three with
    // their separators need 75.
    char buf[96];
    char *at = digits(buf, buf + sizeof buf, v.phi);
    *at++ = ' ';
    at = digits(at, buf + sizeof buf, v.ex);
    *at++ = ' ';
    at = digits(at, buf + sizeof buf, v.ey);
    *at++ = '\n';
    out.write(buf, at - buf);
}

Measured measuredThrough(const TraceScene &sc, double x, double y)
{
    Measured m;
    measure::Level line;
    Label value;
    // Without a line through the point both lists stay empty, and the printers then show no
    // segments.
    if (measure::levelThrough(picture::Potential(sc), sc, x, y, line, value)) {
        m.levels.push_back(std::move(line));
        m.labels.push_back(value);
    }
    return m;
}

Measured measuredFamily(const TraceScene &sc)
{
    Measured m;
    measure::traceFamily(sc, [&](const measure::Level &l) {
        m.levels.push_back(l);
        measure::labelLevel(sc, l, m.labels);
    });
    return m;
}

void printLevels(const Measured &m, bool values, std::ostream &out)
{
    for (std::size_t k = 0; k < m.levels.size(); k++) {
        if (values)
            out << "value " << shortestText(m.levels[k].value) << '\n';
        for (const picture::Segment &s : m.levels[k].segs) {
            // Up to 20 digits of line number, four times a space and 24 characters, and the
            // newline: 121 at most.
            char buf[128];
            char *at = std::to_chars(buf, buf + sizeof buf, k + 1).ptr;
            for (double v : {s.x1, s.y1, s.x2, s.y2}) {
                *at++ = ' ';
                at = digits(at, buf + sizeof buf, v);
            }
            *at++ = '\n';
            out.write(buf, at - buf);
        }
    }
}

void printLevelCount(const Measured &m, std::ostream &out)
{
    std::size_t n = 0;
    for (const measure::Level &l : m.levels)
        n += l.segs.size();
    out << "segments " << n << '\n';
}

void printLevelSvg(const TraceScene &sc, const Measured &m, std::ostream &out)
{
    SvgPicture pic(out, scene::clientWidth, scene::clientHeight);
    pic.background(scene::background);
    for (int s = 0; s < sc.n; s++)
        pic.circle(sc.c[s].x, sc.c[s].y, sc.R, qcolor(sc.c[s].q), scene::black);
    for (const measure::Level &l : m.levels) {
        pic.startLine(l.colour);
        for (const picture::Segment &s : l.segs)
            pic.segment(s.x1, s.y1, s.x2, s.y2);
    }
    // SVG paints in document order, so labels written last lie over the lines.
    for (const Label &l : m.labels)
        pic.label(l, scene::background);
    pic.end();
}
