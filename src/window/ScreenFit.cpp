/*
 * Scales a window of fixed layout with its controls, by zoom or to fill the screen. Both ways end
 * in lay, which works from the places and fonts kept at its first call, so repeated zooms gather
 * no rounding, and then hands the placement to the canvas. A zoom set in full screen is only
 * stored, and takes effect on leaving it.
 */
#include "window/ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "window/Canvas.h"

namespace {

const char *const placeProperty = "laidOut";

PixelSize sizeOf(QSize s) { return {s.width(), s.height()}; }

} // namespace

ScreenFit::ScreenFit(Canvas &w) : QObject(&w), w(w) { w.installEventFilter(this); }

QRect ScreenFit::laidOut(const QWidget *control)
{
    const QVariant v = control->property(placeProperty);
    return v.isValid() ? v.toRect() : control->geometry();
}

void ScreenFit::remember()
{
    // Kept once: after the first lay the geometry may be scaled already, and taking it again would
    // compound the zoom.
    if (!laid.empty())
        return;
    for (QWidget *c : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (c->isWindow())
            continue;
        c->setProperty(placeProperty, c->geometry());
        laid.push_back({c, c->geometry(), c->font(), c->testAttribute(Qt::WA_SetFont)});
    }
}

// Each edge scaled and rounded on its own, so that controls that meet as
// laid out still meet.
void ScreenFit::lay(const Placement &p)
{
    remember();
    for (const Laid &l : laid) {
        if (p.plain()) {
            l.control->setGeometry(l.place);
            // A default QFont clears the control's own font, so it inherits its parent's again.
            l.control->setFont(l.ownFont ? l.font : QFont());
            continue;
        }
        const auto at = [&](double base, int v) { return int(std::lround(base + v * p.zoom)); };
        // At zoom 1.25 from base 0, a control at 10, 10 wide, runs from 13 to 25, and its
        // neighbour from 0 ends at 13. Rounding the width alone would give 13 and end at 26.
        const int x0 = at(p.x, l.place.left()), x1 = at(p.x, l.place.left() + l.place.width());
        const int y0 = at(p.y, l.place.top()), y1 = at(p.y, l.place.top() + l.place.height());
        l.control->setGeometry(x0, y0, x1 - x0, y1 - y0);
        QFont f = l.font;
        f.setPointSizeF(l.font.pointSizeF() * p.zoom);
        l.control->setFont(f);
    }
    w.place(p);
}

void ScreenFit::setZoom(double zoom)
{
    z = zoom;
    if (full)
        return;
    const PixelSize s = zoomed(sizeOf(w.area()), z);
    w.setFixedSize(s.width, s.height);
    lay(z == 1 ? Placement{} : Placement{z, 0, 0});
}

void ScreenFit::zoomIn()
{
    QScreen *screen = w.screen();
    const QSize frame = w.frameGeometry().size() - w.geometry().size();
    setZoom(::zoomIn(z, largestZoom(sizeOf(w.area()), sizeOf(frame),
                                    sizeOf(screen->availableGeometry().size()))));
}

void ScreenFit::zoomOut() { setZoom(::zoomOut(z)); }
void ScreenFit::zoomReset() { setZoom(1); }

// Where no window manager runs, nothing else makes the window as large as the
// screen: it takes the screen's geometry itself.
void ScreenFit::setFullScreen(bool on)
{
    if (on == full)
        return;
    // Set before the window changes size, as the event filter goes by it: resizes on entering are
    // fitted, those on leaving are not.
    full = on;
    if (on) {
        // Only the position is used on return; the size is worked out anew, since the zoom may
        // have changed meanwhile.
        normal = w.geometry();
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w.showFullScreen();
        w.setGeometry(w.screen()->geometry());
        lay(fitCentred(sizeOf(w.area()), sizeOf(w.size())));
        return;
    }
    w.showNormal();
    const PixelSize s = zoomed(sizeOf(w.area()), z);
    w.setFixedSize(s.width, s.height);
    w.setGeometry(normal.x(), normal.y(), s.width, s.height);
    lay(z == 1 ? Placement{} : Placement{z, 0, 0});
}

bool ScreenFit::eventFilter(QObject *o, QEvent *e)
{
    if (full && o == &w && e->type() == QEvent::Resize)
        lay(fitCentred(sizeOf(w.area()), sizeOf(w.size())));
    return QObject::eventFilter(o, e);
}
