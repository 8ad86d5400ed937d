#pragma once

#include <functional>
#include <random>

#include "Window.h"
#include "app/App.h"
#include "headless/ShapesOnRaster.h"
#include "window/Canvas.h"
#include "window/Controls.h"
#include "window/Menu.h"
#include "window/SceneActions.h"

class Following;
class ProbeView;
class ScreenFit;

// The modifier keys as the app numbers them: 1 Shift, 2 Ctrl, 4 Alt.
int shiftCode(Qt::KeyboardModifiers m);

// The program's one window: the canvas of the client area with the controls
// over it, carrying out for Form1's handlers every operation they ask of a
// window, and wiring the controls' events to those handlers.
class MainWindow : public Canvas, public ShapesOnRaster<MainWindow> {
public:
    // The window with its controls as laid out; Form1's state is not yet set.
    MainWindow();
    // What happens between creating the window and showing it: Load runs,
    // the focus goes to addq, and the window is centred on its screen. Apart
    // from the constructor, so that every call of Load reaches the overrides
    // of a class derived from this one.
    void start();

    Form1 &form() { return app.f; }
    History &history() { return app.h; }
    // Open, save, examples and the picture; their dialogs can be replaced.
    SceneActions &scenes() { return actions; }
    CommandMenu &menu() { return *commands; }

    // Opens the scene named first after the program's name, once the event
    // loop runs; the start-up scene stays when there is none or it is refused.
    void openArguments(const QStringList &args);
    // Opens the lesson of a link as a new one, its options checked in the
    // menu; a warning when it is refused.
    void openLink(const QString &link);
    // A language chosen in the menu: kept for the next start.
    void chooseLanguage(int language);
    // The context menu beside a point on the screen.
    void popupMenu(QPoint global);
    // Full screen and zoom, and the picture that follows the charges.
    ScreenFit &screenFit() { return *fit; }
    Following &following() { return *follow; }
    const PictureOptions &pictureOptions() const { return app.options; }
    // Shows a followed picture as a handler would.
    template <class H> void showFollowed(H &&draw) { handle(std::forward<H>(draw)); }
    // A finished picture in place of what the area shows; false when it was
    // made for another size or scale.
    bool showPicture(PictureAnswer &&a);

    // The drawing surface.
    void clearSurface() override;
    void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override;
    void drawPath(double x, double y, const double *p, int n, double H, uint32_t c) override;
    void shadePotential() override;
    void showBackdrop(const uint32_t *pixels, int width, int height) override;

    // The window itself.
    float outerWidth() override;
    float outerHeight() override;
    float clientWidth() override;
    float clientHeight() override;

    // The status label, the build button and the scroll bars.
    float qtxtHeight() override;
    void setQtxtText(const std::string &text) override;
    void setGoCaption(const std::string &text) override;
    int16_t barValue(Bar bar) override;
    void setVQValue(int16_t v) override;
    void setDensityValue(int16_t v) override;

    // The circles, as every raster front end has them, but that a repaint
    // shows at once, while a handler runs.
    void repaintShape(int i) override;
    Surface &drawing() { return surface; }

    // The desktop.
    void beep() override;

    // Values written into the picture.
    void drawLabel(const Label &l) override;
    void showGrid(bool on) override;
    void showMarks(const std::vector<Marks> &m) override;
    void liftMarks() override;
    // The probe's readout, hidden when the probe is off; none before the
    // probe is first turned on.
    const ProbeView *probeView() const { return probe; }

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void leaveEvent(QEvent *e) override;
    // The keys of the area, with it focused by Tab.
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void handled() override;

private:
    QSize outerSize() const;
    void wire();
    void buildMenu();
    std::function<void(bool)> does(Command c);
    void setUpView();
    void leaveFullScreenWithEsc();
    void setProbe(bool on);
    void showProbe(QPointF p);
    ProbeView &probeBox();
    // One handler as one step to undo.
    template <class H> void run(H &&handler)
    {
        handle([&] { app.step(handler); });
        refreshUndo();
    }
    void refreshUndo();
    void syncChecks();
    QPoint menuPlace() const;

    App app{*this};
    Controls c{};
    SceneActions actions{this, app, surface};
    CommandMenu *commands = nullptr;
    QAction *undoAction = nullptr, *redoAction = nullptr, *fullAction = nullptr;
    ScreenFit *fit = nullptr;
    Following *follow = nullptr;
    ProbeView *probe = nullptr;
};
