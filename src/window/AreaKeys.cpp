#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "window/MainWindow.h"
#include "window/ScreenReader.h"

// The keys of the drawing area, while it has the focus: each goes to the app
// by its name in the table of keys, and what it did is said; the area and
// the item the keys act on show a dotted frame.

namespace {

// The table's name of a key: the DOM's code, from where it lies, so that a
// Russian layout gives the same. Qt tells the keypad's keys by a modifier.
const char *keyName(const QKeyEvent *e)
{
    const bool pad = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Left:
        return "ArrowLeft";
    case Qt::Key_Right:
        return "ArrowRight";
    case Qt::Key_Up:
        return "ArrowUp";
    case Qt::Key_Down:
        return "ArrowDown";
    case Qt::Key_PageUp:
        return "PageUp";
    case Qt::Key_PageDown:
        return "PageDown";
    case Qt::Key_Insert:
        return "Insert";
    case Qt::Key_Delete:
        return "Delete";
    case Qt::Key_Return:
        return "Enter";
    case Qt::Key_Enter:
        return "NumpadEnter";
    // Shift and the main row's "=" give "+".
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return pad ? "NumpadAdd" : "Equal";
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return pad ? "NumpadSubtract" : "Minus";
    default:
        return "";
    }
}

} // namespace

void MainWindow::keyPressEvent(QKeyEvent *e)
{
    // A key a control left comes up to the window too.
    if (QApplication::focusWidget() != this) {
        Canvas::keyPressEvent(e);
        return;
    }
    App::KeyAnswer a;
    handle([&] { a = app.key(keyName(e), shiftCode(e->modifiers())); });
    if (!a.taken) {
        Canvas::keyPressEvent(e);
        return;
    }
    e->accept();
    announce(this, a.said);
    refreshUndo();
}

void MainWindow::focusInEvent(QFocusEvent *e)
{
    Canvas::focusInEvent(e);
    update();
}

void MainWindow::focusOutEvent(QFocusEvent *e)
{
    Canvas::focusOutEvent(e);
    update();
}

void MainWindow::paintEvent(QPaintEvent *e)
{
    Canvas::paintEvent(e);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    const Placement &at = placement();
    const auto shown = [&](double twipsX, double twipsY) {
        return QPointF(at.x + twipsX / twipsPerPixel * at.zoom,
                       at.y + twipsY / twipsPerPixel * at.zoom);
    };
    const QPointF top = shown(0, qtxtHeight()), bottom = shown(clientWidth(), clientHeight());
    p.drawRect(QRectF(top, bottom).adjusted(1.5, 1.5, -1.5, -1.5));
    double x = 0, y = 0;
    if (app.placeOf(app.focused(), x, y)) {
        const double r = (app.f.R / twipsPerPixel + 3) * at.zoom;
        p.drawEllipse(shown(x, y), r, r);
    }
}
