#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Window.h"

// Asserts stay on in every build type: a call outside the window's limits
// fails the test instead of corrupting the double.
#define FAKE_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ADD_FAILURE() << "window misused: " #cond;                                             \
    } while (0)

// A Window that keeps the state a real one would and records every call, so
// a test can check both what the handlers did and in what order.
class FakeWindow : public Window {
public:
    struct Circle {
        bool exists = false;
        bool visible = false;
        float left = 2070, top = 1680, width = 615, height = 585;
        uint32_t fill = 0x000000FF;
        std::string tag = "0";
    };
    struct Segment {
        double x1, y1, x2, y2;
        uint32_t c;
    };

    FakeWindow()
    {
        shapes[1].exists = true;
        shapes[1].visible = true;
        order.push_back(1);
    }

    // What VQ's Change runs; a test wires it to the Form1 under test.
    std::function<void()> onVQChange;
    std::function<void()> onDensityChange;

    float outerW = 7575, outerH = 5775;
    float clientW = 7455, clientH = 5295;
    float qtxtH = 270;
    int16_t vq = 50, dens = 1;
    std::string qtxt = "q(1)=";
    std::string goCaption = "строй";
    Circle shapes[51];
    std::vector<int> order;        // stacking order, back to front
    std::vector<Segment> segments; // drawn since the last clear
    std::vector<Label> labels;     // drawn since the last clear
    std::vector<Marks> marks;      // what the tools show
    std::vector<std::string> calls;
    int beeps = 0, clears = 0;
    bool shaded = false;        // since the last clear
    std::vector<float> randoms; // scripted random numbers, used in order
    size_t nextRand = 0;
    int seeds = 0;

    void clearSurface() override
    {
        calls.push_back("clear");
        clears++;
        segments.clear();
        labels.clear();
        shaded = false;
    }
    void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override
    {
        segments.push_back({x1, y1, x2, y2, c});
    }
    void drawLabel(const Label &l) override { labels.push_back(l); }
    void showMarks(const std::vector<Marks> &m) override { marks = m; }
    void shadePotential() override
    {
        calls.push_back("shade " + std::to_string(segments.size()));
        shaded = true;
    }
    float outerWidth() override { return outerW; }
    float outerHeight() override { return outerH; }
    float clientWidth() override { return clientW; }
    float clientHeight() override { return clientH; }
    float qtxtHeight() override { return qtxtH; }
    void setQtxtText(const std::string &t) override
    {
        calls.push_back("qtxt " + t);
        qtxt = t;
    }
    void setGoCaption(const std::string &t) override
    {
        calls.push_back("go " + t);
        goCaption = t;
    }
    int16_t barValue(Bar b) override { return b == Bar::VQ ? vq : dens; }
    void setVQValue(int16_t v) override
    {
        calls.push_back("setVQ " + std::to_string(v));
        FAKE_CHECK(v >= -50 && v <= 50);
        if (v == vq)
            return;
        vq = v;
        if (onVQChange)
            onVQChange();
    }
    void setDensityValue(int16_t v) override
    {
        calls.push_back("setDensity " + std::to_string(v));
        FAKE_CHECK(v >= 1 && v <= 256);
        if (v == dens)
            return;
        dens = v;
        if (onDensityChange)
            onDensityChange();
    }
    void createShape(int n) override
    {
        calls.push_back("create " + std::to_string(n));
        FAKE_CHECK(n >= 2 && n <= 50 && !shapes[n].exists && shapes[n - 1].exists);
        if (n < 2 || n > 50)
            return;
        shapes[n] = shapes[1];
        shapes[n].visible = false;
        order.push_back(n);
    }
    void destroyShape(int n) override
    {
        calls.push_back("destroy " + std::to_string(n));
        FAKE_CHECK(n >= 2 && n <= 50 && shapes[n].exists && (n == 50 || !shapes[n + 1].exists));
        if (n < 2 || n > 50 || !shapes[n].exists)
            return;
        shapes[n] = Circle{};
        order.erase(std::find(order.begin(), order.end(), n));
    }
    Circle &at(int i)
    {
        static Circle nowhere;
        const bool ok = i >= 1 && i <= 50 && shapes[i].exists;
        FAKE_CHECK(ok);
        return ok ? shapes[i] : nowhere;
    }
    void setShapeWidth(int i, float v) override
    {
        calls.push_back("width " + std::to_string(i));
        at(i).width = v;
    }
    void setShapeHeight(int i, float v) override
    {
        calls.push_back("height " + std::to_string(i));
        at(i).height = v;
    }
    void setShapeLeft(int i, float v) override
    {
        calls.push_back("left " + std::to_string(i));
        at(i).left = v;
    }
    void setShapeTop(int i, float v) override
    {
        calls.push_back("top " + std::to_string(i));
        at(i).top = v;
    }
    float shapeLeft(int i) override { return at(i).left; }
    float shapeTop(int i) override { return at(i).top; }
    void setShapeFill(int i, uint32_t c) override
    {
        calls.push_back("fill " + std::to_string(i));
        at(i).fill = c;
    }
    uint32_t shapeFill(int i) override { return at(i).fill; }
    void setShapeTag(int i, const std::string &t) override
    {
        calls.push_back("tag " + std::to_string(i) + " " + t);
        at(i).tag = t;
    }
    std::string shapeTag(int i) override { return at(i).tag; }
    void showShape(int i) override
    {
        calls.push_back("show " + std::to_string(i));
        at(i).visible = true;
    }
    void repaintShape(int i) override
    {
        calls.push_back("repaint " + std::to_string(i));
        at(i);
    }
    void bringShapeToFront(int i) override
    {
        calls.push_back("front " + std::to_string(i));
        if (!at(i).exists)
            return;
        order.erase(std::find(order.begin(), order.end(), i));
        order.push_back(i);
    }
    void beep() override
    {
        calls.push_back("beep");
        beeps++;
    }
    void seedRandomFromClock() override { seeds++; }
    float nextRandom() override
    {
        FAKE_CHECK(nextRand < randoms.size());
        return nextRand < randoms.size() ? randoms[nextRand++] : 0.0f;
    }
};

// The calls as a user can tell them apart. A call that shows at once (a clear,
// a repaint, a beep, a caption of go) stands on its own; the calls between two
// of them show together at the next, so their order is none of the user's
// business: they are given as one item, sorted, in braces.
inline std::vector<std::string> asSeen(const std::vector<std::string> &calls)
{
    auto atOnce = [](const std::string &c) {
        return c == "clear" || c == "beep" || c.rfind("repaint ", 0) == 0 || c.rfind("go ", 0) == 0;
    };
    std::vector<std::string> seen, together;
    auto flush = [&] {
        if (together.empty())
            return;
        std::sort(together.begin(), together.end());
        std::string item = "{";
        for (const std::string &c : together)
            item += (item.size() > 1 ? ", " : "") + c;
        seen.push_back(item + "}");
        together.clear();
    };
    for (const std::string &c : calls) {
        if (!atOnce(c)) {
            together.push_back(c);
            continue;
        }
        flush();
        seen.push_back(c);
    }
    flush();
    return seen;
}
