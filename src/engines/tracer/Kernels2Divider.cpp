// Two lanes, every quotient and root on the divider: the SSE2 every x86-64 has.
#define LANES 2
#include "tracer/Kernels.inc"
