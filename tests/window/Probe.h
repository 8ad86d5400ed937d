#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "window/MainWindow.h"

// The real window, noting in order what the handlers ask of it.
class Probe : public MainWindow {
public:
    struct Segment {
        double x1, y1, x2, y2;
        QString goText; // the caption of go while the segment is drawn
    };
    std::vector<std::string> log; // "clear", "go стоп", "go строй"
    std::vector<Segment> segments;
    std::function<void()> onSegment;
    int marks = 0; // drag marks set to "1"

    void clearSurface() override
    {
        log.push_back("clear");
        MainWindow::clearSurface();
    }
    void setGoCaption(const std::string &t) override
    {
        log.push_back("go " + t);
        MainWindow::setGoCaption(t);
    }
    void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override
    {
        segments.push_back({x1, y1, x2, y2, findChild<QAbstractButton *>("go")->text()});
        if (onSegment)
            onSegment();
        MainWindow::drawSegment(x1, y1, x2, y2, c);
    }
    void setShapeTag(int i, const std::string &t) override
    {
        marks += t == "1";
        MainWindow::setShapeTag(i, t);
    }
};

inline const QRgb bgPixel = qRgb(0xC0, 0xC0, 0xC0);
inline const QRgb blackPixel = qRgb(0, 0, 0);

// The raster's pixel under a point in twips.
inline QRgb pixelAt(const MainWindow &w, double x, double y)
{
    return w.raster().pixel(int(std::floor(x / 15)), int(std::floor(y / 15)));
}

// A point in twips as a position in the window, in pixels.
inline QPoint at(double x, double y) { return QPoint(int(x / 15), int(y / 15)); }

inline QPoint middleOf(const MainWindow &w, const char *name)
{
    const QWidget *c = w.findChild<QWidget *>(name);
    return c->geometry().center();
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
