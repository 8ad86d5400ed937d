#pragma once

#include <string>
#include <vector>

#include "measure/Label.h"

class Form1;
class Window;

// Measuring the field of the table's charges, for a front end to call; the
// units are a lesson's (measure/Field.h): volts and volts per metre, a charge
// of value 1 standing for 1 nC and 567 twips for 1 cm.

// What the probe shows beside the pointer at (x, y), in client twips: the
// potential and the field's strength, and which way the field points there.
struct ProbeReadout {
    std::string phi;       // "φ = 12,3 В", or "φ = —" where no value exists
    std::string field;     // "E = 4,56 кВ/м", or "E = —"
    double ux = 0, uy = 0; // E's direction, a unit vector on the screen; 0, 0 where none
};
ProbeReadout probeReadout(const Form1 &f, Window &w, double x, double y);

// A left press with Ctrl held at (x, y): the true equipotential through the
// point, in the colour of its sign (red above 0, blue below, grey at 0), and
// its value beside the point, drawn until the next clear. False, with nothing
// drawn, on a circle (within R of a charge's centre), where the front end
// gives the press to the pointer's own handler instead.
bool drawLineThrough(Form1 &f, Window &w, double x, double y);

// What "Семейство эквипотенциалей" adds to a picture: the family's lines in
// the colours of their signs; their labels are appended to labels, for the
// picture to draw last.
void drawFamily(Form1 &f, Window &w, std::vector<Label> &labels);

// What "Стрелки поля" adds to a picture.
void drawArrows(Form1 &f, Window &w);
