#include "window/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "app/Controls.h"
#include "build/Build.h"
#include "window/Following.h"
#include "window/ScreenFit.h"
#include "window/ScreenReader.h"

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

} // namespace

MainWindow::MainWindow() : Canvas(pixels(clientArea).size(), firstCircle(), frame)
{
    setWindowTitle(QString::fromStdString(windowCaption()));
    setFixedSize(pixels(clientArea).size());
    setWindowIcon(programIcon());
    c = buildControls(this);
    describeForScreenReaders(this, c);
    wire();
    buildMenu();
    setAcceptDrops(true);
    // Tab reaches the area after the controls; a press on it leaves the
    // focus where it was. The area is named as the page names it.
    setFocusPolicy(Qt::TabFocus);
    setObjectName(QStringLiteral("client"));
}

void MainWindow::wire()
{
    connect(c.addq, &QPushButton::clicked, this, [this] { run([this] { app.addq(); }); });
    connect(c.addqm, &QPushButton::clicked, this, [this] { run([this] { app.addqm(); }); });
    const std::pair<QPushButton *, void (Form1::*)()> clicks[] = {
        {c.delq, &Form1::delqClick},
        {c.clear, &Form1::clearClick},
    };
    for (const auto &click : clicks) {
        const auto handler = click.second;
        connect(click.first, &QPushButton::clicked, this,
                [this, handler] { run([this, handler] { (app.f.*handler)(); }); });
    }
    // With every option off, this is Form1::goClick itself. A picture that
    // follows the charges is built off the window's thread instead.
    connect(c.go, &QPushButton::clicked, this, [this] {
        if (follow->on())
            follow->build();
        else
            run([this] { app.go(); });
    });
    // A different value emits valueChanged, which runs the bar's Change
    // before setValue returns.
    connect(c.VQ, &QScrollBar::valueChanged, this, [this] { run([this] { app.f.vqChange(); }); });
    connect(c.density, &QScrollBar::valueChanged, this,
            [this] { run([this] { app.f.densityChange(); }); });
}

void MainWindow::start()
{
    handle([this] { app.start(); });
    c.addq->setFocus();
    const QSize outer = outerSize();
    const QRect screen = this->screen()->availableGeometry();
    move(screen.x() + (screen.width() - outer.width()) / 2,
         screen.y() + (screen.height() - outer.height()) / 2);
}

void MainWindow::clearSurface()
{
    if (follow && follow->on() && !follow->showing())
        follow->cancel();
    surface.clear();
    showNow();
}

void MainWindow::shadePotential()
{
    surface.shadePotential(TableScene(app.f, *this));
    showNow();
}

void MainWindow::showBackdrop(const uint32_t *pixels, int width, int height)
{
    surface.setBackdrop(QImage(reinterpret_cast<const uchar *>(pixels), width, height, width * 4,
                               QImage::Format_RGB32));
    showNow();
}

void MainWindow::drawSegment(double x1, double y1, double x2, double y2, uint32_t c)
{
    drawLine(x1, y1, x2, y2, c);
}

void MainWindow::drawPath(double x, double y, const double *p, int n, double H, uint32_t c)
{
    Canvas::drawPath(x, y, p, n, H, c);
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
// Shown larger, the area keeps the size it was laid out with.
float MainWindow::clientWidth() { return twips(placement().plain() ? width() : area().width()); }
float MainWindow::clientHeight() { return twips(placement().plain() ? height() : area().height()); }
float MainWindow::qtxtHeight() { return twips(ScreenFit::laidOut(c.qtxt).height()); }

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

void MainWindow::repaintShape(int i)
{
    ShapesOnRaster::repaintShape(i);
    showNow();
}

void MainWindow::beep() { QApplication::beep(); }
