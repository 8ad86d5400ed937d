#pragma once

#include <string>
#include <string_view>

// Numbers as people and scripts write them in scene files and on the command
// line. Both readers are independent of the C locale: a window running in a
// Russian locale reads "2647.5" as the tool does.

enum class Number { ok, notFinite, bad };

// A decimal number, [+-]?([0-9]+.?[0-9]*|.[0-9]+)([eE][+-]?[0-9]+)?. "inf",
// "nan" and a number too big for a double are numbers but not finite ones; one
// too small for a double is zero.
Number readDecimal(std::string_view t, double &v);

// A whole number, [+-]?[0-9]+, from lo to hi.
bool readInteger(std::string_view t, long lo, long hi, long &v);

// The fewest digits that read back as v, in the shorter of the fixed and the
// exponent forms, the fixed one on a tie: as std::to_chars writes it.
std::string shortestText(double v);
// v to `digits` significant digits, as printf's %.*g writes it.
std::string generalText(double v, int digits);
