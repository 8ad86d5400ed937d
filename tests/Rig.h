#pragma once

#include "FakeWindow.h"
#include "Form1.h"

// A Form1 on a recording window, wired as the real window wires VQ.
struct Rig {
    FakeWindow w;
    Form1 f{w};
    Rig()
    {
        w.onVQChange = [this] { f.vqChange(); };
    }
};
