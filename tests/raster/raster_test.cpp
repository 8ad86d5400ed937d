// What the raster draws without Qt and the window's tests cannot single out:
// the discs' shape and the backdrop's scaling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pixels.h"
#include "Raster.h"

namespace {

constexpr uint32_t none = 0, fill = 1, rim = 2;

// A disc drawn on a square box of d pixels, two pixels in from each edge.
std::vector<uint32_t> disc(int d, PixelRect clip = {0, 0, 1 << 20, 1 << 20})
{
    const int size = d + 4;
    std::vector<uint32_t> px(std::size_t(size * size), none);
    drawDisc(px.data(), size, {2, 2, d, d}, clip & PixelRect{0, 0, size, size}, fill, rim);
    return px;
}

} // namespace

TEST(RasterDisc, IsSymmetricFillsItsBoxEdgeToEdgeAndIsClosedByItsOutline)
{
    for (int d = 1; d <= 60; d++) {
        const int size = d + 4;
        const std::vector<uint32_t> px = disc(d);
        const auto at = [&](int x, int y) {
            return x < 0 || y < 0 || x >= size || y >= size ? none : px[std::size_t(y * size + x)];
        };
        int x0 = size, x1 = -1, y0 = size, y1 = -1;
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) {
                const uint32_t v = at(x, y);
                ASSERT_EQ(v, at(size - 1 - x, y))
                    << "d " << d << " mirrored across, " << x << "," << y;
                ASSERT_EQ(v, at(x, size - 1 - y))
                    << "d " << d << " mirrored down, " << x << "," << y;
                ASSERT_EQ(v, at(y, x)) << "d " << d << " across the diagonal, " << x << "," << y;
                if (v == none)
                    continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
                // The fill never meets what lies round the disc: the outline
                // is closed.
                if (v == fill)
                    for (auto [u, w] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
                        ASSERT_NE(at(u, w), none)
                            << "d " << d << ": fill open at " << x << "," << y;
            }
        EXPECT_EQ(x0, 2) << d;
        EXPECT_EQ(x1, d + 1) << d;
        EXPECT_EQ(y0, 2) << d;
        EXPECT_EQ(y1, d + 1) << d;
        // One pixel thick: straight across the middle, the outline is one
        // pixel on each side, the rest fill.
        if (d >= 3) {
            const int mid = 2 + d / 2;
            EXPECT_EQ(at(2, mid), rim) << d;
            EXPECT_EQ(at(3, mid), fill) << d;
        }
    }
}

TEST(RasterDisc, KeepsToItsClipAndTheLargestSquareOfItsBox)
{
    const int d = 21;
    const std::vector<uint32_t> whole = disc(d);
    const PixelRect half{0, 0, 14, 25};
    const std::vector<uint32_t> clipped = disc(d, half);
    for (int y = 0; y < 25; y++)
        for (int x = 0; x < 25; x++)
            ASSERT_EQ(clipped[std::size_t(y * 25 + x)],
                      x < 14 ? whole[std::size_t(y * 25 + x)] : none)
                << x << "," << y;

    // A box wider than high holds the disc of its height, centred across it.
    std::vector<uint32_t> wide(std::size_t(35 * 25), none);
    drawDisc(wide.data(), 35, {2, 2, 31, 21}, {0, 0, 35, 25}, fill, rim);
    for (int y = 0; y < 25; y++)
        for (int x = 0; x < 35; x++) {
            const int u = x - 5; // the square starts (31 - 21) / 2 in
            const uint32_t want = u >= 0 && u < 25 ? whole[std::size_t(y * 25 + u)] : none;
            ASSERT_EQ(wide[std::size_t(y * 35 + x)], want) << x << "," << y;
        }
}

TEST(RasterBackdrop, IsScaledSmoothlyKeepingItsColoursAwayFromTheirBorders)
{
    // Left half green, right half yellow, and a grey ramp along the bottom row.
    const int w = 40, h = 30;
    std::vector<uint32_t> back(std::size_t(w * h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            back[std::size_t(y * w + x)] = x < w / 2 ? 0xFF008000u : 0xFFFFFF00u;
    for (int x = 0; x < w; x++)
        back[std::size_t((h - 1) * w + x)] = 0xFF000000u | uint32_t(x * 6) * 0x010101u;

    for (const int to : {17, 40, 80, 123}) {
        const Image out = scaled(back.data(), w, h, w, to, to * h / w);
        ASSERT_EQ(out.width, to);
        for (int x = 0; x < to; x++) {
            const double centre = (x + 0.5) * w / to;
            const uint32_t got = out.row(out.height / 3)[x];
            if (centre < w / 2 - 1)
                EXPECT_EQ(got, 0xFF008000u) << to << ": " << x;
            else if (centre > w / 2 + 1)
                EXPECT_EQ(got, 0xFFFFFF00u) << to << ": " << x;
            // The ramp stays a ramp: never darker further right.
            if (x > 0)
                EXPECT_GE(out.row(out.height - 1)[x] & 0xFF, out.row(out.height - 1)[x - 1] & 0xFF)
                    << to << ": " << x;
        }
        if (to == w)
            EXPECT_EQ(out.pixels, back) << "the same size is the same image";
    }
}
