#pragma once

#include <cstddef>

#include "tracer/Tracer.h"

// The correctly rounded division and square root of ExactArith.inc over
// arrays, for checking them against the divider. n is a multiple of the
// lanes. Without the residual step a bracket that does not close gives its
// lower end: wrong now and then, which a test shows.
bool exactAvailable(Lanes lanes);
void exactDivide(Lanes lanes, bool residualStep, const double *a, const double *b, double *q,
                 std::size_t n);
void exactSquareRoot(Lanes lanes, bool residualStep, const double *x, double *s, std::size_t n);
