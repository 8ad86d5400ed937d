/*
 * Leaves Form1's mouse handlers empty, so calling them changes nothing.
 */
#include "Form1.h"

void Form1::mouseDown(int, int, float, float) {}
void Form1::mouseMove(int, int, float, float) {}
void Form1::mouseUp(int, int, float, float) {}
void Form1::dblClick() {}
