#pragma once

#include <QWidget>

#include "measuring/Measuring.h"

// The probe's readout: a small box beside the pointer with the potential and
// the field's strength there, and a short arrow along the field. A widget of
// its own over the canvas, so that no picture of the area holds it.
class ProbeView : public QWidget {
public:
    explicit ProbeView(QWidget *parent);
    // Shows r beside the pointer at p, in the parent's pixels, on the side
    // where the box has room.
    void showAt(const ProbeReadout &r, QPoint p);
    const ProbeReadout &readout() const { return shown; }

    // The controls over the area: the pointer on one of them has left the
    // drawing area, though the area hears nothing of it.
    void watch(QWidget *control) { control->installEventFilter(this); }

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    ProbeReadout shown;
};
