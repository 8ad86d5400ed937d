/*
 * Draws a small box of two text lines and an arrow beside a point of its parent widget. showAt
 * keeps a copy of the readout, sizes and places the box for it and asks for a repaint; paintEvent
 * then draws from that copy alone. The widget starts hidden, and the event filter hides it again
 * when the pointer enters a watched control.
 */
#include "window/ProbeView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "window/Translation.h"

namespace {

constexpr int arrowRoom = 26, pad = 4, offset = 14;

} // namespace

ProbeView::ProbeView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("probe"));
    // Mouse events over the box go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(qT("Зонд"));
    setAccessibleDescription(qT("Потенциал и напряжённость поля в точке под указателем мыши."));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9);
    setFont(f);
    hide();
}

void ProbeView::showAt(const ProbeReadout &r, QPoint p)
{
    shown = r;
    const QFontMetrics m(font());
    const int w = arrowRoom + pad +
                  std::max(m.horizontalAdvance(QString::fromStdString(r.phi)),
                           m.horizontalAdvance(QString::fromStdString(r.field)));
    const int h = 2 * m.height() + 2 * pad;
    const QSize room = parentWidget()->size();
    // Each axis flips on its own. With room 497 wide, w = 100 and p.x() = 400, 514 would overrun,
    // so x becomes 286.
    const int x = p.x() + offset + w > room.width() ? p.x() - offset - w : p.x() + offset;
    const int y = p.y() + offset + h > room.height() ? p.y() - offset - h : p.y() + offset;
    setGeometry(x, y, w, h);
    raise();
    show();
    update();
}

void ProbeView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xFF, 0xE1));
    p.setPen(Qt::black);
    // A one-pixel outline falls one past the rectangle's size, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics m(font());
    p.drawText(arrowRoom, pad + m.ascent(), QString::fromStdString(shown.phi));
    p.drawText(arrowRoom, pad + m.height() + m.ascent(), QString::fromStdString(shown.field));
    // A zero vector has no direction, so only the text is shown.
    if (shown.ux == 0 && shown.uy == 0)
        return;
    // The arrow along the field, y down as on the screen.
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(arrowRoom / 2.0, height() / 2.0);
    // Positive angles turn clockwise here: (0, 1) gives 90 degrees, pointing down.
    p.rotate(std::atan2(shown.uy, shown.ux) * 180 / M_PI);
    p.setPen(QPen(Qt::black, 2));
    QPainterPath a;
    a.moveTo(-9, 0);
    a.lineTo(8, 0);
    a.moveTo(3, -4);
    a.lineTo(8, 0);
    a.lineTo(3, 4);
    p.drawPath(a);
}

bool ProbeView::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Enter)
        hide();
    // The event is only watched, and still goes on to the control.
    return QWidget::eventFilter(o, e);
}
