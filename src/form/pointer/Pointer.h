#pragma once

class Form1;

// The pointer handlers' own test of a press at (x, y) in twips: on circle i,
// or on any circle of the table, within R of its centre, the edge included.
bool hits(const Form1 &f, int i, double x, double y);
bool hitsAny(const Form1 &f, double x, double y);
