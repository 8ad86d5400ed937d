#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The one font every label is drawn in, embedded in the program: Liberation
// Sans Regular, outlines rasterized with anti-aliasing at any size. Its
// arithmetic is the same on every machine, so a label has the same pixels in
// the window, on the page and in zarion-trace's picture. A character the font
// lacks is no part of the text: it has no ink and takes no room.
namespace labelfont {

// The code point of the UTF-8 character at t[i], and i moved past it; a
// byte that starts no character is taken alone.
uint32_t nextCode(std::string_view t, std::size_t &i);

// The font's units to its em, in which advance() measures.
int unitsPerEm();

// How far the pen moves over the text, in the font's units: each
// character's advance, with the kerning of each pair.
long advance(std::string_view utf8);

// Whether the font has a glyph for the code point, and whether that glyph
// has ink (a space has none).
bool has(uint32_t code);
bool inked(uint32_t code);

// How much of each pixel the text covers, 0 to 255, row after row, over the
// box x .. x + width - 1 across and y .. y + height - 1 down: every pixel
// of the box the text touches. The text is set in pixelsPerEm, its pen
// starting at (penX, penY) on the baseline, in the pixels the box is in.
struct Coverage {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> alpha;

    uint8_t at(int u, int v) const { return alpha[std::size_t(v - y) * width + (u - x)]; }
};
Coverage cover(std::string_view utf8, double pixelsPerEm, double penX, double penY);

} // namespace labelfont
