/*
 * Carries a scroll bar's value into the current charge, its colour and caption, or into lmax.
 */
#include "Form1.h"

void Form1::vqChange()
{
    const int16_t v = w.barValue(Window::Bar::VQ);
    q[ich] = v;
    cq[ich] = qcolor(q[ich]);
    w.setQtxtText(chargeCaption(ich, q[ich]));
}

void Form1::densityChange() { lmax = int32_t(w.barValue(Window::Bar::density)) * 2000; }

void Form1::addqClick() {}
void Form1::addqmClick() {}
void Form1::delqClick() {}
