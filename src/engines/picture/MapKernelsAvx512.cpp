// The map's sums and colours sixteen at a time: built with AVX-512F.
#include "picture/MapRows.inc"

void mapRows::add16(float *row, const float *xs, int w, float q, float xq, float dy2)
{
    addRow<__m512>(row, xs, w, q, xq, dy2);
}

int mapRows::paint16(uint32_t *out, const float *v, int w, const uint32_t *colours, uint32_t first,
                     uint32_t runs)
{
    return paintRow<Ints16>(out, v, w, colours, first, runs);
}
