#pragma once

#include <cmath>

#include "Scenes.h"
#include "measure/Field.h"

// phi = k q 1e-9 / r and E = k q 1e-9 (P - C) / r^3, r in metres (567 twips
// to the centimetre), summed: the field of a lesson written out, to hold the
// program's against.
inline measure::FieldValue closedForm(const TestScene &sc, double x, double y)
{
    const double k = 8.9875517923e9, m = 0.01 / 567;
    measure::FieldValue f;
    for (int z = 0; z < sc.n(); z++) {
        const double dx = (x - sc.at(z).x) * m, dy = (y - sc.at(z).y) * m;
        const double r = std::sqrt(dx * dx + dy * dy), q = sc.at(z).q * 1e-9;
        f.phi += k * q / r;
        f.ex += k * q * dx / (r * r * r);
        f.ey += k * q * dy / (r * r * r);
    }
    return f;
}
