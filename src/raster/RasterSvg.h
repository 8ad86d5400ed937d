#pragma once

#include <iosfwd>
#include <string_view>

#include "files/SvgPicture.h"

class Raster;

// The picture of the area as SVG, in twips, so that it prints sharp at any
// size: the background, the backdrop as the PNG given (none when empty), the
// circles in stacking order, every kept segment in the order drawn, and the
// labels over them, their font named by the families given. Each front end
// encodes the backdrop its own way.
void writeRasterSvg(std::ostream &out, const Raster &r, std::string_view backdropPng,
                    std::string_view labelFonts = svgLabelFonts);
