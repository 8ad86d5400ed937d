#include "window/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "window/ScreenReader.h"
#include "window/Twips.h"

namespace {

constexpr Qt::WindowFlags frame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowCloseButtonHint;

// Every size of the icon that the build embeds, each drawn for its size.
QIcon programIcon()
{
    QIcon icon;
    for (const QFileInfo &file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    return icon;
}

// Whether a press at p lands on a charge, by the pointer handlers' own test:
// within R of its centre, the edge included.
bool onCharge(const Form1 &f, QPointF p)
{
    const float x = twips(p.x()), y = twips(p.y());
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

MainWindow::MainWindow() : Canvas(f, pixels(clientArea).size(), firstCircle(), frame)
{
    setWindowTitle(QStringLiteral("Зарион - версия 1.1"));
    setFixedSize(pixels(clientArea).size());
    setWindowIcon(programIcon());
    c = buildControls(this);
    describeForScreenReaders(this, c);
    wire();
    buildMenu();
    setAcceptDrops(true);
}

void MainWindow::wire()
{
    const std::pair<QPushButton *, void (Form1::*)()> clicks[] = {
        {c.addq, &Form1::addqClick}, {c.addqm, &Form1::addqmClick}, {c.delq, &Form1::delqClick},
        {c.go, &Form1::goClick},     {c.clear, &Form1::clearClick},
    };
    for (auto [b, handler] : clicks)
        connect(b, &QPushButton::clicked, this, [this, handler] { run([&] { (f.*handler)(); }); });
    // A different value emits valueChanged, which runs the bar's Change
    // before setValue returns.
    connect(c.VQ, &QScrollBar::valueChanged, this, [this] { run([this] { f.vqChange(); }); });
    connect(c.density, &QScrollBar::valueChanged, this,
            [this] { run([this] { f.densityChange(); }); });
}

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
    // Options the user switches on and off go last, after a separator, each a
    // checkable command.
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

void MainWindow::start()
{
    handle([this] { f.load(); });
    c.addq->setFocus();
    const QSize outer = outerSize();
    const QRect screen = this->screen()->availableGeometry();
    move(screen.x() + (screen.width() - outer.width()) / 2,
         screen.y() + (screen.height() - outer.height()) / 2);
}

void MainWindow::clearSurface()
{
    surface.clear();
    showNow();
}

void MainWindow::drawSegment(double x1, double y1, double x2, double y2, uint32_t c)
{
    drawLine(x1, y1, x2, y2, c);
}

// Where the window system has not reported the frame yet (X11, before the
// window is mapped, which is when Load runs), the frame is estimated as the
// style's title bar above and its frame width on every side.
QSize MainWindow::outerSize() const
{
    const QRect frame = frameGeometry();
    if (frame.size() != size())
        return frame.size();
    const int fw = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int tb = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return size() + QSize(2 * fw, tb + 2 * fw);
}

float MainWindow::outerWidth() { return twips(outerSize().width()); }
float MainWindow::outerHeight() { return twips(outerSize().height()); }
float MainWindow::clientWidth() { return twips(width()); }
float MainWindow::clientHeight() { return twips(height()); }
float MainWindow::qtxtHeight() { return twips(c.qtxt->height()); }

void MainWindow::setQtxtText(const std::string &text)
{
    c.qtxt->setText(QString::fromStdString(text));
    nameAfterText(c.qtxt);
}

void MainWindow::setGoCaption(const std::string &text)
{
    c.go->setText(QString::fromStdString(text));
    c.go->repaint(); // shows at once, while the build runs
}

int16_t MainWindow::barValue(Bar b) { return int16_t((b == Bar::VQ ? c.VQ : c.density)->value()); }

void MainWindow::setVQValue(int16_t v) { c.VQ->setValue(v); }
void MainWindow::setDensityValue(int16_t v) { c.density->setValue(v); }

void MainWindow::createShape(int n) { surface.create(n); }
void MainWindow::destroyShape(int n) { surface.destroy(n); }

void MainWindow::setShapeWidth(int i, float w)
{
    surface.change(i, [w](Surface::Circle &s) { s.width = w; });
}

void MainWindow::setShapeHeight(int i, float h)
{
    surface.change(i, [h](Surface::Circle &s) { s.height = h; });
}

void MainWindow::setShapeLeft(int i, float left)
{
    surface.change(i, [left](Surface::Circle &s) { s.left = left; });
}

void MainWindow::setShapeTop(int i, float top)
{
    surface.change(i, [top](Surface::Circle &s) { s.top = top; });
}

void MainWindow::setShapeFill(int i, uint32_t fill)
{
    surface.change(i, [fill](Surface::Circle &s) { s.fill = fill; });
}

void MainWindow::setShapeTag(int i, const std::string &tag) { surface.setTag(i, tag); }

void MainWindow::showShape(int i)
{
    surface.change(i, [](Surface::Circle &s) { s.visible = true; });
}

void MainWindow::repaintShape(int i)
{
    surface.change(i, [](Surface::Circle &) {});
    showNow();
}

void MainWindow::bringShapeToFront(int i) { surface.raise(i); }

void MainWindow::beep() { QApplication::beep(); }

void MainWindow::seedRandomFromClock()
{
    const auto t = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seed{uint32_t(t), uint32_t(uint64_t(t) >> 32)};
    gen.seed(seed);
}

// 24 random bits over 2^24: never 1.
float MainWindow::nextRandom() { return float(gen() >> 8) * 0x1p-24f; }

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
    Canvas::mousePressEvent(e);
    // The menu takes the release, so the press ends its step itself.
    if (e->buttons() == Qt::RightButton && rect().contains(e->position().toPoint()) &&
        !onCharge(f, e->position())) {
        endDrag();
        popupMenu(e->globalPosition().toPoint());
    }
    refreshUndo();
}

void MainWindow::mouseMoveEvent(QMouseEvent *e)
{
    Canvas::mouseMoveEvent(e);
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
