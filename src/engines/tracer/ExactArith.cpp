#include "tracer/ExactArith.h"

#include <immintrin.h>

#include <cmath>

namespace {

#pragma GCC push_options
#pragma GCC target("avx512f,fma")
namespace eight {
#define LANES 8
#define FMA
// Each needs the ones before it.
// clang-format off
#include "tracer/Vectors.inc"
#include "tracer/ExactArith.inc"
// clang-format on
#undef FMA
#undef LANES
template <bool step> void divide(const double *a, const double *b, double *q, std::size_t n)
{
    for (std::size_t i = 0; i < n; i += V8::n)
        V8::store(q + i, Exact<V8, step>::divide(V8::load(a + i), V8::load(b + i)));
}
template <bool step> void squareRoot(const double *x, double *s, std::size_t n)
{
    for (std::size_t i = 0; i < n; i += V8::n)
        V8::store(s + i, Exact<V8, step>::squareRoot(V8::load(x + i)));
}
template void divide<true>(const double *, const double *, double *, std::size_t);
template void divide<false>(const double *, const double *, double *, std::size_t);
template void squareRoot<true>(const double *, double *, std::size_t);
template void squareRoot<false>(const double *, double *, std::size_t);
} // namespace eight
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2,fma")
namespace four {
#define LANES 4
#define FMA
// Each needs the ones before it.
// clang-format off
#include "tracer/Vectors.inc"
#include "tracer/ExactArith.inc"
// clang-format on
#undef FMA
#undef LANES
template <bool step> void divide(const double *a, const double *b, double *q, std::size_t n)
{
    for (std::size_t i = 0; i < n; i += V4::n)
        V4::store(q + i, Exact<V4, step>::divide(V4::load(a + i), V4::load(b + i)));
}
template <bool step> void squareRoot(const double *x, double *s, std::size_t n)
{
    for (std::size_t i = 0; i < n; i += V4::n)
        V4::store(s + i, Exact<V4, step>::squareRoot(V4::load(x + i)));
}
template void divide<true>(const double *, const double *, double *, std::size_t);
template void divide<false>(const double *, const double *, double *, std::size_t);
template void squareRoot<true>(const double *, double *, std::size_t);
template void squareRoot<false>(const double *, double *, std::size_t);
} // namespace four
#pragma GCC pop_options

} // namespace

bool exactAvailable(Lanes lanes)
{
    switch (lanes) {
    case Lanes::eight:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma");
    case Lanes::four:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    default:
        return false;
    }
}

void exactDivide(Lanes lanes, bool residualStep, const double *a, const double *b, double *q,
                 std::size_t n)
{
    if (lanes == Lanes::eight)
        (residualStep ? eight::divide<true> : eight::divide<false>)(a, b, q, n);
    else
        (residualStep ? four::divide<true> : four::divide<false>)(a, b, q, n);
}

void exactSquareRoot(Lanes lanes, bool residualStep, const double *x, double *s, std::size_t n)
{
    if (lanes == Lanes::eight)
        (residualStep ? eight::squareRoot<true> : eight::squareRoot<false>)(x, s, n);
    else
        (residualStep ? four::squareRoot<true> : four::squareRoot<false>)(x, s, n);
}
