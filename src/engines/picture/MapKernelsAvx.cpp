// The map's sums eight floats at a time: built with AVX.
#include "picture/MapRows.inc"

void mapRows::add8(float *row, const float *xs, int w, float q, float xq, float dy2)
{
    addRow<__m256>(row, xs, w, q, xq, dy2);
}
