#pragma once

#include <cstdint>
#include <string>

#include "Scene.h"

using scene::maxCharges;
using scene::red, scene::blue, scene::magenta, scene::grey, scene::black;

// Sign colour of a charge value: red above zero, blue below, magenta at zero.
uint32_t qcolor(int v);

// A number with a blank in front when it is not negative: " 12", "-12", " 0".
std::string numText(int v);

// The status label's text for charge i, e.g. "q( 3)=-12".
std::string chargeCaption(int i, int value);
