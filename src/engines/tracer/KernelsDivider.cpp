#include "tracer/Walker.h"

#include <immintrin.h>

#include <cmath>

// The walkers with every quotient and square root on the divider, in three
// widths: eight lanes with AVX-512, four with AVX, two with the SSE2 that
// every x86-64 has. Built, like all of the core, without contraction: a b + c
// is a product rounded, then a sum rounded, as the plain walk has it.

namespace walk {

#pragma GCC push_options
#pragma GCC target("avx512f")
namespace {
namespace eight {
#define LANES 8
// Each needs the ones before it.
// clang-format off
#include "tracer/Vectors.inc"
#include "tracer/Terms.inc"
#include "tracer/GroupLanes.inc"
#include "tracer/InTurn.inc"
// clang-format on
#undef LANES

template <int G> int divider(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    return walkLanes<V8, OnDivider, G>(c, r, f, lines, k);
}

// Instantiated here, inside the target region.
template int divider<1>(const Charges &, const Rules &, Feed &, Line *, int);
template int divider<2>(const Charges &, const Rules &, Feed &, Line *, int);
template int divider<4>(const Charges &, const Rules &, Feed &, Line *, int);
template int divider<8>(const Charges &, const Rules &, Feed &, Line *, int);

} // namespace eight
} // namespace
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx")
namespace {
namespace four {
#define LANES 4
// Each needs the ones before it.
// clang-format off
#include "tracer/Vectors.inc"
#include "tracer/Terms.inc"
#include "tracer/GroupLanes.inc"
#include "tracer/InTurn.inc"
// clang-format on
#undef LANES

template <int G> int divider(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    return walkLanes<V4, OnDivider, G>(c, r, f, lines, k);
}

// Instantiated here, inside the target region.
template int divider<1>(const Charges &, const Rules &, Feed &, Line *, int);
template int divider<2>(const Charges &, const Rules &, Feed &, Line *, int);
template int divider<4>(const Charges &, const Rules &, Feed &, Line *, int);

} // namespace four
} // namespace
#pragma GCC pop_options

namespace {
namespace two {
#define LANES 2
// Each needs the ones before it.
// clang-format off
#include "tracer/Vectors.inc"
#include "tracer/Terms.inc"
#include "tracer/GroupLanes.inc"
#include "tracer/InTurn.inc"
// clang-format on
#undef LANES

template <int G> int divider(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    return walkLanes<V2, OnDivider, G>(c, r, f, lines, k);
}

// Instantiated here, inside the target region.
template int divider<1>(const Charges &, const Rules &, Feed &, Line *, int);
template int divider<2>(const Charges &, const Rules &, Feed &, Line *, int);

} // namespace two
} // namespace

namespace {
bool has512() { return __builtin_cpu_supports("avx512f"); }
bool hasAvx() { return __builtin_cpu_supports("avx"); }
bool always() { return true; }
} // namespace

const Kernel dividerKernels[3] = {
    {"8-divider",
     Lanes::eight,
     Arith::divider,
     has512,
     {eight::divider<1>, eight::divider<2>, eight::divider<4>, eight::divider<8>}},
    {"4-divider",
     Lanes::four,
     Arith::divider,
     hasAvx,
     {four::divider<1>, four::divider<2>, four::divider<4>, nullptr}},
    {"2-divider",
     Lanes::two,
     Arith::divider,
     always,
     {two::divider<1>, two::divider<2>, nullptr, nullptr}},
};

} // namespace walk
