#include "measure/ValueText.h"

#include <cmath>
#include <cstdio>

#include "lang/Language.h"

namespace {

// a > 0 as three digits d1 d2 d3 and the power of ten of d1: a is about
// d1.d2d3 10^e. Worked out in whole numbers from a rounded guess, so neither
// the locale nor log10's last bit can change the digits.
void digits(double a, int &m, int &e)
{
    e = int(std::floor(std::log10(a)));
    for (int tries = 0; tries < 3; tries++) {
        const double scaled = a * std::pow(10.0, 2 - e);
        const double r = std::nearbyint(scaled);
        if (r >= 1000) {
            e++;
        } else if (r < 100) {
            e--;
        } else {
            m = int(r);
            return;
        }
    }
    m = int(std::nearbyint(a * std::pow(10.0, 2 - e)));
    if (m >= 1000)
        m = 100, e++;
}

std::string valueText(double v, const std::string (&units)[3])
{
    if (!std::isfinite(v))
        return "—";
    if (v == 0)
        return "0 " + units[0];
    int m = 0, e = 0;
    digits(std::abs(v), m, e);
    const int prefix = e >= 6 ? 2 : e >= 3 ? 1 : 0;
    e -= 3 * prefix; // the power of ten of the first digit in that unit
    char d[4];
    std::snprintf(d, sizeof d, "%03d", m);
    const char point = language().decimal;
    std::string t = v < 0 ? "−" : "";
    if (e >= 2) {
        t += d + std::string(std::size_t(e - 2), '0');
    } else if (e >= 0) {
        t += std::string(d, std::size_t(e + 1)) + point + std::string(d + e + 1);
    } else {
        t += std::string("0") + point + std::string(std::size_t(-e - 1), '0') + d;
    }
    return t + " " + units[prefix];
}

} // namespace

std::string voltText(double v)
{
    const std::string units[] = {T("В"), T("кВ"), T("МВ")};
    return valueText(v, units);
}

std::string lengthText(double cm)
{
    const std::string units[] = {T("см"), T("см"), T("см")};
    return valueText(cm, units);
}

std::string fieldStrengthText(double e)
{
    const std::string units[] = {T("В/м"), T("кВ/м"), T("МВ/м")};
    return valueText(e, units);
}
