#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Raster;

// The pixels (0xFFRRGGBB, rows stride words apart) as the bytes of a PNG
// file, 8 bits for each of red, green and blue; empty if the encoder fails.
std::string pngBytes(const uint32_t *px, int width, int height, std::ptrdiff_t stride);

// The raster at its own size in device pixels.
std::string pngBytes(const Raster &r);
