#pragma once

#include <cstdint>

#include "Window.h"
#include "charges/ChargeTable.h"

// The main window's state and its handlers. Slots and circles are numbered
// 1..50; index 0 of every array is never used.
class Form1 {
public:
    explicit Form1(Window &w) : w(w) {}

    // The charge table.
    double xq[maxCharges + 1] = {};
    double yq[maxCharges + 1] = {};
    int16_t q[maxCharges + 1] = {};
    uint32_t cq[maxCharges + 1] = {};
    int nq = 0;
    int nqmax = 0;

    // The current charge, the selection and the fixed quantities of the scene.
    int16_t ich = 0;
    bool sel = false;
    int qsel = 0;
    double R = 0;
    double dl = 0;
    int32_t lmax = 0;
    double wf = 0;
    double hf = 0;

    // The tracer's line and the build's loop index.
    int itec = 0;
    int s = 0;

    // The last press point.
    float xm = 0;
    float ym = 0;

    // Charge set.
    void load();
    void addqClick();
    void addqmClick();
    void delqClick();
    void vqChange();
    void densityChange();

    // Equipotential drawing.
    void goClick();
    void clearClick();
    void field();

    // Pointer.
    void mouseDown(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);
    void mouseUp(int button, int shift, float x, float y);
    void dblClick();

private:
    Window &w;
};
