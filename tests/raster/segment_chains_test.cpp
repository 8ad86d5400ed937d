#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "SegmentChains.h"

namespace {

using Segment = SegmentChains::Segment;

std::vector<std::pair<Segment, uint32_t>> listed(const SegmentChains &kept)
{
    std::vector<std::pair<Segment, uint32_t>> list;
    kept.forEach([&](const Segment &s, uint32_t c) { list.emplace_back(s, c); });
    return list;
}

} // namespace

// A walk with gaps and changes of colour, long enough to fill several blocks,
// kept as the surface keeps it: extended where a segment continues the last
// one, added otherwise or when a block is full. It comes back to the bit and
// in order, and again after a clear, in the blocks the first one left.
TEST(SegmentChains, GiveBackEverySegmentInOrderAcrossBlocksAndClears)
{
    SegmentChains kept;
    std::mt19937 g(3);
    std::uniform_real_distribution<float> step(-16, 16);
    for (int round = 0; round < 2; round++) {
        kept.clear();
        EXPECT_EQ(kept.size(), 0u);
        EXPECT_TRUE(listed(kept).empty());
        std::vector<std::pair<Segment, uint32_t>> added;
        float x = 3000, y = 2000;
        uint32_t colour = 0;
        bool extended = false;
        for (int i = 0; i < 200000 + round * 1000; i++) {
            const uint32_t was = colour;
            if (g() % 1000 == 0)
                colour = g() & 0xFFFFFF;
            Segment s{x, y, x + step(g), y + step(g)};
            if (g() % 500 == 0)
                s.x1 += 1; // a gap
            const bool continues = i > 0 && colour == was && s.x1 == x && s.y1 == y;
            if (continues && kept.extend({s.x2, s.y2}))
                extended = true;
            else
                kept.add(s, colour);
            added.emplace_back(s, colour);
            x = s.x2;
            y = s.y2;
        }
        EXPECT_TRUE(extended);
        ASSERT_EQ(kept.size(), added.size());
        const auto back = listed(kept);
        ASSERT_EQ(back.size(), added.size());
        for (std::size_t k = 0; k < added.size(); k++) {
            ASSERT_EQ(std::memcmp(&back[k].first, &added[k].first, sizeof(Segment)), 0) << k;
            ASSERT_EQ(back[k].second, added[k].second) << k;
        }
    }
}

// A start at -0 after an end at +0 is another point to the bit: it starts a
// chain of its own and comes back as it was added.
TEST(SegmentChains, KeepTheSignOfAZeroStart)
{
    SegmentChains kept;
    kept.add({5, 5, 0.0f, 7}, 0);
    kept.add({-0.0f, 7, 3, 3}, 0);
    kept.add({3, 3, 4, 4}, 0);
    const auto back = listed(kept);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_FALSE(std::signbit(back[0].first.x2));
    EXPECT_TRUE(std::signbit(back[1].first.x1));
    EXPECT_EQ(back[2].first.x1, 3);
}
