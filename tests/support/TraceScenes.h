#pragma once

#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Scenes.h"

// The scenes every walk must trace to the last bit as the plain walk does:
// the ones that reach each rule of the walk by name, and random ones.

inline std::vector<std::pair<std::string, TestScene>> namedTraceScenes()
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<std::pair<std::string, TestScene>> scenes;
    scenes.push_back({"start-up", together(1, 2000)});
    scenes.push_back({"fifty at one point", together(50, 16000)});
    scenes.push_back({"scattered", scattered(50, 32000, 7)});
    scenes.push_back({"scattered, 49 charges", scattered(49, 8000, 11)});
    TestScene strip = together(3, 8000);
    for (int i = 0; i < 3; i++)
        strip.at(i).y = 350;
    scenes.push_back({"lines through the strip", strip});
    TestScene zeros;
    zeros.lmax = 8000;
    zeros.add(3000, 2500, 0);
    zeros.add(3400, 2500, 12);
    zeros.add(2000, 1000, 0);
    zeros.add(5000, 4000, -50);
    scenes.push_back({"zeros among the charges", zeros});
    TestScene near;
    near.add(3000, 2500, 12);
    near.add(3200, 2500, 12); // within the stop radius of the first's start
    near.add(3000, 2700, -12);
    scenes.push_back({"charges near each other", near});
    TestScene cancel;
    cancel.add(3000, 2500, 12);
    cancel.add(3240, 2500, 12); // no field at the first's start point
    cancel.add(2880, 2500, 12); // the second's start point is the first's centre
    scenes.push_back({"undefined steps", cancel});
    TestScene far;
    far.add(1e300, 1e300, 12);
    far.add(-1e300, 1e300, 12);
    far.add(inf, 2500, 12);
    far.add(3000, 2500, -7);
    scenes.push_back({"far and infinite places", far});
    // Three lines that each run their whole length, apart: on two threads
    // they take turns at going alone, changing threads as they go.
    TestScene three;
    three.lmax = scene::lmaxTop;
    three.add(1500, 1500, 12);
    three.add(6000, 1500, -12);
    three.add(3700, 4500, 7);
    scenes.push_back({"three long lines", three});
    return scenes;
}

// The next of the random scenes g gives: charges in clusters a few radii
// wide, so that lines run into other charges, start inside stop radii and
// meet charges at one point; strips of every kind.
inline TestScene randomTraceScene(std::mt19937 &g)
{
    TestScene sc;
    const int n = 1 + int(g() % 50);
    sc.lmax = 16 + int(g() % 6000);
    const double strips[] = {270, 0, -1e9, 2500, 5295};
    sc.H = strips[g() % 5];
    std::uniform_real_distribution<double> place(0, 7455), spread(-300, 300);
    double cx = place(g), cy = place(g);
    for (int i = 0; i < n; i++) {
        if (g() % 4 == 0) {
            cx = place(g);
            cy = place(g) * 0.71;
        }
        const unsigned how = g() % 8;
        const double x = how == 0 ? cx : cx + spread(g);
        const double y = how == 0 ? cy : cy + spread(g);
        const int v = how == 1 ? 0 : int(g() % 101) - 50;
        sc.add(x, y, v);
    }
    return sc;
}

// The seed of the random scenes.
constexpr unsigned randomTraceSeed = 20240601;
