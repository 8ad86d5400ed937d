/*
 * Encodes rows of 32-bit pixels as a PNG held in a string. The pointer overload of pngBytes owns
 * the output, the row buffer and the libpng structures; encode makes the writing calls, whose
 * errors jump back into it, and libpng passes its bytes to append. An empty string means an empty
 * picture or a failure.
 */
#include "Png.h"

#include <csetjmp>
#include <png.h>
#include <vector>

#include "Raster.h"

namespace {

void append(png_structp png, png_bytep data, png_size_t n)
{
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<char *>(data), n);
}

// Given so that libpng does not fall back on its own flush, which would take the io pointer for a
// FILE.
void noFlush(png_structp) {}

// Row by row, so that nothing the size of the picture is held twice.
bool encode(png_structp png, png_infop info, const uint32_t *px, int width, int height,
            std::ptrdiff_t stride, std::vector<png_byte> &row)
{
    // libpng reports its errors by jumping back here; nothing owning memory
    // is made between the jump's setting and its target.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++) {
        const uint32_t *from = px + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < width; x++) {
            // The top byte is dropped: 0xFF123456 goes out as the bytes 12, 34, 56 in hex.
            row[3 * std::size_t(x)] = png_byte(from[x] >> 16);
            row[3 * std::size_t(x) + 1] = png_byte(from[x] >> 8);
            row[3 * std::size_t(x) + 2] = png_byte(from[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::string pngBytes(const uint32_t *px, int width, int height, std::ptrdiff_t stride)
{
    if (width <= 0 || height <= 0)
        return {};
    std::string out;
    std::vector<png_byte> row(3 * std::size_t(width));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    bool done = false;
    if (info) {
        png_set_write_fn(png, &out, append, noFlush);
        done = encode(png, info, px, width, height, stride, row);
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // After an error out may hold the start of a picture, so it is discarded.
    return done ? out : std::string();
}

std::string pngBytes(const Raster &r)
{
    return pngBytes(r.pixels(), r.width(), r.height(), r.stride());
}
