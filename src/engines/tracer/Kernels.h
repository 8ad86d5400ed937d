#pragma once

#include <cstddef>

#include "tracer/Walker.h"

// The walkers of each width and arithmetic, and the exact arithmetic over
// arrays: each set of them is compiled in a file of its own (Kernels*.cpp)
// that the build gives the instructions of its width, and that nothing runs
// before the processor has been asked whether it has them.

namespace walk {

template <int lanes, Arith arith> const Walkers &walkers();
template <> const Walkers &walkers<8, Arith::divider>();
template <> const Walkers &walkers<8, Arith::root>();
template <> const Walkers &walkers<8, Arith::rootCharge>();
template <> const Walkers &walkers<8, Arith::multipliers>();
template <> const Walkers &walkers<4, Arith::divider>();
template <> const Walkers &walkers<4, Arith::root>();
template <> const Walkers &walkers<4, Arith::rootCharge>();
template <> const Walkers &walkers<4, Arith::multipliers>();
template <> const Walkers &walkers<2, Arith::divider>();

// The correctly rounded division and square root of ExactArith.inc over
// arrays of a multiple of the lanes, without and with the residual step.
struct ExactArrays {
    void (*divide[2])(const double *a, const double *b, double *q, std::size_t n);
    void (*squareRoot[2])(const double *x, double *s, std::size_t n);
};
template <int lanes> const ExactArrays &exactArrays();
template <> const ExactArrays &exactArrays<8>();
template <> const ExactArrays &exactArrays<4>();

} // namespace walk
