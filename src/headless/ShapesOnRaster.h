#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "Raster.h"
#include "Window.h"

// Shape(1) as every front end lays it out before Load gives it its box:
// shown, red, unmarked.
inline Raster::Circle firstCircle()
{
    return {.exists = true,
            .visible = true,
            .left = 2070,
            .top = 1680,
            .width = 615,
            .height = 585,
            .fill = scene::red,
            .tag = "0"};
}

// What every front end whose client area is a raster does alike: the circles
// the handlers make, move and recolour, and the random numbers they place new
// charges with. D gives its picture as drawing(): the raster itself, or a
// view of it with the same change, create, destroy, raise, setTag and circle.
template <class D> class ShapesOnRaster : public Window {
public:
    void createShape(int n) override { drawing().create(n); }
    void destroyShape(int n) override { drawing().destroy(n); }
    void setShapeWidth(int i, float w) override { set(i, &Raster::Circle::width, w); }
    void setShapeHeight(int i, float h) override { set(i, &Raster::Circle::height, h); }
    void setShapeLeft(int i, float left) override { set(i, &Raster::Circle::left, left); }
    void setShapeTop(int i, float top) override { set(i, &Raster::Circle::top, top); }
    void setShapeFill(int i, uint32_t fill) override { set(i, &Raster::Circle::fill, fill); }
    void showShape(int i) override { set(i, &Raster::Circle::visible, true); }
    // Redrawing the box at once loses the segments across it, as a repaint of
    // the circle does on screen.
    void repaintShape(int i) override
    {
        drawing().change(i, [](Raster::Circle &) {});
    }
    void bringShapeToFront(int i) override { drawing().raise(i); }
    // The tag is no part of the picture.
    void setShapeTag(int i, const std::string &tag) override { drawing().setTag(i, tag); }
    float shapeLeft(int i) override { return drawing().circle(i).left; }
    float shapeTop(int i) override { return drawing().circle(i).top; }
    uint32_t shapeFill(int i) override { return drawing().circle(i).fill; }
    std::string shapeTag(int i) override { return drawing().circle(i).tag; }

    void seedRandomFromClock() override
    {
        const auto t = std::chrono::system_clock::now().time_since_epoch().count();
        std::seed_seq seed{uint32_t(t), uint32_t(uint64_t(t) >> 32)};
        gen.seed(seed);
    }
    // 24 random bits over 2^24: never 1.
    float nextRandom() override { return float(gen() >> 8) * 0x1p-24f; }

private:
    auto &drawing() { return static_cast<D *>(this)->drawing(); }
    template <class V> void set(int i, V Raster::Circle::*field, V v)
    {
        drawing().change(i, [&](Raster::Circle &c) { c.*field = v; });
    }

    std::mt19937 gen;
};
