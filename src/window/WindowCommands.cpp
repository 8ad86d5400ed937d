#include "window/MainWindow.h"

#include <QAction>
#include <QCursor>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include "app/Link.h"
#include "lang/Language.h"
#include "window/Following.h"
#include "window/ScreenFit.h"
#include "window/Translation.h"

// The window's commands beyond its buttons and bars: the context menu and
// its shortcuts, undo and redo, and the steps the pointer's drags make;
// scenes dropped on the window or named on the command line.

namespace {

// The one scene file among what is dropped on the window, or an empty text.
QString droppedFile(const QMimeData *m)
{
    const QList<QUrl> urls = m->hasUrls() ? m->urls() : QList<QUrl>();
    return urls.size() == 1 && urls[0].isLocalFile() ? urls[0].toLocalFile() : QString();
}

// The one link to a lesson among what is dropped on the window, as an
// address that is not a file's or as a text; or an empty text.
QString droppedLink(const QMimeData *m)
{
    const QList<QUrl> urls = m->hasUrls() ? m->urls() : QList<QUrl>();
    QString text = m->hasText() ? m->text().trimmed() : QString();
    if (urls.size() == 1 && !urls[0].isLocalFile())
        text = urls[0].toString(QUrl::FullyEncoded);
    else if (!urls.isEmpty())
        return QString();
    return looksLikeLink(text.toStdString()) ? text : QString();
}

// The buttons as the pointer handlers number them.
int buttonCode(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

} // namespace

int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

void MainWindow::buildMenu()
{
    setUpView();
    commands = new CommandMenu(this);
    for (const CommandEntry &e : commandTable()) {
        if (e.separatorAbove)
            commands->addSeparator();
        if (e.id == Command::examples) {
            commands->addExamples(e, examplesIn(examplesFolder()), [this](const QString &path) {
                run([&] { actions.open(path); });
            });
            continue;
        }
        if (e.id == Command::language) {
            commands->addLanguages(e, [this](int language) { chooseLanguage(language); });
            continue;
        }
        QAction *a = commands->add(e, does(e.id));
        if (e.id == Command::undo)
            undoAction = a;
        else if (e.id == Command::redo)
            redoAction = a;
        else if (e.id == Command::fullScreen)
            fullAction = a;
    }
    leaveFullScreenWithEsc();
    refreshUndo();
    connect(commands, &QMenu::aboutToShow, this, [this] { refreshUndo(); });

    // The keyboard's ways to the menu, wherever the focus is. The menu event
    // that some window systems send for the Menu key goes to the focused
    // control, which keeps it, like a right press, to itself.
    using K = QKeySequence;
    auto *key = new QAction(this);
    key->setShortcuts({K(Qt::Key_Menu), K(Qt::SHIFT | Qt::Key_F10)});
    addAction(key);
    connect(key, &QAction::triggered, this, [this] { popupMenu(menuPlace()); });
}

// The window keeps the language it started in: the choice is kept, and
// speaks from the next start on, which the message says in the language
// chosen.
void MainWindow::chooseLanguage(int language)
{
    keepLanguage(language);
    if (language != languageNow())
        actions.dialogs.inform(
            QString::fromUtf8(T(language, "Язык сменится при следующем запуске программы.")));
}

// What each command of the table does in this window.
std::function<void(bool)> MainWindow::does(Command c)
{
    // Those of the files and the picture, each one handler.
    const std::pair<Command, void (SceneActions::*)()> scenes[] = {
        {Command::open, &SceneActions::chooseAndOpen},
        {Command::save, &SceneActions::chooseAndSave},
        {Command::shareLink, &SceneActions::copyLink},
        {Command::savePicture, &SceneActions::chooseAndSavePicture},
        {Command::savePictureSvg, &SceneActions::chooseAndSaveSvg},
        {Command::copyPicture, &SceneActions::copyPicture},
        {Command::print, &SceneActions::printPicture},
    };
    for (const auto &[id, act] : scenes) {
        if (id == c)
            return [this, act = act](bool) { run([this, act] { (actions.*act)(); }); };
    }
    switch (c) {
    // Undo and redo close a step still open themselves: they are no step.
    case Command::undo:
    case Command::redo:
        return [this, undo = c == Command::undo](bool) {
            handle([&] { undo ? app.undo() : app.redo(); });
            refreshUndo();
        };
    case Command::fullScreen:
        return [this](bool on) { fit->setFullScreen(on); };
    case Command::follow:
        return [this](bool on) { follow->setOn(on); };
    case Command::probe:
        return [this](bool on) { setProbe(on); };
    default: // an option of the picture or a tool
        return [this, c, checkable = commandEntry(c).checkable](bool on) {
            checkable ? app.setChecked(c, on) : app.carryOut(c);
            follow->changed();
        };
    }
}

void MainWindow::refreshUndo()
{
    undoAction->setEnabled(app.enabled(Command::undo));
    redoAction->setEnabled(app.enabled(Command::redo));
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

// What a press, a move, a release and a double-click mean is the app's; the
// window gives them the pointer in the area's twips and opens the menu when
// a press asks for it.
void MainWindow::mousePressEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    bool menu = false;
    handle([&] {
        menu = app.press(buttonCode(e->button()), buttonCode(e->buttons()),
                         shiftCode(e->modifiers()), twipsX(p.x()), twipsY(p.y()));
    });
    if (menu)
        popupMenu(e->globalPosition().toPoint());
    refreshUndo();
}

void MainWindow::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    handle([&] {
        app.move(buttonCode(e->buttons()), shiftCode(e->modifiers()), twipsX(p.x()), twipsY(p.y()));
    });
    showProbe(p);
    refreshUndo();
}

void MainWindow::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    handle([&] {
        app.release(buttonCode(e->button()), buttonCode(e->buttons()), shiftCode(e->modifiers()),
                    twipsX(p.x()), twipsY(p.y()));
    });
    refreshUndo();
}

// Qt reports the second press of a double-click as the double-click alone;
// QWidget's own handler would take it for a press as well.
void MainWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    handle([this] { app.doubleClick(); });
    refreshUndo();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *e)
{
    if (!droppedFile(e->mimeData()).isEmpty() || !droppedLink(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *e)
{
    const QString path = droppedFile(e->mimeData()), link = droppedLink(e->mimeData());
    if (path.isEmpty() && link.isEmpty())
        return;
    e->acceptProposedAction();
    if (!link.isEmpty())
        openLink(link);
    else
        run([&] { actions.open(path); });
}

void MainWindow::openArguments(const QStringList &args)
{
    if (args.size() < 2)
        return;
    QTimer::singleShot(0, this, [this, arg = args[1]] {
        if (looksLikeLink(arg.toStdString()))
            openLink(arg);
        else
            run([&] { actions.open(arg); });
    });
}

// A new lesson: no step leads back from it, and the menu shows what a link
// chooses, the picture's options, the grid and the tools; full screen, following and
// the probe stay as they were.
void MainWindow::openLink(const QString &link)
{
    handle([&] { actions.openLink(link); });
    refreshUndo();
}

// The check marks of the options and tools the app keeps, as it has them
// now: a scene file or a link may have turned one on, and a key pressed
// next must turn it off.
void MainWindow::syncChecks()
{
    if (!commands)
        return;
    for (const CommandEntry &e : commandTable()) {
        if (!e.checkable || e.id == Command::fullScreen || e.id == Command::follow)
            continue;
        QAction *a = commands->command(QString::fromUtf8(e.text));
        if (a && a->isChecked() != app.checked(e.id))
            a->setChecked(app.checked(e.id));
    }
}
