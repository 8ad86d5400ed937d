#pragma once

#include <cstdint>

#include "Window.h"
#include "charges/ChargeTable.h"

// The main window's state and its handlers. The names below are the form's
// own, short as they were first written, and kept on purpose: the handlers
// read as their numbered steps do.
//
//   Form1       the main window's object: every field of state, every handler
//   xq yq q     the charge table: centre (twips) and value of slot i, i = 1..50
//   cq          the sign colour of slot i, to paint a new circle with
//   nq, nqmax   the count of charges, held twice; always equal
//   ich         the current charge: the one the status label and VQ show
//   sel, qsel   whether a circle is selected (grey), and which
//   R, dl       a circle's radius, and a line's step (twips)
//   lmax        a line's length (twips): the density bar's value times 2000
//   wf, hf      the window's outer width and height, read at start-up
//   itec        the charge whose line field traces
//   s           the build's loop index; with itec, written by the build and
//               read by field alone
//   xm, ym      the last press point (twips)
//   VQ          the scroll bar of the current charge's value
//   density     the scroll bar of the line length; densit, its label "lmax"
//   qtxt        the status label; zorvint, the fixed inscription in the corner
//   go, clear   the build and clear buttons; addq, addqm, delq add +q, -q, delete
//
// Slots and circles are numbered 1..50; index 0 of every array is never used.
// Everything outside the form counts charges from 0.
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
    // The double-click's step on charge i: selects it when nothing is
    // selected, else ends the selection; either way i becomes current.
    void dblClickOn(int i);
    // The status label and VQ show the current charge.
    void showCurrent();

private:
    Window &w;
};
