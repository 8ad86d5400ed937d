#pragma once

#include <optional>
#include <vector>

#include "Raster.h"

// A finished picture of the client area as plain data: a raster's pixels at
// its size and ratio, and what a picture of it as vectors is made from. A
// render side takes it from the raster it built the picture on; the window's
// raster shows it in place of what it showed.
struct PictureAnswer {
    PixelSize size;
    double ratio = 1;
    std::vector<uint32_t> pixels; // rows of the raster's width in device pixels
    SegmentChains kept;
    std::vector<Label> labels;
    Image backdrop;
    // The charges a potential map on the backdrop was shaded from.
    std::optional<std::vector<Charge>> mapCharges;
    TraceScene mapScene{};
    // The grid and the tools' marks the pixels show.
    bool grid = false;
    std::vector<Marks> marks;
    // The circles the pixels show, and their stacking, back to front.
    Raster::Circle circles[scene::maxCharges + 1];
    std::vector<int> order;
};
