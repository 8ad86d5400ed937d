#pragma once

#include <QWidget>
#include <chrono>
#include <random>

#include "Form1.h"
#include "window/Surface.h"
#include "Window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// The program's one window: the strip of controls along the top, the circles
// and the lines on a retained raster of the client area, and the wiring of
// every event to its handler in Form1. The controls carry their names as
// object names, so findChild<QPushButton *>("go") finds them.
class MainWindow : public QWidget, public Window {
public:
    MainWindow();

    Form1 &form() { return f; }
    const QImage &raster() const { return surface.image(); }

    // The drawing surface.
    void clearSurface() override;
    void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override;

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

    // The circles.
    void createShape(int n) override;
    void destroyShape(int n) override;
    void setShapeWidth(int i, float w) override;
    void setShapeHeight(int i, float h) override;
    void setShapeLeft(int i, float left) override;
    void setShapeTop(int i, float top) override;
    float shapeLeft(int i) override { return surface.circle(i).left; }
    float shapeTop(int i) override { return surface.circle(i).top; }
    void setShapeFill(int i, uint32_t c) override;
    uint32_t shapeFill(int i) override { return surface.circle(i).fill; }
    void setShapeTag(int i, const std::string &tag) override;
    std::string shapeTag(int i) override { return surface.circle(i).tag; }
    void showShape(int i) override;
    void repaintShape(int i) override;
    void bringShapeToFront(int i) override;

    // The desktop.
    void beep() override;
    void seedRandomFromClock() override;
    float nextRandom() override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QSize outerSize() const;
    void wire(QPushButton *b, void (Form1::*handler)());
    // Runs one handler, then lets the next repaint show what it changed.
    template <class H> void handle(H &&handler)
    {
        handler();
        update(surface.takeDirty());
    }
    void showNow();

    Form1 f{*this};
    QPushButton *addq, *addqm, *delq, *go, *clear;
    QLabel *qtxt, *densit;
    QScrollBar *VQ, *density;
    QLineEdit *zorvint;
    Surface surface;

    std::mt19937 gen;
    std::chrono::steady_clock::time_point shown;
    unsigned drawn = 0;
};
