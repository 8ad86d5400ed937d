// The map's colours eight at a time: built with AVX2, for its gather.

#include <immintrin.h>

#include "picture/MapRows.h"

int mapRows::paint8(uint32_t *out, const float *v, int w, const uint32_t *colours, uint32_t first,
                    uint32_t runs)
{
    const __m256i magnitude = _mm256_set1_epi32(0x7FFFFFFF), inf = _mm256_set1_epi32(0x7F800000);
    const __m256i start = _mm256_set1_epi32(int(first) - 1), top = _mm256_set1_epi32(int(runs) - 1);
    const __m256i blue = _mm256_set1_epi32(int(runs)), zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= w; i += 8) {
        const __m256i bits = _mm256_castps_si256(_mm256_loadu_ps(v + i));
        const __m256i b = _mm256_and_si256(bits, magnitude);
        __m256i run = _mm256_sub_epi32(_mm256_srli_epi32(b, 15), start);
        run = _mm256_min_epi32(_mm256_max_epi32(run, zero), top);
        run = _mm256_andnot_si256(_mm256_cmpgt_epi32(b, inf), run);
        run = _mm256_add_epi32(run, _mm256_and_si256(_mm256_srai_epi32(bits, 31), blue));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i),
                            _mm256_i32gather_epi32(reinterpret_cast<const int *>(colours), run, 4));
    }
    return i;
}
