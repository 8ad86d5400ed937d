#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "Pixels.h"
#include "window/MainWindow.h"

// The real window, noting what the handlers ask of it. Random numbers put in
// script are handed out first, then numbers from a fixed seed, so that every
// run places the charges alike.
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
    int beeps = 0;
    std::deque<float> script;
    // How far the clock that paces a build's lines onto the screen runs
    // ahead of the real one.
    std::chrono::milliseconds ahead{0};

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
    // Each segment of a path noted, one after another.
    void drawPath(double x, double y, const double *p, int n, double H, uint32_t c) override
    {
        Window::drawPath(x, y, p, n, H, c);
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
    void beep() override
    {
        beeps++;
        MainWindow::beep();
    }
    float nextRandom() override
    {
        if (script.empty())
            return float(gen() >> 8) * 0x1p-24f;
        const float r = script.front();
        script.pop_front();
        return r;
    }

protected:
    std::chrono::steady_clock::time_point now() const override { return MainWindow::now() + ahead; }

private:
    std::mt19937 gen{1};
};

// The window as a user first meets it: built, started and shown.
struct Shown {
    Probe w;
    QWindow *win;
    Shown()
    {
        w.start();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        win = w.windowHandle();
    }
    // A left click on the named control.
    void click(const char *name)
    {
        QTest::mouseClick(w.findChild<QAbstractButton *>(name), Qt::LeftButton);
    }
};

// The window shown and active, so that keys go where the focus is, as they
// come from a keyboard.
struct Active : Shown {
    Active()
    {
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    std::string focus() const
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : "(none)";
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(win, k, m); }
    // Moves the focus to the named control with Tab alone.
    void tabTo(const char *name)
    {
        for (int i = 0; i < 8 && focus() != name; i++)
            key(Qt::Key_Tab);
        ASSERT_EQ(focus(), name);
    }
};

inline std::string label(const MainWindow &w)
{
    return w.findChild<QLabel *>("qtxt")->text().toStdString();
}

// After a completed change of a scroll bar to v: the bar shows v, and what
// hangs on it followed. For VQ that is the current charge's value and the
// status label, for density the line length.
inline void expectBarChanged(MainWindow &w, const char *bar, int v, const std::string &what)
{
    EXPECT_EQ(w.findChild<QScrollBar *>(bar)->value(), v) << what;
    const Form1 &f = w.form();
    if (std::string(bar) == "VQ") {
        EXPECT_EQ(f.q[f.ich], v) << what;
        EXPECT_EQ(label(w), chargeCaption(f.ich, v)) << what;
    } else {
        EXPECT_EQ(f.lmax, v * scene::lmaxUnit) << what;
    }
}
