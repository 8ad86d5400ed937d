#pragma once

#include <cstdint>

// The potential map's rows, a vector at a time: each width compiled in a file
// of its own (MapKernels*.cpp) that the build gives that width's
// instructions. Every width gives the bits of the plain loop: the sums are
// single precision, each pixel's terms added in slot order.

namespace mapRows {

// One charge's term added to the pixels from..w-1 of a row whose centres lie
// at xs, all at the height whose distance from the charge squared is dy2.
void addPlain(float *row, const float *xs, int from, int w, float q, float xq, float dy2);

// The same for a whole row, 4, 8 or 16 floats at a time.
using AddRow = void (*)(float *row, const float *xs, int w, float q, float xq, float dy2);
void add4(float *row, const float *xs, int w, float q, float xq, float dy2);
void add8(float *row, const float *xs, int w, float q, float xq, float dy2);  // AVX
void add16(float *row, const float *xs, int w, float q, float xq, float dy2); // AVX-512F

// The colours of a row of potentials, each picked from the table by the run
// its float's top bits fall in, as PotentialScale::colour picks it; returns
// how many it painted, a multiple of the vector.
using PaintRow = int (*)(uint32_t *out, const float *v, int w, const uint32_t *colours,
                         uint32_t first, uint32_t runs);
int paint8(uint32_t *out, const float *v, int w, const uint32_t *colours, uint32_t first,
           uint32_t runs); // AVX2
int paint16(uint32_t *out, const float *v, int w, const uint32_t *colours, uint32_t first,
            uint32_t runs); // AVX-512F

} // namespace mapRows
