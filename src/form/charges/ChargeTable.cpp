/*
 * Gives a charge value its colour and its caption text.
 */
#include "charges/ChargeTable.h"

namespace {
int sign(int x) { return (x > 0) - (x < 0); }
} // namespace

uint32_t qcolor(int v)
{
    // -12 gives s1 = 1 and s2 = 0; 0 gives 1 and 1, both colours added.
    const int s1 = sign(1 - sign(v));
    const int s2 = sign(sign(v) + 1);
    return uint32_t(s1) * blue + uint32_t(s2) * red;
}

std::string numText(int v) { return (v < 0 ? "" : " ") + std::to_string(v); }

std::string chargeCaption(int i, int value) { return "q(" + numText(i) + ")=" + numText(value); }
