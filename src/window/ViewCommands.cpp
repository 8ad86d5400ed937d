#include "window/MainWindow.h"

#include <QAction>

#include "window/Following.h"
#include "window/ScreenFit.h"
#include "window/ScreenReader.h"

// The commands for a lesson on a projector: full screen and zoom, and the
// picture that follows the charges. All are off at every start, and none
// reaches Form1 but through its handlers.

void MainWindow::setUpView()
{
    using K = QKeySequence;
    fit = new ScreenFit(*this);
    follow = new Following(*this);
    // The zoom's keys, wherever the focus is in the window.
    const std::pair<QList<QKeySequence>, void (ScreenFit::*)()> zooms[] = {
        {{K(Qt::CTRL | Qt::Key_Equal), K(Qt::CTRL | Qt::Key_Plus)}, &ScreenFit::zoomIn},
        {{K(Qt::CTRL | Qt::Key_Minus)}, &ScreenFit::zoomOut},
        {{K(Qt::CTRL | Qt::Key_0)}, &ScreenFit::zoomReset},
    };
    for (const auto &zoom : zooms) {
        auto *a = new QAction(this);
        a->setShortcuts(zoom.first);
        addAction(a);
        connect(a, &QAction::triggered, fit, [f = fit, step = zoom.second] { (f->*step)(); });
    }
}

// Esc leaves the full screen, and does nothing otherwise.
void MainWindow::leaveFullScreenWithEsc()
{
    auto *leave = new QAction(this);
    leave->setShortcut(QKeySequence(Qt::Key_Escape));
    leave->setEnabled(false);
    addAction(leave);
    connect(leave, &QAction::triggered, fullAction, [full = fullAction] { full->trigger(); });
    connect(fullAction, &QAction::toggled, leave, &QAction::setEnabled);
}

// Whatever a handler changed, the area's description tells it, and the frame
// of the focused item follows it.
void MainWindow::handled()
{
    follow->changed();
    syncChecks();
    describeArea(this, app.areaSaid());
    if (hasFocus())
        update();
}

void MainWindow::showGrid(bool on) { surface.setGrid(on, qtxtHeight()); }

void MainWindow::showMarks(const std::vector<Marks> &m) { surface.setMarks(m); }
void MainWindow::liftMarks() { surface.liftMarks(); }

bool MainWindow::showPicture(PictureAnswer &&a)
{
    return readyForAnswer(app.f, *this, surface.raster(), a) && surface.show(std::move(a));
}
