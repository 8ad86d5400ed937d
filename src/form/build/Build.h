#pragma once

#include <cstdint>

#include "lang/Language.h"
#include "tracer/Tracer.h"

class Form1;
class Window;

// The build command's steps around the tracing, shared with the build that
// draws the true picture.

// The caption of go while a build runs, and at rest, in the chosen language.
inline const char *goBuilding() { return T("стоп"); }
inline const char *goAtRest() { return T("строй"); }

// The drawing cleared, every circle recoloured by the sign of its charge and
// repainted (before any line, so no repaint covers one), "стоп" on go.
void beginBuild(Form1 &f, Window &w);

// The table's charges taken for one build, and the view the tracers take of
// them. Nothing changes the strip's height while the program runs, so reading
// it once per build is the same as reading it at every step.
class TableScene {
public:
    TableScene(const Form1 &f, Window &w);
    TableScene(const TableScene &) = delete; // the view points into the charges
    TableScene &operator=(const TableScene &) = delete;
    operator const TraceScene &() const { return view; }

private:
    Scene charges;
    TraceScene view;
};

// Draws the segments on the window in one colour, and keeps s and itec naming
// the slot of the line whose segments they are, as the build's loop would.
class WindowSink : public SegmentSink {
public:
    WindowSink(Form1 &f, Window &w, uint32_t colour) : f(f), w(w), colour(colour) {}
    void line(int k) override;
    void segment(double x1, double y1, double x2, double y2) override;
    void path(double x, double y, const double *p, int n, double H) override;

private:
    Form1 &f;
    Window &w;
    uint32_t colour;
};
