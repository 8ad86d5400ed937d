// The labels the raster draws in its own font: inside their box, one size in
// twips at every scale, gone with a clear, and every character of the value
// texts in the font.

#include <gtest/gtest.h>

#include <string>

#include "Glyphs.h"
#include "Raster.h"

namespace {

Raster blank(double ratio)
{
    Raster::Circle hidden;
    hidden.exists = true;
    return Raster({497, 353}, ratio, scene::background, pixelOf(scene::black), hidden);
}

// The box, in device pixels, of what differs from the background.
PixelRect changed(const Raster &r)
{
    int x0 = r.width(), y0 = r.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < r.height(); y++) {
        for (int x = 0; x < r.width(); x++) {
            if (r.pixels()[y * r.stride() + x] != pixelOf(scene::background)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? PixelRect{} : PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace

TEST(RasterLabels, InkStaysInTheBoxAtEveryScaleAndGoesWithAClear)
{
    const Label l{1500, 1200, "−12,3 кВ/м", scene::red};
    for (double ratio : {1.0, 1.5, 2.0}) {
        Raster r = blank(ratio);
        r.label(l);
        const PixelRect ink = changed(r);
        ASSERT_FALSE(ink.empty()) << ratio;
        const double k = ratio / scene::twipsPerPixel;
        EXPECT_GE(ink.x, std::lround(l.x * k)) << ratio;
        EXPECT_GE(ink.y, std::lround(l.y * k)) << ratio;
        EXPECT_LE(ink.right(), std::lround((l.x + labelling::width(l.text)) * k) + 1) << ratio;
        EXPECT_LE(ink.bottom(), std::lround((l.y + labelling::height) * k) + 1) << ratio;
        // The glyphs stand a pixel in from the plate's edges.
        EXPECT_GE(ink.width, int(labelling::characters(l.text) * labelling::advance * ratio) - 2);
        ASSERT_EQ(r.labels().size(), 1u);
        EXPECT_EQ(r.labels()[0].text, l.text);
        r.clear();
        EXPECT_TRUE(r.labels().empty());
        EXPECT_TRUE(changed(r).empty()) << ratio;
    }
    // Its plate hides a line under it; the text is in the label's colour.
    Raster r = blank(1);
    r.line(1400, 1260, 2400, 1260, scene::black);
    r.label({1500, 1200, "0 В", scene::blue});
    int blue = 0, black = 0;
    for (int x = 100; x < 100 + labelling::widthPixels("0 В"); x++) {
        for (int y = 80; y < 80 + labelling::heightPixels; y++) {
            blue += r.pixels()[y * r.stride() + x] == pixelOf(scene::blue);
            black += r.pixels()[y * r.stride() + x] == pixelOf(scene::black);
        }
    }
    EXPECT_GT(blue, 10);
    EXPECT_EQ(black, 0);
}

TEST(RasterLabels, FontHasEveryCharacterOfTheValueTexts)
{
    const std::string used = "0123456789,−- ВкМм/—";
    for (std::size_t i = 0; i < used.size();) {
        const uint32_t code = nextCode(used, i);
        const Glyph *g = glyphOf(code);
        ASSERT_NE(g, nullptr) << code;
        bool ink = false;
        for (uint8_t row : g->rows) {
            EXPECT_EQ(row >> labelling::glyphWidth, 0) << code;
            ink = ink || row != 0;
        }
        EXPECT_EQ(ink, code != U' ') << code;
    }
    EXPECT_EQ(glyphOf(U'φ'), nullptr);
}
