#pragma once

#include <gtest/gtest.h>

#include "FakeWindow.h"
#include "app/App.h"
#include "history/Restore.h"

// An app on a recording window, wired as a window wires its bars and
// started; with a charge of +12 at (3000, 2500) and one of -12 at
// (4500, 2500) unless asked for the start-up scene alone. The add commands
// draw their places from a short list of random numbers.
struct AppRig {
    FakeWindow w;
    App a{w};

    explicit AppRig(bool dipole = true)
    {
        w.onVQChange = [this] { a.f.vqChange(); };
        w.onDensityChange = [this] { a.f.densityChange(); };
        w.randoms = {0.37f, 0.61f, 0.12f, 0.93f};
        a.start();
        if (!dipole)
            return;
        Scene s;
        s.charges = {{3000, 2500, 12}, {4500, 2500, -12}};
        EXPECT_TRUE(open(a.f, w, s));
        w.segments.clear();
    }

    // A left-button drag from (x0, y0) to (x1, y1) by way of the middle.
    void drag(double x0, double y0, double x1, double y1)
    {
        a.press(1, 1, 0, x0, y0);
        a.move(1, 0, (x0 + x1) / 2, (y0 + y1) / 2);
        a.move(1, 0, x1, y1);
        a.release(1, 0, 0, x1, y1);
    }
};
