#include "font/LabelFont.h"

#include <algorithm>
#include <climits>
#include <cmath>

// The rasterizer's code is compiled here, with the engines' exact float
// arithmetic, rather than taken from a library built with other options.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
// A label is rasterized as one outline, its glyphs side by side in the font's
// units: wider than the 16 bits a glyph's coordinates need.
#define stbtt_vertex_type int
#include "stb_truetype.h"

extern const unsigned char labelFontBytes[];
extern const std::size_t labelFontSize;

namespace labelfont {

namespace {

// The pen stops past this many units, so that an endless text cannot overflow
// it; a label is a few hundred thousand units short of it.
constexpr long penLimit = 1L << 24;

struct Face {
    stbtt_fontinfo info{};
    bool ok = false;
    int unitsPerEm = 2048;
};

const Face &face()
{
    static const Face f = [] {
        Face f;
        const int at = stbtt_GetFontOffsetForIndex(labelFontBytes, 0);
        f.ok = labelFontSize > 0 && at >= 0 && stbtt_InitFont(&f.info, labelFontBytes, at) != 0;
        if (f.ok) {
            const unsigned char *head = labelFontBytes + f.info.head;
            f.unitsPerEm = head[18] << 8 | head[19];
            f.ok = f.unitsPerEm > 0;
        }
        return f;
    }();
    return f;
}

int glyphOf(const Face &f, uint32_t code)
{
    return f.ok && code <= 0x10FFFF ? stbtt_FindGlyphIndex(&f.info, int(code)) : 0;
}

// Each glyph of the text with the pen where it starts; the pen past the last.
template <class F> long layOut(std::string_view t, F &&each)
{
    const Face &f = face();
    long pen = 0;
    int before = 0;
    for (std::size_t i = 0; i < t.size() && pen < penLimit;) {
        const int g = glyphOf(f, nextCode(t, i));
        if (g == 0)
            continue;
        if (before != 0)
            pen += stbtt_GetGlyphKernAdvance(&f.info, before, g);
        each(g, pen);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&f.info, g, &advance, &bearing);
        pen += advance;
        before = g;
    }
    return pen;
}

} // namespace

uint32_t nextCode(std::string_view t, std::size_t &i)
{
    const unsigned char c = static_cast<unsigned char>(t[i++]);
    const int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t code = n == 0 ? c : c & (0x3Fu >> n);
    for (int k = 0; k < n && i < t.size() && (t[i] & 0xC0) == 0x80; k++)
        code = code << 6 | (static_cast<unsigned char>(t[i++]) & 0x3F);
    return code;
}

int unitsPerEm() { return face().unitsPerEm; }

long advance(std::string_view utf8)
{
    return layOut(utf8, [](int, long) {});
}

bool has(uint32_t code) { return glyphOf(face(), code) != 0; }

bool inked(uint32_t code)
{
    const int g = glyphOf(face(), code);
    return g != 0 && !stbtt_IsGlyphEmpty(&face().info, g);
}

Coverage cover(std::string_view utf8, double pixelsPerEm, double penX, double penY)
{
    const Face &f = face();
    std::vector<stbtt_vertex> outline;
    // The ink's box in the font's units, y up.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    layOut(utf8, [&](int g, long pen) {
        stbtt_vertex *v = nullptr;
        const int n = stbtt_GetGlyphShape(&f.info, g, &v);
        int gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
        if (n > 0 && stbtt_GetGlyphBox(&f.info, g, &gx0, &gy0, &gx1, &gy1)) {
            const int p = int(pen);
            for (int k = 0; k < n; k++) {
                v[k].x += p, v[k].cx += p, v[k].cx1 += p;
                outline.push_back(v[k]);
            }
            x0 = std::min(x0, gx0 + p), x1 = std::max(x1, gx1 + p);
            y0 = std::min(y0, gy0), y1 = std::max(y1, gy1);
        }
        stbtt_FreeShape(&f.info, v);
    });
    Coverage c;
    if (outline.empty() || !(pixelsPerEm > 0))
        return c;
    // As the rasterizer computes it, in single precision: the same on
    // every machine.
    const float s = float(pixelsPerEm / f.unitsPerEm), sx = float(penX), sy = float(penY);
    c.x = int(std::floor(x0 * s + sx));
    c.y = int(std::floor(-y1 * s + sy));
    c.width = int(std::ceil(x1 * s + sx)) - c.x;
    c.height = int(std::ceil(-y0 * s + sy)) - c.y;
    if (c.width <= 0 || c.height <= 0)
        return {};
    c.alpha.assign(std::size_t(c.width) * c.height, 0);
    stbtt__bitmap b{c.width, c.height, c.width, c.alpha.data()};
    // A third of a pixel off the curve at most, as the rasterizer does for
    // a glyph of its own.
    stbtt_Rasterize(&b, 0.35f, outline.data(), int(outline.size()), s, s, sx, sy, c.x, c.y, 1,
                    nullptr);
    return c;
}

} // namespace labelfont
