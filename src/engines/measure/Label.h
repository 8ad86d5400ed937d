#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Scene.h"
#include "tracer/Tracer.h"

// A value written into the picture: a plate of the background with the text
// on it, in a small font of fixed pitch that every front end draws alike
// (the raster's). Its box is fixed in twips, whatever the screen's scale.
struct Label {
    double x = 0, y = 0; // the box's top left corner, twips
    std::string text;    // UTF-8
    uint32_t colour = 0;
};

namespace labelling {

// The font, in pixels of 15 twips: each character a glyph of 5 by 7 in a
// cell 6 wide, with one pixel of plate all round the text.
constexpr int glyphWidth = 5, glyphHeight = 7, advance = 6, pad = 1;
constexpr int heightPixels = glyphHeight + 2 * pad;

int characters(std::string_view utf8);
inline int widthPixels(std::string_view t) { return characters(t) * advance + pad; }
inline double width(std::string_view t) { return widthPixels(t) * double(scene::twipsPerPixel); }
constexpr double height = heightPixels * double(scene::twipsPerPixel);

// Whether the label lies below the strip inside the client area, clear of
// every circle by a pixel, and overlaps none of the others.
bool hasRoom(const TraceScene &sc, const Label &l, const std::vector<Label> &others);

// The label of a point: beside it, up and to the right where it has room,
// else in the first other corner that has, else up and to the right anyway.
Label beside(const TraceScene &sc, double x, double y, std::string text, uint32_t colour);

} // namespace labelling
