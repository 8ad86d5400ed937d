#include "tracer/Walker.h"

#include <immintrin.h>

#include <cmath>

// The walkers with the correctly rounded division and square root of
// ExactArith.inc on the multipliers: the square root there, the square root
// and q / r^2, or all of them; the rest on the divider. Built without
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
// Each needs the ones before it.
// clang-format off
#include "tracer/Vectors.inc"
#include "tracer/ExactArith.inc"
#include "tracer/Terms.inc"
#include "tracer/ChargeLanes.inc"
#include "tracer/LineLanes.inc"
// clang-format on
#undef FMA
#undef LANES
int lines(const Charges &c, const Rules &r, Feed &f, Line *left)
{
    return LineLanes<V8, AllOnMultipliers>::walk(c, r, f, left);
}
void charges(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    ChargeLanes<V8, AllOnMultipliers>::walk(c, r, f, lines, k);
}
int linesRoot(const Charges &c, const Rules &r, Feed &f, Line *left)
{
    return LineLanes<V8, RootOnMultipliers>::walk(c, r, f, left);
}
void chargesRoot(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    ChargeLanes<V8, RootOnMultipliers>::walk(c, r, f, lines, k);
}
int linesMixed(const Charges &c, const Rules &r, Feed &f, Line *left)
{
    return LineLanes<V8, RootAndChargeOnMultipliers>::walk(c, r, f, left);
}
void chargesMixed(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    ChargeLanes<V8, RootAndChargeOnMultipliers>::walk(c, r, f, lines, k);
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
// Each needs the ones before it.
// clang-format off
#include "tracer/Vectors.inc"
#include "tracer/ExactArith.inc"
#include "tracer/Terms.inc"
#include "tracer/ChargeLanes.inc"
#include "tracer/LineLanes.inc"
// clang-format on
#undef FMA
#undef LANES
int lines(const Charges &c, const Rules &r, Feed &f, Line *left)
{
    return LineLanes<V4, AllOnMultipliers>::walk(c, r, f, left);
}
void charges(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    ChargeLanes<V4, AllOnMultipliers>::walk(c, r, f, lines, k);
}
int linesRoot(const Charges &c, const Rules &r, Feed &f, Line *left)
{
    return LineLanes<V4, RootOnMultipliers>::walk(c, r, f, left);
}
void chargesRoot(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    ChargeLanes<V4, RootOnMultipliers>::walk(c, r, f, lines, k);
}
int linesMixed(const Charges &c, const Rules &r, Feed &f, Line *left)
{
    return LineLanes<V4, RootAndChargeOnMultipliers>::walk(c, r, f, left);
}
void chargesMixed(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    ChargeLanes<V4, RootAndChargeOnMultipliers>::walk(c, r, f, lines, k);
}
} // namespace four
} // namespace
#pragma GCC pop_options

namespace {
bool has512() { return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma"); }
bool hasFma() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
} // namespace

const Kernel exactKernels[6] = {
    {"8-root", Lanes::eight, Arith::root, has512, eight::linesRoot, eight::chargesRoot},
    {"8-root-charge", Lanes::eight, Arith::rootAndCharge, has512, eight::linesMixed,
     eight::chargesMixed},
    {"8-multipliers", Lanes::eight, Arith::multipliers, has512, eight::lines, eight::charges},
    {"4-root", Lanes::four, Arith::root, hasFma, four::linesRoot, four::chargesRoot},
    {"4-root-charge", Lanes::four, Arith::rootAndCharge, hasFma, four::linesMixed,
     four::chargesMixed},
    {"4-multipliers", Lanes::four, Arith::multipliers, hasFma, four::lines, four::charges},
};

} // namespace walk
