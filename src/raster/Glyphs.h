#pragma once

#include <cstdint>
#include <string_view>

// The labels' font: a glyph of 5 by 7 pixels for each character the value
// texts use (digits, comma, minus and hyphen, space, В к М м /, and the dash
// that stands where no value exists). Row r of a glyph is rows[r], its
// leftmost pixel in bit 4.
struct Glyph {
    uint32_t code;
    uint8_t rows[7];
};

// The glyph of a code point, or null where the font has none.
const Glyph *glyphOf(uint32_t code);

// The code point of the UTF-8 character at t[i], and i moved past it; a
// byte that starts no character is taken alone.
uint32_t nextCode(std::string_view t, std::size_t &i);
