#include "window/MainWindow.h"

#include <QAction>
#include <QCursor>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include "window/Following.h"

// The window's commands beyond its buttons and bars: the context menu and
// its shortcuts, undo and redo, and the steps the pointer's drags make;
// scenes dropped on the window or named on the command line.

namespace {

// Whether a press at p lands on a charge, by the pointer handlers' own test:
// within R of its centre, the edge included.
bool onCharge(const Form1 &f, float x, float y)
{
    for (int i = 1; i <= f.nqmax; i++) {
        if ((f.xq[i] - x) * (f.xq[i] - x) + (f.yq[i] - y) * (f.yq[i] - y) <= f.R * f.R)
            return true;
    }
    return false;
}

// The one scene file among what is dropped on the window, or an empty text.
QString droppedFile(const QMimeData *m)
{
    const QList<QUrl> urls = m->hasUrls() ? m->urls() : QList<QUrl>();
    return urls.size() == 1 && urls[0].isLocalFile() ? urls[0].toLocalFile() : QString();
}

} // namespace

void MainWindow::buildMenu()
{
    using K = QKeySequence;
    const auto does = [this](void (SceneActions::*a)()) {
        return [this, a](bool) { run([&] { (actions.*a)(); }); };
    };
    commands = new CommandMenu(this);
    commands->add(
        {"Открыть сцену…", {K(Qt::CTRL | Qt::Key_O)}, does(&SceneActions::chooseAndOpen)});
    commands->add(
        {"Сохранить сцену…", {K(Qt::CTRL | Qt::Key_S)}, does(&SceneActions::chooseAndSave)});
    commands->addExamples(examplesIn(examplesFolder()),
                          [this](const QString &path) { run([&] { actions.open(path); }); });
    commands->addSeparator();
    commands->add({"Сохранить рисунок…",
                   {K(Qt::CTRL | Qt::Key_E)},
                   does(&SceneActions::chooseAndSavePicture)});
    commands->add(
        {"Копировать рисунок", {K(Qt::CTRL | Qt::Key_C)}, does(&SceneActions::copyPicture)});
    commands->add({"Печать…", {K(Qt::CTRL | Qt::Key_P)}, does(&SceneActions::printPicture)});
    commands->addSeparator();
    // Undo and redo close a step still open themselves: they are no step.
    undoAction = commands->add({"Отменить", {K(Qt::CTRL | Qt::Key_Z)}, [this](bool) {
                                    handle([this] { h.undo(); });
                                    refreshUndo();
                                }});
    redoAction = commands->add(
        {"Повторить", {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), K(Qt::CTRL | Qt::Key_Y)}, [this](bool) {
             handle([this] { h.redo(); });
             refreshUndo();
         }});
    addPictureOptions();
    addViewCommands();
    addMeasureCommands();
    refreshUndo();
    connect(commands, &QMenu::aboutToShow, this, [this] { refreshUndo(); });

    // The keyboard's ways to the menu, wherever the focus is. The menu event
    // that some window systems send for the Menu key goes to the focused
    // control, which keeps it, like a right press, to itself.
    auto *key = new QAction(this);
    key->setShortcuts({K(Qt::Key_Menu), K(Qt::SHIFT | Qt::Key_F10)});
    addAction(key);
    connect(key, &QAction::triggered, this, [this] { popupMenu(menuPlace()); });
}

// Options the user switches on and off go last, after a separator, each a
// checkable command. All are off at every start and none is saved.
void MainWindow::addPictureOptions()
{
    using K = QKeySequence;
    commands->addSeparator();
    const auto option = [this](bool PictureOptions::*o) {
        return [this, o](bool on) {
            options.*o = on;
            follow->changed();
        };
    };
    commands->add(
        {"Точные линии", {K(Qt::CTRL | Qt::Key_L)}, option(&PictureOptions::precise), true});
    commands->add(
        {"Силовые линии", {K(Qt::CTRL | Qt::Key_F)}, option(&PictureOptions::fieldLines), true});
    commands->add(
        {"Карта потенциала", {K(Qt::CTRL | Qt::Key_M)}, option(&PictureOptions::map), true});
    commands->add({"Семейство эквипотенциалей",
                   {K(Qt::CTRL | Qt::Key_D)},
                   option(&PictureOptions::family),
                   true});
    commands->add(
        {"Стрелки поля", {K(Qt::CTRL | Qt::Key_G)}, option(&PictureOptions::arrows), true});
}

void MainWindow::refreshUndo()
{
    undoAction->setEnabled(h.canUndo());
    redoAction->setEnabled(h.canRedo());
}

void MainWindow::popupMenu(QPoint global)
{
    refreshUndo();
    commands->popup(global);
}

// From the keyboard the menu opens at the pointer when it is over the
// window, and in the middle of the window otherwise.
QPoint MainWindow::menuPlace() const
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    return mapToGlobal(rect().contains(p) ? p : rect().center());
}

// A drag is one step to undo, from the first button down to the last one up.
// A release that went to a menu or a dialog instead ends the step at the
// next press.
void MainWindow::mousePressEvent(QMouseEvent *e)
{
    if (e->buttons() == e->button()) {
        endDrag();
        h.begin();
        dragging = true;
    }
    measureAt(e);
    Canvas::mousePressEvent(e);
    // The menu takes the release, so the press ends its step itself.
    if (e->buttons() == Qt::RightButton && rect().contains(e->position().toPoint()) &&
        !onCharge(f, twipsX(e->position().x()), twipsY(e->position().y()))) {
        endDrag();
        popupMenu(e->globalPosition().toPoint());
    }
    refreshUndo();
}

void MainWindow::mouseMoveEvent(QMouseEvent *e)
{
    Canvas::mouseMoveEvent(e);
    showProbe(e->position());
    refreshUndo();
}

void MainWindow::mouseReleaseEvent(QMouseEvent *e)
{
    Canvas::mouseReleaseEvent(e);
    if (e->buttons() == Qt::NoButton)
        endDrag();
    refreshUndo();
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent *e)
{
    h.change([&] { Canvas::mouseDoubleClickEvent(e); });
    refreshUndo();
}

void MainWindow::endDrag()
{
    if (dragging)
        h.commit();
    dragging = false;
}

void MainWindow::dragEnterEvent(QDragEnterEvent *e)
{
    if (!droppedFile(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *e)
{
    const QString path = droppedFile(e->mimeData());
    if (path.isEmpty())
        return;
    e->acceptProposedAction();
    run([&] { actions.open(path); });
}

void MainWindow::openArguments(const QStringList &args)
{
    if (args.size() < 2)
        return;
    QTimer::singleShot(0, this, [this, path = args[1]] { run([&] { actions.open(path); }); });
}
