#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Scene.h"
#include "tracer/Tracer.h"

// A value written into the picture: a plate of the background with the text
// on it, in the labels' font (font/LabelFont.h) that every front end draws
// alike (the raster's). Its box is fixed in twips, whatever the screen's scale.
struct Label {
    double x = 0, y = 0; // the box's top left corner, twips
    std::string text;    // UTF-8
    uint32_t colour = 0;
    bool operator==(const Label &) const = default;
};

namespace labelling {

// The label in pixels of 15 twips: the text set with an em of 11 pixels (its
// digits and capitals near 8 tall), its baseline 9 below the plate's top, a
// pixel of plate at either end. Below the baseline there is room for the
// comma and, but for a fraction of a pixel, for the tails of р, у and ф; the
// plate cuts what stands out of it, a pixel of the breve over Й at most.
constexpr int emPixels = 11, baselinePixels = 9, heightPixels = 11, pad = 1;

// The text's width rounded up to a whole pixel, and the pads; the same for
// the text with or without characters the font lacks.
int widthPixels(std::string_view t);
inline double width(std::string_view t) { return widthPixels(t) * double(scene::twipsPerPixel); }
constexpr double height = heightPixels * double(scene::twipsPerPixel);

// Whether the label lies below the strip inside the client area, clear of
// every circle by a pixel, and overlaps none of the others.
bool hasRoom(const TraceScene &sc, const Label &l, const std::vector<Label> &others);

// The label of a point: beside it, up and to the right where it has room,
// else in the first other corner that has, else up and to the right anyway.
Label beside(const TraceScene &sc, double x, double y, std::string text, uint32_t colour);

} // namespace labelling
