#pragma once

#include <string>
#include <string_view>

class Raster;

// The picture of the client area as SVG, in twips, as the desktop saves it:
// the background, the backdrop (given as PNG bytes, empty for none), the
// circles in stacking order and every segment kept, each run of one colour
// one line.
std::string pictureSvg(const Raster &r, std::string_view backdropPng);
