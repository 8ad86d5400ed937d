// Four lanes, with the exact arithmetic on the multipliers: built with AVX2
// and FMA, into zarion_exact.
#define LANES 4
#define FMA
#include "tracer/Kernels.inc"
