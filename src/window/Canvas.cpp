#include "window/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "Form1.h"
#include "window/Twips.h"

namespace {

// The buttons and modifier keys as the pointer handlers number them.
int buttonCode(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

Canvas::Canvas(Form1 &f, QSize size, const Surface::Circle &first, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), surface(size, devicePixelRatioF(), scene::background,
                                       palette().color(QPalette::WindowText).rgb(), first),
      f(f)
{
    resize(size);
    // Every pixel comes from the raster: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // moves count with no button held, too
}

void Canvas::showNow()
{
    repaint(surface.takeDirty());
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
    if (size() == surface.size() && devicePixelRatioF() == surface.ratio())
        return;
    surface.reshape(size(), devicePixelRatioF());
    update(surface.takeDirty());
}

void Canvas::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRectF r = e->rect();
    p.drawImage(r, surface.image(), surface.onRaster(r));
}

void Canvas::mousePressEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    handle([&] {
        f.mouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), twips(p.x()), twips(p.y()));
    });
}

void Canvas::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    handle([&] {
        f.mouseMove(buttonCode(e->buttons()), shiftCode(e->modifiers()), twips(p.x()),
                    twips(p.y()));
    });
}

void Canvas::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    handle([&] {
        f.mouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), twips(p.x()), twips(p.y()));
    });
}

// Qt reports the second press of a double-click as the double-click alone;
// QWidget's own handler would take it for a press as well.
void Canvas::mouseDoubleClickEvent(QMouseEvent *)
{
    handle([this] { f.dblClick(); });
}
