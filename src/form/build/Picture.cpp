#include "build/Picture.h"

#include "Form1.h"
#include "picture/FieldLines.h"
#include "picture/Precise.h"
#include "build/Build.h"

void buildPicture(Form1 &f, Window &w, const PictureOptions &o)
{
    if (!o.precise && !o.fieldLines && !o.map) {
        f.goClick();
        return;
    }
    beginBuild(f, w);
    if (o.map)
        w.shadePotential();
    const TraceScene sc = traceScene(f, w);
    WindowSink equipotentials(f, w, scene::black);
    if (o.precise)
        tracePreciseLines(sc, equipotentials);
    else
        traceLines(sc, equipotentials);
    if (o.fieldLines) {
        WindowSink fieldLines(f, w, scene::fieldLineColour);
        traceFieldLines(sc, fieldLines);
    }
    w.setGoCaption("строй");
}
