#pragma once

#include <cstdint>

#include "Scene.h"

class Form1;
class Window;

// Slots 1..nq of the table, with no density: the line length is no part of
// what undo puts back.
Scene take(const Form1 &f);

// Puts the scene's charges back into the table exactly, and makes the circles
// show them: circles made or destroyed (the highest first, never Shape(1)) so
// that Shape(1)..Shape(n) exist, each centred on its charge and filled with
// the colour of its sign. Only circles that show something else are touched,
// and the drawing is not cleared: a circle that moves takes the segments under
// its old and new boxes with it, as a drag would. No circle is left marked for
// dragging, the selection ends (sel false, qsel 1), and ich keeps its number
// (it may name a slot above n); the status label and VQ show charge ich again.
// The scene's density is ignored.
void restore(Form1 &f, Window &w, const Scene &s);

// Replaces the scene as if it had been built by hand: the drawing cleared,
// the table and circles as restore leaves them, ich = 1, VQ set to q(1) (its
// Change runs as usual), the density bar set to the scene's density when it
// has one, and the status label showing charge 1. A scene that does not fit
// changes nothing and gives false.
bool open(Form1 &f, Window &w, const Scene &s);
