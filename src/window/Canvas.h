#pragma once

#include <QWidget>
#include <chrono>

#include "Zoom.h"
#include "window/Surface.h"

// The client area: a widget that owns the retained raster of the background,
// the circles and the lines, paints what of it the window system asks for,
// and tells where the pointer is over it in twips. The raster keeps the
// picture when the widget changes size or moves to a screen of another pixel
// ratio.
class Canvas : public QWidget {
public:
    // size: the client area in pixels; first: Shape(1) as laid out.
    Canvas(QSize size, const Surface::Circle &first, Qt::WindowFlags flags);

    const QImage &raster() const { return surface.image(); }
    // The picture as the canvas holds it, for saving, copying and printing.
    const Surface &picture() const { return surface; }
    const Surface::Circle &circle(int i) const { return surface.circle(i); }

    // The client area shown larger: scaled by the placement's zoom in the
    // window, everything drawn anew at the new scale and the segments as
    // wide as the zoom. The plain placement gives back the area as laid
    // out, at the window's size, its picture drawn anew.
    void place(const Placement &p);
    const Placement &placement() const { return placed; }
    // The area as laid out, in pixels.
    QSize area() const { return laidOut; }
    // A pointer position in the window, in the area's twips.
    float twipsX(double x) const { return placed.twipsX(x); }
    float twipsY(double y) const { return placed.twipsY(y); }

protected:
    // Runs one handler, then lets the next repaint show what it changed.
    template <class H> void handle(H &&handler)
    {
        depth++;
        handler();
        depth--;
        update(onWindow(surface.takeDirty()));
        if (depth == 0)
            handled();
    }
    // After each handler that did not run inside another.
    virtual void handled() {}
    // Everything changed so far goes to the screen before this returns.
    void showNow();
    // A segment on the raster. A build runs without returning to the event
    // loop, so its lines reach the screen from here, at about the display's
    // rate.
    void drawLine(double x1, double y1, double x2, double y2, uint32_t c);
    // The segments of a path (see Window::drawPath), a few hundred at a
    // time, with the screen brought up to date between them as drawLine does.
    void drawPath(double x, double y, const double *p, int n, double H, uint32_t c);
    // The clock that paces the lines of a build onto the screen.
    virtual std::chrono::steady_clock::time_point now() const
    {
        return std::chrono::steady_clock::now();
    }

    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    Surface surface;

private:
    void fitRaster();
    // A rectangle of the area, in the window.
    QRect onWindow(const QRect &r) const;

    std::chrono::steady_clock::time_point shown;
    unsigned drawn = 0;
    Placement placed;
    QSize laidOut;
    int depth = 0; // handlers running
};
