#include "measure/Field.h"

#include <cmath>

namespace measure {

bool FieldValue::exists() const
{
    return std::isfinite(phi) && std::isfinite(ex) && std::isfinite(ey);
}

FieldValue fieldAt(const picture::Potential &pot, double x, double y)
{
    const picture::Potential::At a = pot.at(x, y);
    return {a.v * voltsPerUnit, a.ex * voltsPerMetrePerUnit, a.ey * voltsPerMetrePerUnit};
}

FieldValue fieldAt(const TraceScene &sc, double x, double y)
{
    return fieldAt(picture::Potential(sc), x, y);
}

} // namespace measure
