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
#include "tracer/ChargeLanes.inc"
#include "tracer/LineLanes.inc"
// clang-format on
#undef LANES
int lines(const Charges &c, const Rules &r, Feed &f, Line *left)
{
    return LineLanes<V8, OnDivider>::walk(c, r, f, left);
}
void charges(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    ChargeLanes<V8, OnDivider>::walk(c, r, f, lines, k);
}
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
#include "tracer/ChargeLanes.inc"
#include "tracer/LineLanes.inc"
// clang-format on
#undef LANES
int lines(const Charges &c, const Rules &r, Feed &f, Line *left)
{
    return LineLanes<V4, OnDivider>::walk(c, r, f, left);
}
void charges(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    ChargeLanes<V4, OnDivider>::walk(c, r, f, lines, k);
}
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
#include "tracer/ChargeLanes.inc"
#include "tracer/LineLanes.inc"
// clang-format on
#undef LANES
int lines(const Charges &c, const Rules &r, Feed &f, Line *left)
{
    return LineLanes<V2, OnDivider>::walk(c, r, f, left);
}
void charges(const Charges &c, const Rules &r, Feed &f, Line *lines, int k)
{
    ChargeLanes<V2, OnDivider>::walk(c, r, f, lines, k);
}
} // namespace two
} // namespace

namespace {
bool has512() { return __builtin_cpu_supports("avx512f"); }
bool hasAvx() { return __builtin_cpu_supports("avx"); }
bool always() { return true; }
} // namespace

const Kernel dividerKernels[3] = {
    {"8-divider", Lanes::eight, Arith::divider, has512, eight::lines, eight::charges},
    {"4-divider", Lanes::four, Arith::divider, hasAvx, four::lines, four::charges},
    {"2-divider", Lanes::two, Arith::divider, always, two::lines, two::charges},
};

} // namespace walk
