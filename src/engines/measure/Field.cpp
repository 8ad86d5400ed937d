#include "measure/Field.h"

#include <cmath>

namespace measure {

bool FieldValue::exists() const
{
    return std::isfinite(phi) && std::isfinite(ex) && std::isfinite(ey);
}

namespace {

// The sum again, term by term, for where the plain one is not finite: closer
// than about 1e-150 twips to a centre E overflows a double while phi may not,
// and the plain sum then makes inf * 0, NaN, of a component the charge has no
// part in. Here an overflowing term is infinite with its sign, a component
// along which the charge lies level with the point stays 0, and a charge that
// adds no potential (infinitely far) adds no field either. On a centre
// nothing exists.
FieldValue carefulField(const picture::Potential &pot, double x, double y)
{
    FieldValue f;
    for (int z = 0; z < pot.n; z++) {
        const double dx = x - pot.x[z], dy = y - pot.y[z];
        if (dx == 0 && dy == 0)
            return {NAN, NAN, NAN};
        const double r = std::hypot(dx, dy);
        const double phi = pot.q[z] / r * voltsPerUnit;
        if (phi == 0)
            continue;
        const double e = phi * (twipsPerMetre / r);
        f.phi += phi;
        f.ex += dx == 0 ? 0 : e * (dx / r);
        f.ey += dy == 0 ? 0 : e * (dy / r);
    }
    return f;
}

} // namespace

FieldValue fieldAt(const picture::Potential &pot, double x, double y)
{
    const picture::Potential::At a = pot.at(x, y);
    const FieldValue f{a.v * voltsPerUnit, a.ex * voltsPerMetrePerUnit,
                       a.ey * voltsPerMetrePerUnit};
    return f.exists() ? f : carefulField(pot, x, y);
}

FieldValue fieldAt(const TraceScene &sc, double x, double y)
{
    return fieldAt(picture::Potential(sc), x, y);
}

} // namespace measure
