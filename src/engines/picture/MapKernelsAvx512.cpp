// The map's sums and colours sixteen at a time: built with AVX-512F.
#include "picture/MapRows.inc"

void mapRows::add16(float *row, const float *xs, int w, float q, float xq, float dy2)
{
    addRow<__m512>(row, xs, w, q, xq, dy2);
}

// g++ 12 takes the undefined vectors inside the AVX-512 intrinsics for
// uninitialised ones.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

int mapRows::paint16(uint32_t *out, const float *v, int w, const uint32_t *colours, uint32_t first,
                     uint32_t runs)
{
    const __m512i magnitude = _mm512_set1_epi32(0x7FFFFFFF), inf = _mm512_set1_epi32(0x7F800000);
    const __m512i start = _mm512_set1_epi32(int(first) - 1), top = _mm512_set1_epi32(int(runs) - 1);
    const __m512i blue = _mm512_set1_epi32(int(runs)), zero = _mm512_setzero_si512();
    int i = 0;
    for (; i + 16 <= w; i += 16) {
        const __m512i bits = _mm512_castps_si512(_mm512_loadu_ps(v + i));
        const __m512i b = _mm512_and_si512(bits, magnitude);
        __m512i run = _mm512_sub_epi32(_mm512_srli_epi32(b, 15), start);
        run = _mm512_min_epi32(_mm512_max_epi32(run, zero), top);
        run = _mm512_mask_mov_epi32(run, _mm512_cmpgt_epi32_mask(b, inf), zero);
        run = _mm512_add_epi32(run, _mm512_and_si512(_mm512_srai_epi32(bits, 31), blue));
        _mm512_storeu_si512(out + i, _mm512_i32gather_epi32(run, colours, 4));
    }
    return i;
}
