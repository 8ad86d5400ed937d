#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Segments in the order they were drawn, each with its colour, kept so that a
// picture of them can be had as vectors. A segment that starts where the one
// before it ended, in the same colour, adds only its end point: a long build
// keeps a million and a half segments, nearly all of them so, in half the
// memory a list of them would fill. The points lie in blocks that are never
// moved, so that growing copies nothing, and that outlive clear(), so that
// the next build writes into memory already there: memory touched for the
// first time costs far more than writing it again.
class SegmentChains {
public:
    SegmentChains() = default;
    // What is moved from keeps nothing, not even pointers into blocks it no
    // longer owns.
    SegmentChains(SegmentChains &&o) noexcept { *this = std::move(o); }
    SegmentChains &operator=(SegmentChains &&o) noexcept
    {
        if (this != &o) {
            blocks = std::move(o.blocks);
            used = o.used;
            at = o.at;
            stop = o.stop;
            chains = o.chains;
            lastColour = o.lastColour;
            o.blocks.clear();
            o.clear();
        }
        return *this;
    }

    struct Segment {
        float x1, y1, x2, y2;
    };
    struct Point {
        float x, y;
    };

    void clear()
    {
        used = 0;
        at = stop = nullptr;
        chains = 0;
    }
    std::size_t size() const
    {
        if (used == 0)
            return 0;
        const std::size_t points =
            (used - 1) * blockPoints + std::size_t(at - (stop - blockPoints));
        return points - 2 * chains;
    }

    // Any segment; no end of it is NaN.
    void add(const Segment &s, uint32_t colour)
    {
        const Point start{s.x1, s.y1};
        // The bits, not the values: a start at -0 after an end at +0 is kept
        // as it came.
        if (used == 0 || colour != lastColour || !same(start, at[-1])) {
            push({NAN, std::bit_cast<float>(colour)});
            push(start);
            lastColour = colour;
            chains++;
        }
        push({s.x2, s.y2});
    }
    // A segment that starts where the last one added ended, in its colour:
    // only its end is kept, and its start reads back as that end. False, and
    // nothing kept, when the block is full: add() takes it then.
    bool extend(Point end)
    {
        if (at == stop)
            return false;
        *at++ = end;
        return true;
    }

    // The room left in the block being filled, for ends that extend() would
    // keep, written in place: it runs from spare() up to spareEnd(), and
    // filled() says where the ends written stop.
    Point *spare() const { return at; }
    Point *spareEnd() const { return stop; }
    void filled(Point *to) { at = to; }

    // f(const Segment &, uint32_t colour) for each, in order.
    template <class F> void forEach(F &&f) const
    {
        uint32_t colour = 0;
        Point from{};
        bool starting = false;
        for (std::size_t b = 0; b < used; b++) {
            const Point *p = blocks[b].get();
            const Point *const end = b + 1 == used ? at : p + blockPoints;
            for (; p != end; p++) {
                if (std::isnan(p->x)) { // a chain begins: its colour, then its start
                    colour = std::bit_cast<uint32_t>(p->y);
                    starting = true;
                } else if (starting) {
                    from = *p;
                    starting = false;
                } else {
                    f(Segment{from.x, from.y, p->x, p->y}, colour);
                    from = *p;
                }
            }
        }
    }

    // The points as kept, a chain's colour and start marked as forEach reads
    // them, for a picture handed to another instance of the program; assign()
    // keeps such points in place of what was kept.
    template <class F> void eachPoint(F &&f) const
    {
        for (std::size_t b = 0; b < used; b++) {
            const Point *p = blocks[b].get();
            f(p, std::size_t((b + 1 == used ? at : p + blockPoints) - p));
        }
    }
    void assign(const Point *p, std::size_t n)
    {
        clear();
        for (std::size_t i = 0; i < n; i++) {
            if (std::isnan(p[i].x)) {
                lastColour = std::bit_cast<uint32_t>(p[i].y);
                chains++;
            }
            push(p[i]);
        }
    }

private:
    static constexpr std::size_t blockPoints = std::size_t(1) << 16;

    static bool same(Point a, Point b)
    {
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    }
    void push(Point p)
    {
        if (at == stop) {
            if (used == blocks.size())
                blocks.push_back(std::unique_ptr<Point[]>(new Point[blockPoints])); // not zeroed
            at = blocks[used++].get();
            stop = at + blockPoints;
        }
        *at++ = p;
    }

    std::vector<std::unique_ptr<Point[]>> blocks;
    // The last of them is being filled; at[-1] is where the last segment
    // ended, unless none is kept.
    std::size_t used = 0;
    Point *at = nullptr, *stop = nullptr;
    std::size_t chains = 0;
    uint32_t lastColour = 0;
};
