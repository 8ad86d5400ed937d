#pragma once

#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <cmath>

#include "window/MainWindow.h"

// Colours of the raster and the screen, and places on the window in pixels.

inline const QRgb bgPixel = qRgb(0xC0, 0xC0, 0xC0);
inline const QRgb blackPixel = qRgb(0, 0, 0);
inline const QRgb redPixel = qRgb(255, 0, 0);
inline const QRgb bluePixel = qRgb(0, 0, 255);
inline const QRgb greyPixel = qRgb(80, 80, 80);

// The raster's pixel under a point in twips, at a pixel ratio of 1.
inline QRgb pixelAt(const MainWindow &w, double x, double y)
{
    return w.raster().pixel(int(std::floor(x / 15)), int(std::floor(y / 15)));
}

// A point in twips as a position in the window, in pixels.
inline QPoint at(double x, double y) { return QPoint(int(x / 15), int(y / 15)); }

inline QPoint middleOf(const MainWindow &w, const char *name)
{
    return w.findChild<QWidget *>(name)->geometry().center();
}

inline int countPixels(const QImage &img, QRgb c, const QRect &within)
{
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); y++)
        for (int x = within.left(); x <= within.right(); x++)
            n += img.pixel(x, y) == c;
    return n;
}

// The middle of a part of a scroll bar, in the window's pixels.
inline QPoint partOf(MainWindow &w, const char *name, QStyle::SubControl part)
{
    auto *s = w.findChild<QScrollBar *>(name);
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.singleStep = s->singleStep();
    opt.pageStep = s->pageStep();
    const QRect r = s->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, s);
    return s->mapTo(&w, r.center());
}
