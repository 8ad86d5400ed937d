// Eight lanes, every quotient and root on the divider: built with AVX-512F,
// into zarion_engines, where the check for fused multiply-adds looks.
#define LANES 8
#include "tracer/Kernels.inc"
