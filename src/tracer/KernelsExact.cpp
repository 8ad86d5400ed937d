#include "tracer/Walker.h"

#include <immintrin.h>

#include <cmath>

// The walkers with the correctly rounded division and square root of
// ExactArith.inc on the multipliers: all of them there, or the square root and
// q / r^2 there and the divisions by r on the divider. Built without
// contraction like the rest of the core; the only fused multiply-adds are the
// ones ExactArith.inc writes out, which is why this file is a library of its
// own (the check for contraction looks at everything else).

namespace walk {

#pragma GCC push_options
#pragma GCC target("avx512f,fma")
namespace {
namespace eight {
#define LANES 8
#define FMA
#include "tracer/ChargeLanes.inc"
#include "tracer/ExactArith.inc"
#include "tracer/LineLanes.inc"
#include "tracer/Terms.inc"
#include "tracer/Vectors.inc"
#undef FMA
#undef LANES
void lines(const Charges &c, const Rules &r, Feed &f)
{
    LineLanes<V8, OnMultipliers>::walk(c, r, f);
}
void charges(const Charges &c, const Rules &r, Feed &f)
{
    ChargeLanes<V8, OnMultipliers>::walk(c, r, f);
}
void linesMixed(const Charges &c, const Rules &r, Feed &f) { LineLanes<V8, Mixed>::walk(c, r, f); }
void chargesMixed(const Charges &c, const Rules &r, Feed &f)
{
    ChargeLanes<V8, Mixed>::walk(c, r, f);
}
} // namespace eight
} // namespace
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2,fma")
namespace {
namespace four {
#define LANES 4
#define FMA
#include "tracer/ChargeLanes.inc"
#include "tracer/ExactArith.inc"
#include "tracer/LineLanes.inc"
#include "tracer/Terms.inc"
#include "tracer/Vectors.inc"
#undef FMA
#undef LANES
void lines(const Charges &c, const Rules &r, Feed &f)
{
    LineLanes<V4, OnMultipliers>::walk(c, r, f);
}
void charges(const Charges &c, const Rules &r, Feed &f)
{
    ChargeLanes<V4, OnMultipliers>::walk(c, r, f);
}
void linesMixed(const Charges &c, const Rules &r, Feed &f) { LineLanes<V4, Mixed>::walk(c, r, f); }
void chargesMixed(const Charges &c, const Rules &r, Feed &f)
{
    ChargeLanes<V4, Mixed>::walk(c, r, f);
}
} // namespace four
} // namespace
#pragma GCC pop_options

namespace {
bool has512() { return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma"); }
bool hasFma() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
} // namespace

const Kernel exactKernels[4] = {
    {"8-multipliers", Lanes::eight, Arith::multipliers, has512, eight::lines, eight::charges},
    {"8-mixed", Lanes::eight, Arith::mixed, has512, eight::linesMixed, eight::chargesMixed},
    {"4-multipliers", Lanes::four, Arith::multipliers, hasFma, four::lines, four::charges},
    {"4-mixed", Lanes::four, Arith::mixed, hasFma, four::linesMixed, four::chargesMixed},
};

} // namespace walk
