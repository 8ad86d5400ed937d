#include "measure/Marks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lang/Language.h"
#include "measure/Arrows.h"
#include "measure/ValueText.h"

Marks marksAlong(double x1, double y1, double x2, double y2, double d, Label label, uint32_t colour)
{
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double nx = len > 0 ? -(y2 - y1) / len : 0, ny = len > 0 ? (x2 - x1) / len : 1;
    return {{{x1, y1, x2, y2},
             {x1 - nx * d, y1 - ny * d, x1 + nx * d, y1 + ny * d},
             {x2 - nx * d, y2 - ny * d, x2 + nx * d, y2 + ny * d}},
            {std::move(label)},
            colour};
}

namespace {

// A label centred over the point (x, y), its foot gap above it.
Label over(double x, double y, double gap, std::string text)
{
    const double left = x - labelling::width(text) / 2;
    return {left, y - gap - labelling::height, std::move(text), scene::black};
}

constexpr double crossGap = scene::crossArm + 30;

// Whether a label as wide as w has room to the right of a cross at x.
bool roomRight(double x, double w) { return x + crossGap + w <= scene::clientWidth; }

// A label beside a cross at (x, y), its top at y + dy: to its right, or
// ending left of it.
Label after(double x, double y, double dy, std::string text, bool right)
{
    const double w = labelling::width(text);
    return {right ? x + crossGap : x - crossGap - w, y + dy, std::move(text), scene::black};
}

// A label beside the cross at (x, y) on the side of (ox, oy), a unit vector,
// clear of the cross.
Label outward(double x, double y, double ox, double oy, std::string text)
{
    const double w = labelling::width(text), h = labelling::height;
    const double cx = x + ox * (crossGap + w / 2), cy = y + oy * (crossGap + h / 2);
    return {cx - w / 2, cy - h / 2, std::move(text), scene::black};
}

// The label moved the least it must to lie inside the area below a strip of
// height H, so that no reading is cut off or hidden under the controls.
Label inside(Label l, double H)
{
    l.x = std::clamp(l.x, 0.0, std::max(0.0, scene::clientWidth - labelling::width(l.text)));
    l.y = std::clamp(l.y, H, std::max(H, scene::clientHeight - labelling::height));
    return l;
}

void cross(Marks &m, double x, double y)
{
    const double a = scene::crossArm;
    m.lines.push_back({x - a, y, x + a, y});
    m.lines.push_back({x, y - a, x, y + a});
}

// A value too large for a double, beside a charge's centre, reads as
// infinite; none at all (on the centre) as a dash.
std::string valueOrInfinity(double v, std::string (*text)(double))
{
    if (std::isinf(v))
        return v < 0 ? "−∞" : "∞";
    return text(v);
}

} // namespace

Marks scaleBar()
{
    const double x = 300, y = scene::clientHeight - 150;
    Label l = over(x + scene::gridStep / 2, y, 90, "1 " + std::string(T("см")));
    return marksAlong(x, y, x + scene::gridStep, y, scene::tapeTick, std::move(l), scene::black);
}

Marks tapeMarks(const Tape &t, double H)
{
    const std::string text = lengthText(t.length() / scene::gridStep);
    const double mx = (t.x1 + t.x2) / 2, my = (t.y1 + t.y2) / 2;
    return marksAlong(t.x1, t.y1, t.x2, t.y2, scene::tapeTick,
                      inside(over(mx, my, scene::tapeTick + 30, text), H), scene::tapeColour);
}

std::string potentialText(double phi) { return valueOrInfinity(phi, voltText); }
std::string fieldText(double e) { return valueOrInfinity(e, fieldStrengthText); }

Readout readout(const measure::FieldValue &v)
{
    const double e = std::hypot(v.ex, v.ey);
    Readout r{"φ = " + potentialText(v.phi), "E = " + fieldText(e)};
    if (e > 0 && std::isfinite(e)) {
        r.ux = v.ex / e, r.uy = v.ey / e;
    } else if (std::isinf(e) && !std::isnan(v.ex) && !std::isnan(v.ey)) {
        // Too strong for a double: the way it points is that of its
        // infinite components.
        const double ux = std::isinf(v.ex) ? std::copysign(1.0, v.ex) : 0;
        const double uy = std::isinf(v.ey) ? std::copysign(1.0, v.ey) : 0;
        const double n = std::hypot(ux, uy);
        r.ux = ux / n, r.uy = uy / n;
    }
    return r;
}

