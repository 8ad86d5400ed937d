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
#include "tracer/GroupLanes.inc"
#include "tracer/InTurn.inc"
// clang-format on
#undef FMA
#undef LANES

template <int G> int root(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    return walkLanes<V8, RootOnMultipliers, G>(c, r, f, lines, k);
}

template <int G> int rootCharge(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    return walkLanes<V8, RootAndChargeOnMultipliers, G>(c, r, f, lines, k);
}

template <int G> int all(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    return walkLanes<V8, AllOnMultipliers, G>(c, r, f, lines, k);
}

// Instantiated here, inside the target region.
template int root<1>(const Charges &, const Rules &, Feed &, Line *, int);
template int root<2>(const Charges &, const Rules &, Feed &, Line *, int);
template int root<4>(const Charges &, const Rules &, Feed &, Line *, int);
template int root<8>(const Charges &, const Rules &, Feed &, Line *, int);
template int rootCharge<1>(const Charges &, const Rules &, Feed &, Line *, int);
template int rootCharge<2>(const Charges &, const Rules &, Feed &, Line *, int);
template int rootCharge<4>(const Charges &, const Rules &, Feed &, Line *, int);
template int rootCharge<8>(const Charges &, const Rules &, Feed &, Line *, int);
template int all<1>(const Charges &, const Rules &, Feed &, Line *, int);
template int all<2>(const Charges &, const Rules &, Feed &, Line *, int);
template int all<4>(const Charges &, const Rules &, Feed &, Line *, int);
template int all<8>(const Charges &, const Rules &, Feed &, Line *, int);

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
#include "tracer/GroupLanes.inc"
#include "tracer/InTurn.inc"
// clang-format on
#undef FMA
#undef LANES

template <int G> int root(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    return walkLanes<V4, RootOnMultipliers, G>(c, r, f, lines, k);
}

template <int G> int rootCharge(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    return walkLanes<V4, RootAndChargeOnMultipliers, G>(c, r, f, lines, k);
}

template <int G> int all(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    return walkLanes<V4, AllOnMultipliers, G>(c, r, f, lines, k);
}

// Instantiated here, inside the target region.
template int root<1>(const Charges &, const Rules &, Feed &, Line *, int);
template int root<2>(const Charges &, const Rules &, Feed &, Line *, int);
template int root<4>(const Charges &, const Rules &, Feed &, Line *, int);
template int rootCharge<1>(const Charges &, const Rules &, Feed &, Line *, int);
template int rootCharge<2>(const Charges &, const Rules &, Feed &, Line *, int);
template int rootCharge<4>(const Charges &, const Rules &, Feed &, Line *, int);
template int all<1>(const Charges &, const Rules &, Feed &, Line *, int);
template int all<2>(const Charges &, const Rules &, Feed &, Line *, int);
template int all<4>(const Charges &, const Rules &, Feed &, Line *, int);

} // namespace four
} // namespace
#pragma GCC pop_options

namespace {
bool has512() { return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma"); }
bool hasFma() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
} // namespace

#define EIGHT(f)                                                                                   \
    {                                                                                              \
        eight::f<1>, eight::f<2>, eight::f<4>, eight::f<8>                                         \
    }
#define FOUR(f)                                                                                    \
    {                                                                                              \
        four::f<1>, four::f<2>, four::f<4>, nullptr                                                \
    }
const Kernel exactKernels[6] = {
    {"8-root", Lanes::eight, Arith::root, has512, EIGHT(root)},
    {"8-root-charge", Lanes::eight, Arith::rootAndCharge, has512, EIGHT(rootCharge)},
    {"8-multipliers", Lanes::eight, Arith::multipliers, has512, EIGHT(all)},
    {"4-root", Lanes::four, Arith::root, hasFma, FOUR(root)},
    {"4-root-charge", Lanes::four, Arith::rootAndCharge, hasFma, FOUR(rootCharge)},
    {"4-multipliers", Lanes::four, Arith::multipliers, hasFma, FOUR(all)},
};
#undef EIGHT
#undef FOUR

} // namespace walk
