// Eight lanes, with the exact arithmetic on the multipliers: built with
// AVX-512F and FMA, into zarion_exact.
#define LANES 8
#define FMA
#include "tracer/Kernels.inc"
