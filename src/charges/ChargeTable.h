#pragma once

#include <cstdint>
#include <string>

constexpr int maxCharges = 50;

constexpr uint32_t red = 0x000000FF;
constexpr uint32_t blue = 0x00FF0000;
constexpr uint32_t magenta = 0x00FF00FF;
constexpr uint32_t grey = 0x00505050;
constexpr uint32_t black = 0x00000000;

// Sign colour of a charge value: red above zero, blue below, magenta at zero.
uint32_t qcolor(int v);

// A number with a blank in front when it is not negative: " 12", "-12", " 0".
std::string numText(int v);

// The status label's text for charge i, e.g. "q( 3)=-12".
std::string chargeCaption(int i, int value);
