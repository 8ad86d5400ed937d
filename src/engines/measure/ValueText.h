#pragma once

#include <string>

// Values as the picture and the probe show them: three significant digits, the
// chosen language's decimal separator and units, a minus sign (U+2212), and the
// largest of the unit's prefixes (none, кило, мега) that leaves a whole part:
// 12,3 В, 456 кВ, 1,20 МВ/м in Russian, 4.23 cm in English. A value too large
// for мега keeps it with more whole digits; one below 1 keeps the plain unit,
// 0,0123 В. "—" stands where no value exists.

std::string voltText(double v);          // В, кВ, МВ
std::string fieldStrengthText(double e); // В/м, кВ/м, МВ/м
std::string lengthText(double cm);       // см, whatever the length
