/*
 * Runs the plain build command when no option is on, and otherwise composes the picture on the
 * window one layer after another.
 */
#include "build/Picture.h"

#include "Form1.h"
#include "build/Build.h"
#include "measuring/Measuring.h"
#include "picture/FieldLines.h"
#include "picture/Precise.h"

void buildPicture(Form1 &f, Window &w, const PictureOptions &o)
{
    if (!o.precise && !o.fieldLines && !o.map && !o.family && !o.arrows) {
        // goClick clears, draws and sets both captions itself, so only the marks remain to be
        // lifted.
        f.goClick();
        w.liftMarks();
        return;
    }
    beginBuild(f, w);
    if (o.map)
        w.shadePotential();
    // Kept in a variable because sc refers into it until the last tracer is done.
    const TableScene table(f, w);
    const TraceScene &sc = table;
    WindowSink equipotentials(f, w, scene::black);
    if (o.precise)
        tracePreciseLines(sc, equipotentials);
    else
        traceLines(sc, equipotentials);
    if (o.fieldLines) {
        WindowSink fieldLines(f, w, scene::fieldLineColour);
        traceFieldLines(sc, fieldLines);
    }
    // The labels last, so that no arrow covers one.
    std::vector<Label> labels;
    if (o.family)
        drawFamily(f, w, labels);
    if (o.arrows)
        drawArrows(f, w);
    for (const Label &l : labels)
        w.drawLabel(l);
    w.liftMarks();
    w.setGoCaption(goAtRest());
}
