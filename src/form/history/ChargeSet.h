#pragma once

#include <cstdint>
#include <optional>

#include "Scene.h"

class Form1;
class Window;

// The charges of a scene as values: slots 1..n of the table (index 0 unused),
// and the density bar's value when the set carries one (a scene file may; a
// snapshot of the table does not). Slots above n are no part of the set.
struct ChargeSet {
    int n = 0;
    double xq[scene::maxCharges + 1] = {};
    double yq[scene::maxCharges + 1] = {};
    int16_t q[scene::maxCharges + 1] = {};
    std::optional<int> density;

    // Same count, same values and density, and positions equal bit for bit
    // (so -0.0 is not 0.0, and a NaN equals the same NaN).
    friend bool operator==(const ChargeSet &a, const ChargeSet &b);
};

// Slots 1..nq of the table, with no density: the line length is no part of
// what undo puts back.
ChargeSet take(const Form1 &f);

// Whether the table can hold the set: 1..50 charges, finite positions, values
// in -50..50, a density (if any) in 1..256.
bool fits(const ChargeSet &s);

// Puts the set's charges back into the table exactly, and makes the circles
// show them: circles made or destroyed (the highest first, never Shape(1)) so
// that Shape(1)..Shape(n) exist, each centred on its charge and filled with
// the colour of its sign. Only circles that show something else are touched,
// and the drawing is not cleared: a circle that moves takes the segments under
// its old and new boxes with it, as a drag would. No circle is left marked for
// dragging, the selection ends (sel false, qsel 1), and ich keeps its number
// (it may name a slot above n); the status label and VQ show charge ich again.
// The set's density is ignored.
void restore(Form1 &f, Window &w, const ChargeSet &s);

// Replaces the scene as if it had been built by hand: the drawing cleared,
// the table and circles as restore leaves them, ich = 1, VQ set to q(1) (its
// Change runs as usual), the density bar set to the set's density when it has
// one, and the status label showing charge 1. A set that does not fit changes
// nothing and gives false.
bool open(Form1 &f, Window &w, const ChargeSet &s);
