/*
 * Forwards each array call to the kernel table of the chosen width, where residualStep as an index
 * picks entry 0 (without) or 1 (with).
 */
#include "tracer/ExactArith.h"

#include "tracer/Kernels.h"

bool exactAvailable(Lanes lanes)
{
    switch (lanes) {
    case Lanes::eight:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma");
    case Lanes::four:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    default:
        return false;
    }
}

static const walk::ExactArrays &arrays(Lanes lanes)
{
    // Anything but eight gets the four-lane table, so callers ask exactAvailable first for the
    // instructions.
    return lanes == Lanes::eight ? walk::exactArrays<8>() : walk::exactArrays<4>();
}

void exactDivide(Lanes lanes, bool residualStep, const double *a, const double *b, double *q,
                 std::size_t n)
{
    arrays(lanes).divide[residualStep](a, b, q, n);
}

void exactSquareRoot(Lanes lanes, bool residualStep, const double *x, double *s, std::size_t n)
{
    arrays(lanes).squareRoot[residualStep](x, s, n);
}