std::string angleText(double ux, double uy)
{
    if (ux == 0 && uy == 0)
        return {};
    const long d = std::lround(std::atan2(-uy, ux) * 180 / std::numbers::pi);
    return std::to_string((d % 360 + 360) % 360) + "°";
}

VoltmeterReading voltmeterReading(const TraceScene &sc, const Voltmeter &v)
{
    const double a = measure::fieldAt(sc, v.x1, v.y1).phi, b = measure::fieldAt(sc, v.x2, v.y2).phi;
    return {a, b, a - b};
}

Marks voltmeterMarks(const TraceScene &sc, const Voltmeter &v)
{
    const VoltmeterReading r = voltmeterReading(sc, v);
    const auto phi = potentialText;
    Marks m{{{v.x1, v.y1, v.x2, v.y2}}, {}, scene::voltmeterColour};
    cross(m, v.x1, v.y1);
    cross(m, v.x2, v.y2);
    // Each probe's reading on its far side from the other, off the line.
    const double len = std::hypot(v.x2 - v.x1, v.y2 - v.y1);
    const double ux = len > 0 ? (v.x2 - v.x1) / len : 1, uy = len > 0 ? (v.y2 - v.y1) / len : 0;
    m.labels.push_back(inside(outward(v.x1, v.y1, -ux, -uy, "φ₁ = " + phi(r.phi1)), sc.H));
    m.labels.push_back(inside(outward(v.x2, v.y2, ux, uy, "φ₂ = " + phi(r.phi2)), sc.H));
    // Both infinite of one sign, or either missing, leaves no difference.
    m.labels.push_back(
        inside(over((v.x1 + v.x2) / 2, (v.y1 + v.y2) / 2, 30, "Δφ = " + phi(r.difference)), sc.H));
    return m;
}

SensorReading sensorReading(const TraceScene &sc, const Sensor &s)
{
    const measure::FieldValue v = measure::fieldAt(sc, s.x, s.y);
    const Readout r = readout(v);
    return {fieldText(std::hypot(v.ex, v.ey)), angleText(r.ux, r.uy), potentialText(v.phi), r.ux,
            r.uy};
}

Marks sensorMarks(const TraceScene &sc, const Sensor &s)
{
    const SensorReading r = sensorReading(sc, s);
    Marks m{{}, {}, scene::sensorColour};
    cross(m, s.x, s.y);
    std::string field = "E = " + r.field;
    const std::string phi = "φ = " + r.phi;
    if (!r.angle.empty()) {
        // From the point along E, as long as the field's own arrows.
        const double h = measure::arrowLength / 2;
        picture::Segment g[3];
        measure::arrowSegments({s.x + r.ux * h, s.y + r.uy * h, r.ux, r.uy, 0, 0}, g);
        for (const picture::Segment &k : g)
            m.lines.push_back({k.x1, k.y1, k.x2, k.y2});
        field += ", " + r.angle;
    }
    // Both on one side: the right one where the wider has room there.
    const bool right = roomRight(s.x, std::max(labelling::width(field), labelling::width(phi)));
    // The two together, moved up or down as one where the area ends.
    const double h = labelling::height, top = s.y - h - 15, bottom = s.y + 15 + h;
    const double dy = top < sc.H                     ? sc.H - top
                      : bottom > scene::clientHeight ? scene::clientHeight - bottom
                                                     : 0;
    m.labels.push_back(inside(after(s.x, s.y, dy - h - 15, field, right), sc.H));
    m.labels.push_back(inside(after(s.x, s.y, dy + 15, phi, right), sc.H));
    return m;
}

std::vector<Marks> instrumentMarks(const TraceScene &sc, const std::optional<Tape> &tape,
                                   const std::optional<Voltmeter> &voltmeter,
                                   const std::vector<Sensor> &sensors)
{
    std::vector<Marks> m;
    if (tape)
        m.push_back(tapeMarks(*tape, sc.H));
    if (voltmeter)
        m.push_back(voltmeterMarks(sc, *voltmeter));
    for (const Sensor &s : sensors)
        m.push_back(sensorMarks(sc, s));
    return m;
}
