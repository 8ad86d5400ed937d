#include "window/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include "window/Twips.h"

Canvas::Canvas(QSize size, const Surface::Circle &first, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), surface(size, devicePixelRatioF(), scene::background,
                                       palette().color(QPalette::WindowText).rgb(), first),
      laidOut(size)
{
    resize(size);
    // Every pixel comes from the raster: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // moves count with no button held, too
}

void Canvas::showNow()
{
    repaint(onWindow(surface.takeDirty()));
    shown = now();
}

void Canvas::drawLine(double x1, double y1, double x2, double y2, uint32_t c)
{
    surface.line(x1, y1, x2, y2, c);
    // The clock is read only every so many segments: a segment costs less
    // than reading it.
    using namespace std::chrono_literals;
    if (++drawn % 64 == 0 && now() - shown >= 16ms)
        showNow();
}

void Canvas::drawPath(double x, double y, const double *p, int n, double H, uint32_t c)
{
    using namespace std::chrono_literals;
    for (int k = 0; k < n; k += 256) {
        const int m = std::min(n - k, 256);
        surface.path(k ? p[2 * k - 2] : x, k ? p[2 * k - 1] : y, p + 2 * k, m, H, c);
        if (now() - shown >= 16ms)
            showNow();
    }
}

// A move to another screen, whose pixel ratio may differ, reaches the widget
// as this event alone; a window first shown may stand on another screen than
// the one it was built for.
bool Canvas::event(QEvent *e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::Show)
        fitRaster();
    return done;
}

void Canvas::resizeEvent(QResizeEvent *) { fitRaster(); }

void Canvas::fitRaster()
{
    if (!placed.plain()) {
        // The kept lines are drawn anew at the width of the new scale.
        const double ratio = placed.zoom * devicePixelRatioF();
        surface.setLineWidth(placed.lineWidth());
        if (laidOut != surface.size() || ratio != surface.ratio())
            surface.redraw(laidOut, ratio);
        update();
        return;
    }
    if (surface.raster().lineWidth() != 1)
        surface.setLineWidth(1);
    if (size() == surface.size() && devicePixelRatioF() == surface.ratio())
        return;
    surface.reshape(size(), devicePixelRatioF());
    update(surface.takeDirty());
}

// Back to the area as laid out, the picture is drawn anew too, its lines one
// pixel wide again, rather than carried over from the wider ones.
void Canvas::place(const Placement &p)
{
    const bool back = p.plain() && !placed.plain();
    placed = p;
    if (back) {
        surface.setLineWidth(1);
        surface.redraw(laidOut, devicePixelRatioF());
        update();
    }
    fitRaster();
}

QRect Canvas::onWindow(const QRect &r) const
{
    if (placed.plain())
        return r;
    const PixelRect s = placed.shown({r.x(), r.y(), r.width(), r.height()});
    return QRect(s.x, s.y, s.width, s.height);
}

// Shown larger, the raster has as many device pixels to a pixel of the
// window as the screen, so it is drawn unscaled; the margin around it takes
// the background's colour.
void Canvas::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRectF r = e->rect();
    if (placed.plain()) {
        p.drawImage(r, surface.image(), surface.onRaster(r));
        return;
    }
    const double dpr = devicePixelRatioF();
    const QImage &img = surface.image();
    const QRectF area(placed.x, placed.y, img.width() / dpr, img.height() / dpr);
    p.fillRect(r, QColor(rgb(scene::background)));
    const QRectF part = r & area;
    if (part.isEmpty())
        return;
    p.drawImage(part, img,
                QRectF((part.x() - placed.x) * dpr, (part.y() - placed.y) * dpr, part.width() * dpr,
                       part.height() * dpr));
}
