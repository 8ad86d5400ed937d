// The map's colours eight at a time: built with AVX2, for its gather.
#include "picture/MapRows.inc"

int mapRows::paint8(uint32_t *out, const float *v, int w, const uint32_t *colours, uint32_t first,
                    uint32_t runs)
{
    return paintRow<Ints8>(out, v, w, colours, first, runs);
}
