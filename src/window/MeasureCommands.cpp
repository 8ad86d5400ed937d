#include "window/MainWindow.h"

#include <QAction>
#include <QCursor>
#include <QMouseEvent>

#include "window/ProbeView.h"

// The probe beside the pointer, off until the user asks for it; it reaches
// Form1 only through what it reads.

void MainWindow::setProbe(bool on)
{
    app.setChecked(Command::probe, on);
    if (on)
        showProbe(mapFromGlobal(QCursor::pos()));
    else if (probe)
        probe->hide();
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

// The readout at p, in the window's pixels, where the app has one: while the
// probe is on and p lies over the drawing area.
void MainWindow::showProbe(QPointF p)
{
    const std::optional<ProbeReadout> r = app.probe(twipsX(p.x()), twipsY(p.y()));
    if (r)
        probeBox().showAt(*r, p.toPoint());
    else if (probe)
        probe->hide();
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
