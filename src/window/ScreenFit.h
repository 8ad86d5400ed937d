#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <vector>

#include "Zoom.h"

class Canvas;
class QAction;
class QWidget;

// The window shown larger, for a room: zoomed in steps, the window as large
// as the zoomed client area and still of fixed size, or the whole screen,
// the client area scaled to the largest size that fits and centred. The
// controls keep their places in the area, scaled with it, fonts included.
class ScreenFit : public QObject {
public:
    explicit ScreenFit(Canvas &w);

    bool fullScreen() const { return full; }
    double zoom() const { return z; }
    void setFullScreen(bool on);
    void zoomIn();
    void zoomOut();
    void zoomReset();
    // A control's place as laid out, in pixels, whatever the zoom.
    static QRect laidOut(const QWidget *control);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void setZoom(double zoom);
    void remember();
    void lay(const Placement &p);

    struct Laid {
        QWidget *control;
        QRect place;
        QFont font;
        bool ownFont;
    };
    Canvas &w;
    double z = 1;
    bool full = false;
    QRect normal; // the window's place before the full screen
    std::vector<Laid> laid;
};
