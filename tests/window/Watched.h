/*
 * Lets a test watch a run from inside the window. The overrides for the caption, the circles and
 * the segments check their arguments through watch before the base class acts, and state() gathers
 * what the window shows into one plain record.
 */
#pragma once

#include <QAbstractButton>
#include <QGuiApplication>

#include <random>
#include <string>

#include "Answers.h"
#include "Invariants.h"
#include "window/MainWindow.h"

// The real window, checking that its circles are made and destroyed in turn,
// every segment as it is drawn and every build's length, and with a seeded
// random source, so that a seed replays the same run.
class Watched : public MainWindow {
public:
    explicit Watched(uint32_t seed) : gen(seed) {}

    DrawingWatch watch;
    Answers answers{*this};

    // Keeps the top 24 bits of each draw, as many as a float holds exactly, so the result lies in
    // [0, 1): the largest is 16777215/16777216, never rounded up to 1.
    float nextRandom() override { return float(gen() >> 8) / 16777216.0f; }

    void setGoCaption(const std::string &t) override
    {
        watch.caption(t, form());
        MainWindow::setGoCaption(t);
    }
    void createShape(int n) override
    {
        // Tested before the base call changes what exists. Circles form an unbroken run, so with 1
        // to 3 present only 4 may come.
        if (n < 2 || n > 50 || circle(n).exists || !circle(n - 1).exists)
            watch.note("created circle " + std::to_string(n) + " out of turn");
        MainWindow::createShape(n);
    }
    void destroyShape(int n) override
    {
        // Only the highest circle may go; n < 50 keeps the look-ahead from asking for circle 51.
        if (n < 2 || n > 50 || !circle(n).exists || (n < 50 && circle(n + 1).exists))
            watch.note("destroyed circle " + std::to_string(n) + " out of turn");
        MainWindow::destroyShape(n);
    }
    void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override
    {
        const PictureOptions &o = pictureOptions();
        const bool extras = o.precise || o.fieldLines || o.map || o.family || o.arrows ||
                            QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
        watch.segment(x1, y1, x2, y2, c, qtxtHeight(), !extras);
        MainWindow::drawSegment(x1, y1, x2, y2, c);
    }

    WindowState state()
    {
        WindowState s;
        for (int i = 1; i <= scene::maxCharges; i++)
            s.circles[i] = circleState(circle(i));
        s.vq = barValue(Bar::VQ);
        s.density = barValue(Bar::density);
        s.clientWidth = clientWidth();
        s.clientHeight = clientHeight();
        s.stripHeight = qtxtHeight();
        s.goCaption = findChild<QAbstractButton *>("go")->text().toStdString();
        return s;
    }

private:
    std::mt19937 gen;
};
