#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scene.h"
#include "measure/Label.h"
#include "measure/Marks.h"

// Everything the handlers ask of the window and the desktop. The Qt window
// implements it; the tests use a recording double. Lengths are twips,
// colours 0x00BBGGRR, circles are numbered 1..50 like the charge slots.
class Window {
public:
    enum class Bar { VQ, density };

    virtual ~Window() = default;

    // The drawing surface.
    virtual void clearSurface() = 0;
    virtual void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) = 0;
    // From (x, y) through the n points of p, x and y after each other: a
    // segment to each point, but for those ending at y <= H, drawn as
    // drawSegment draws them one after another.
    virtual void drawPath(double x, double y, const double *p, int n, double H, uint32_t c)
    {
        scene::eachDrawnSegment(x, y, p, n, H, [&](double x1, double y1, double x2, double y2) {
            drawSegment(x1, y1, x2, y2, c);
        });
    }
    // A value written into the drawing (its plate and text as the raster
    // draws them), kept until the next clear like a segment. A window that
    // draws no labels leaves it as it is here.
    virtual void drawLabel(const Label &l) { (void)l; }
    // The grid, a line every centimetre with a scale bar, shown or not; a
    // window with no grid leaves it as it is here.
    virtual void showGrid(bool on) { (void)on; }
    // What the measuring tools show over the circles, in order, in place of
    // what they showed; a window with no tools leaves it.
    virtual void showMarks(const std::vector<Marks> &m) { (void)m; }
    // The tools' labels drawn again over what a build drew, so that their
    // readings stay readable; a window with no tools leaves it.
    virtual void liftMarks() {}
    // Shades the area below the strip by the potential of the charges, under
    // the circles and the segments, until the next clear.
    virtual void shadePotential() = 0;
    // The same with a map already painted, width by height pixels of
    // 0xFFRRGGBB over the client area; a window that cannot take it shades
    // its own.
    virtual void showBackdrop(const uint32_t *pixels, int width, int height)
    {
        (void)pixels, (void)width, (void)height;
        shadePotential();
    }

    // The window itself.
    virtual float outerWidth() = 0;
    virtual float outerHeight() = 0;
    virtual float clientWidth() = 0;
    virtual float clientHeight() = 0;

    // The status label, the build button and the scroll bars.
    virtual float qtxtHeight() = 0;
    virtual void setQtxtText(const std::string &text) = 0;
    virtual void setGoCaption(const std::string &text) = 0;
    virtual int16_t barValue(Bar bar) = 0;
    // When the value changes, VQ's Change handler runs before this returns.
    virtual void setVQValue(int16_t v) = 0;
    // When the value changes, density's Change handler runs before this returns.
    virtual void setDensityValue(int16_t v) = 0;

    // The circles Shape(1)..Shape(50).
    virtual void createShape(int n) = 0; // hidden, with the settings of Shape(1)
    virtual void destroyShape(int n) = 0;
    virtual void setShapeWidth(int i, float w) = 0;
    virtual void setShapeHeight(int i, float h) = 0;
    virtual void setShapeLeft(int i, float left) = 0;
    virtual void setShapeTop(int i, float top) = 0;
    virtual float shapeLeft(int i) = 0;
    virtual float shapeTop(int i) = 0;
    virtual void setShapeFill(int i, uint32_t c) = 0;
    virtual uint32_t shapeFill(int i) = 0;
    virtual void setShapeTag(int i, const std::string &tag) = 0;
    virtual std::string shapeTag(int i) = 0;
    virtual void showShape(int i) = 0;
    virtual void repaintShape(int i) = 0;
    virtual void bringShapeToFront(int i) = 0;

    // The desktop.
    virtual void beep() = 0;
    virtual void seedRandomFromClock() = 0;
    virtual float nextRandom() = 0; // in [0, 1)
};
