#pragma once

#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <string>

#include "history/Restore.h"
#include "window/MainWindow.h"

// All that a user sees of the scene and all that a command may change: the
// charges to the bit, the current and selected charge, the label, both bars,
// the line length, the picture and the steps to undo. Two are equal only when
// nothing of it differs.
struct Seen {
    Scene charges;
    int ich, qsel, vq, density, lmax;
    bool sel;
    std::string label;
    QImage picture;
    size_t steps;

    explicit Seen(MainWindow &w)
        : charges(take(w.form())), ich(w.form().ich), qsel(w.form().qsel),
          vq(w.findChild<QScrollBar *>("VQ")->value()),
          density(w.findChild<QScrollBar *>("density")->value()), lmax(w.form().lmax),
          sel(w.form().sel), label(w.findChild<QLabel *>("qtxt")->text().toStdString()),
          picture(w.raster().copy()), steps(w.history().size())
    {
    }

    // What differs from before, or an empty text.
    std::string changedFrom(const Seen &b) const
    {
        if (!(charges == b.charges))
            return "the charges";
        if (ich != b.ich || qsel != b.qsel || sel != b.sel)
            return "the current or selected charge";
        if (vq != b.vq || density != b.density || lmax != b.lmax)
            return "a scroll bar or the line length";
        if (label != b.label)
            return "the label: " + label;
        if (picture != b.picture)
            return "the picture";
        if (steps != b.steps)
            return "the steps to undo";
        return "";
    }
};
