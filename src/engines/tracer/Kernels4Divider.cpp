// Four lanes, every quotient and root on the divider: built with AVX.
#define LANES 4
#include "tracer/Kernels.inc"
