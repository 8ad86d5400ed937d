#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scene.h"
#include "measure/Field.h"
#include "measure/Label.h"
#include "tracer/Tracer.h"

// What the measuring tools draw over the area, in twips: the grid's scale
// bar, the tape, the voltmeter and the field sensors.

// A measure as drawn: its lines in its colour, and its labels.
struct Marks {
    struct Line {
        double x1, y1, x2, y2;
        bool operator==(const Line &) const = default;
    };
    std::vector<Line> lines;
    std::vector<Label> labels;
    uint32_t colour = 0;
    bool operator==(const Marks &) const = default;
};

// The line from (x1, y1) to (x2, y2) with a mark across each end reaching d
// on each side, straight up and down for a line of no length.
Marks marksAlong(double x1, double y1, double x2, double y2, double d, Label label,
                 uint32_t colour);

// The grid's scale bar, one centimetre in the bottom left corner with "1 см"
// above it.
Marks scaleBar();
// The measuring tape: the line between its ends and its length in
// centimetres above its middle. Every reading of the tools lies inside the
// area below a strip of height H, however near its edge the tool is.
Marks tapeMarks(const Tape &t, double H = scene::stripHeight);

// What a point of the field reads in a lesson's units: "φ = 12,3 В" and
// "E = 4,56 кВ/м", or a dash where there is no value and "∞" where it is too
// large for a double; and the way E points on the screen, a unit vector, or
// 0, 0 where it points nowhere.
struct Readout {
    std::string phi, field;
    double ux = 0, uy = 0;
};
Readout readout(const measure::FieldValue &v);
// The values alone, "12,3 В" and "4,56 кВ/м", with "—" and "∞" as above.
std::string potentialText(double phi);
std::string fieldText(double e);

// E's direction as the lesson gives it: whole degrees from the x axis to the
// right, counter-clockwise with y up, from 0 to 359, as "35°"; empty where E
// points nowhere.
std::string angleText(double ux, double uy);

// φ at the voltmeter's probes and φ1 − φ2, volts; NaN where there is none.
struct VoltmeterReading {
    double phi1, phi2, difference;
};
VoltmeterReading voltmeterReading(const TraceScene &sc, const Voltmeter &v);

// What a sensor reads, as the picture writes it: E's strength, its angle
// ("" where E points nowhere) and φ, and the way E points on the screen.
struct SensorReading {
    std::string field, angle, phi;
    double ux = 0, uy = 0;
};
SensorReading sensorReading(const TraceScene &sc, const Sensor &s);

// The voltmeter: a cross at each probe with "φ₁ = …" and "φ₂ = …" beside it,
// and the line between them with "Δφ = …" (φ₁ − φ₂) above its middle.
Marks voltmeterMarks(const TraceScene &sc, const Voltmeter &v);
// A field sensor: a cross at its point, an arrow from it along E, and
// "E = 4,56 кВ/м, 35°" and "φ = 12,3 В" beside it.
Marks sensorMarks(const TraceScene &sc, const Sensor &s);

// Everything the tools placed show, the tape first, then the voltmeter, then
// the sensors in order: what lies later lies on top.
std::vector<Marks> instrumentMarks(const TraceScene &sc, const std::optional<Tape> &tape,
                                   const std::optional<Voltmeter> &voltmeter,
                                   const std::vector<Sensor> &sensors);
