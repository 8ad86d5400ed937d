#include "window/MainWindow.h"

#include <QAction>
#include <QCursor>
#include <QMouseEvent>

#include "window/ProbeView.h"

// Measuring the field: the probe beside the pointer, and the line of the
// potential through the point of a Ctrl+press on the background. Both are
// off until the user asks for them, and reach Form1 only through what they
// draw.

void MainWindow::addMeasureCommands()
{
    commands->addSeparator();
    commands->add({"Зонд",
                   {QKeySequence(Qt::CTRL | Qt::Key_I)},
                   [this](bool on) {
                       probing = on;
                       if (on)
                           showProbe(mapFromGlobal(QCursor::pos()));
                       else if (probe)
                           probe->hide();
                   },
                   true});
}

// Made the first time the probe is turned on: until then the window holds
// just its laid-out controls.
ProbeView &MainWindow::probeBox()
{
    if (!probe) {
        const QList<QWidget *> controls = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        probe = new ProbeView(this);
        for (QWidget *control : controls)
            probe->watch(control);
    }
    return *probe;
}

// The readout at p, in the window's pixels, while p lies over the drawing
// area: below the strip, inside the client area.
void MainWindow::showProbe(QPointF p)
{
    const double x = twipsX(p.x()), y = twipsY(p.y());
    const bool over =
        x >= 0 && x < scene::clientWidth && y > scene::stripHeight && y < scene::clientHeight;
    if (!probing || !over) {
        if (probe)
            probe->hide();
        return;
    }
    probeBox().showAt(probeReadout(f, *this, x, y), p.toPoint());
}

// With Ctrl a left press on the background (on a circle it draws nothing)
// measures; the press goes on to its handler all the same.
void MainWindow::measureAt(QMouseEvent *e)
{
    const double x = twipsX(e->position().x()), y = twipsY(e->position().y());
    if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier))
        handle([&] { drawLineThrough(f, *this, x, y); });
}

void MainWindow::leaveEvent(QEvent *e)
{
    if (probe)
        probe->hide();
    Canvas::leaveEvent(e);
}

void MainWindow::drawLabel(const Label &l)
{
    surface.label(l);
    showNow();
}
