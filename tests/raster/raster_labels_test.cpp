// The labels the raster draws in the labels' font: inside their box, one size
// in twips at every scale, anti-aliased over their plate, gone with a clear;
// every character of the program's labels inked, and a character the font
// lacks harmless.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Raster.h"
#include "font/LabelFont.h"
#include "measure/ValueText.h"

namespace {

Raster blank(double ratio)
{
    Raster::Circle hidden;
    hidden.exists = true;
    return Raster({497, 353}, ratio, scene::background, pixelOf(scene::black), hidden);
}

// A raster whose backdrop is of another colour than the plate, so that the
// plate shows.
constexpr uint32_t backdropPixel = 0xFF204060;
Raster backed(double ratio)
{
    Raster r = blank(ratio);
    const Image b(r.width(), r.height(), backdropPixel);
    r.setBackdrop(b.pixels.data(), b.width, b.height, b.width);
    return r;
}

// The box, in device pixels, of the pixels that are none of the given ones.
PixelRect changed(const Raster &r, std::vector<uint32_t> left = {pixelOf(scene::background)})
{
    int x0 = r.width(), y0 = r.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < r.height(); y++) {
        for (int x = 0; x < r.width(); x++) {
            const uint32_t p = r.pixels()[y * r.stride() + x];
            if (std::find(left.begin(), left.end(), p) == left.end()) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? PixelRect{} : PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The distinct pixels inside the box.
std::set<uint32_t> pixelsIn(const Raster &r, const PixelRect &b)
{
    std::set<uint32_t> seen;
    for (int y = b.y; y < b.bottom(); y++)
        for (int x = b.x; x < b.right(); x++)
            seen.insert(r.pixels()[y * r.stride() + x]);
    return seen;
}

// A code point below U+10000 as UTF-8.
std::string utf8(uint32_t c)
{
    if (c < 0x80)
        return std::string(1, char(c));
    if (c < 0x800)
        return {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    return {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
}

std::vector<uint8_t> rows(const Raster &r)
{
    std::vector<uint8_t> v;
    for (int y = 0; y < r.height(); y++) {
        const auto *p = reinterpret_cast<const uint8_t *>(r.pixels() + y * r.stride());
        v.insert(v.end(), p, p + r.width() * 4);
    }
    return v;
}

} // namespace

TEST(RasterLabels, InkStaysInTheBoxSpansTheTextAndGoesWithAClear)
{
    const Label l{1500, 1200, "−12,3 кВ/м", scene::red};
    for (double ratio : {1.0, 1.5, 2.0, 3.0}) {
        Raster r = blank(ratio);
        r.label(l);
        const PixelRect ink = changed(r);
        ASSERT_FALSE(ink.empty()) << ratio;
        const double k = ratio / scene::twipsPerPixel;
        EXPECT_GE(ink.x, std::lround(l.x * k)) << ratio;
        EXPECT_GE(ink.y, std::lround(l.y * k)) << ratio;
        EXPECT_LE(ink.right(), std::lround((l.x + labelling::width(l.text)) * k)) << ratio;
        EXPECT_LE(ink.bottom(), std::lround((l.y + labelling::height) * k)) << ratio;
        // The width is the text's: the ink reaches across it but for the
        // pads, the bearings of its end glyphs and the pixel rounded up.
        EXPECT_GE(ink.width, (labelling::widthPixels(l.text) - 2 * labelling::pad - 2) * ratio)
            << ratio;
        ASSERT_EQ(r.labels().size(), 1u);
        EXPECT_EQ(r.labels()[0].text, l.text);
        r.clear();
        EXPECT_TRUE(r.labels().empty());
        EXPECT_TRUE(changed(r).empty()) << ratio;
    }
}

// A raster moved to a screen of another scale carries its lines over pixel by
// pixel, but draws its labels anew: as smooth as drawn there at first.
TEST(RasterLabels, AReshapedRasterDrawsItsLabelsAnew)
{
    const Label l{1500, 1200, "−4,56 кВ", scene::blue};
    for (double ratio : {2.0, 3.0}) {
        Raster moved = blank(1);
        moved.label(l);
        moved.reshape({497, 353}, ratio);
        Raster there = blank(ratio);
        there.label(l);
        EXPECT_EQ(rows(moved), rows(there)) << ratio;
    }
}

TEST(RasterLabels, PlateAndInkHaveOneSizeInTwipsAtEveryRatio)
{
    const Label l{1500, 1200, "4,56 МВ", scene::blue};
    const uint32_t plate = pixelOf(scene::background);
    PixelRect at1;
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        Raster r = backed(ratio);
        r.label(l);
        const double k = ratio / scene::twipsPerPixel;
        const PixelRect box = changed(r, {backdropPixel});
        EXPECT_NEAR(box.x / k, l.x, 1 / k) << ratio;
        EXPECT_NEAR(box.y / k, l.y, 1 / k) << ratio;
        EXPECT_NEAR(box.width / k, labelling::width(l.text), 1 / k) << ratio;
        EXPECT_NEAR(box.height / k, labelling::height, 1 / k) << ratio;
        // The ink's box, in pixels of ratio 1, within the fringe a pixel of
        // ratio 1 may or may not show.
        const PixelRect ink = changed(r, {backdropPixel, plate});
        ASSERT_FALSE(ink.empty()) << ratio;
        if (ratio == 1.0)
            at1 = ink;
        EXPECT_NEAR(ink.x / ratio, at1.x, 1) << ratio;
        EXPECT_NEAR(ink.y / ratio, at1.y, 1) << ratio;
        EXPECT_NEAR(ink.right() / ratio, at1.right(), 1) << ratio;
        EXPECT_NEAR(ink.bottom() / ratio, at1.bottom(), 1) << ratio;
    }
}

// Over the plate the ink blends from the plate's colour to the label's; a
// line under the plate is hidden.
TEST(RasterLabels, InkIsAntiAliasedOverThePlate)
{
    const uint32_t plate = pixelOf(scene::background), ink = pixelOf(scene::red);
    for (double ratio : {1.0, 2.0, 3.0}) {
        Raster r = blank(ratio);
        r.line(1400, 1260, 2400, 1260, scene::black);
        r.label({1500, 1200, "10,0 кВ", scene::red});
        const double k = ratio / scene::twipsPerPixel;
        const PixelRect box{int(std::lround(1500 * k)), int(std::lround(1200 * k)),
                            int(std::floor(labelling::widthPixels("10,0 кВ") * ratio)),
                            int(std::floor(labelling::heightPixels * ratio))};
        const std::set<uint32_t> seen = pixelsIn(r, box);
        EXPECT_GT(seen.size(), 2u) << ratio;
        EXPECT_EQ(seen.count(pixelOf(scene::black)), 0u) << ratio;
        if (ratio >= 2) {
            EXPECT_EQ(seen.count(ink), 1u) << "a stem two pixels wide covers whole pixels";
        }
        for (uint32_t p : seen) {
            const uint32_t red = p >> 16 & 0xFF, green = p >> 8 & 0xFF, blue = p & 0xFF;
            EXPECT_EQ(p >> 24, 0xFFu);
            EXPECT_EQ(green, blue) << std::hex << p;
            EXPECT_GE(red, plate >> 16 & 0xFF) << std::hex << p;
            EXPECT_LE(green, plate >> 8 & 0xFF) << std::hex << p;
        }
    }
}

// Every character the value texts and the scale bar use, and every letter of
// the Russian alphabet besides, leaves ink on its plate; a space leaves none.
TEST(RasterLabels, EveryCharacterOfTheLabelsIsInked)
{
    std::string used = scaleBar().labels[0].text;
    for (double v : {0.0, double(NAN), 1e-5, -0.0123, 4.56, -12.3, 456.0, 1.2e3, -4.56e4, 1.2e6,
                     3e9, 7.89, -98.7}) {
        used += voltText(v);
        used += fieldStrengthText(v);
    }
    for (char32_t c = U'А'; c <= U'я'; c++)
        used += utf8(c);
    used += "Ёё";
    std::set<uint32_t> codes;
    for (std::size_t i = 0; i < used.size();)
        codes.insert(labelfont::nextCode(used, i));
    for (char32_t c : std::u32string_view(U"0123456789,−—/ВкМмс "))
        EXPECT_EQ(codes.count(c), 1u) << "the texts above use U+" << std::hex << uint32_t(c);
    for (uint32_t c : codes) {
        EXPECT_TRUE(labelfont::has(c)) << "U+" << std::hex << c;
        Raster r = blank(1);
        r.label({1500, 1200, utf8(c), scene::blue});
        EXPECT_EQ(changed(r).empty(), c == U' ') << "U+" << std::hex << c;
        EXPECT_EQ(labelfont::inked(c), c != U' ') << "U+" << std::hex << c;
    }
}

// A character the font has no glyph for, or bytes that are no UTF-8, draw
// nothing and take no room: the label is the one without them.
TEST(RasterLabels, ACharacterTheFontLacksIsNothing)
{
    EXPECT_FALSE(labelfont::has(U'中'));
    EXPECT_FALSE(labelfont::has(0x110000));
    Raster plain = blank(2);
    plain.label({1500, 1200, "12 В", scene::red});
    for (const std::string t : {"1中2 В", "12\xff В",
                                "1\xf4\x90\x80\x80"
                                "2 В",
                                "12 В\xe2\x88",
                                "\xef\xbf\xbf"
                                "12 В"}) {
        EXPECT_EQ(labelling::width(t), labelling::width("12 В")) << t;
        Raster r = blank(2);
        r.label({1500, 1200, t, scene::red});
        EXPECT_EQ(rows(r), rows(plain)) << t;
    }
    // Nothing but such characters: the plate alone.
    Raster r = backed(1);
    r.label({1500, 1200, "中文", scene::red});
    EXPECT_EQ(pixelsIn(r, changed(r, {backdropPixel})).size(), 1u);
}

TEST(RasterLabels, WidthGrowsWithTheTextAndIsProportional)
{
    const char *longer[] = {"", "1", "12", "12,", "12,3", "12,3 к", "12,3 кВ", "12,3 кВ/м"};
    for (std::size_t i = 1; i < std::size(longer); i++)
        EXPECT_LT(labelling::width(longer[i - 1]), labelling::width(longer[i])) << longer[i];
    EXPECT_LT(labelling::width("111"), labelling::width("МММ"));
    EXPECT_LT(labelling::width(","), labelling::width("0"));
    EXPECT_LT(labelling::width("-"), labelling::width("—"));
}
