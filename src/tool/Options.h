#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scene.h"

// What zarion-trace is asked to do, from its command line.
struct ToolOptions {
    enum class Print { segments, count, svg, png };
    Print print = Print::segments;
    // Which lines: the build's walk or the true equipotentials, and field
    // lines instead (printed) or after them (in the PNG).
    bool precise = false, fieldLines = false;
    bool map = false; // the PNG shaded by the potential under the lines
    // A point in client twips, where the window can show one.
    struct Point {
        double x, y;
    };
    std::vector<Point> probes;         // --probe, once or more: phi, Ex and Ey at each, in order
    std::optional<Point> through;      // --through: the equipotential through it
    bool family = false;               // --family: a family of equipotentials with their values
    bool arrows = false;               // --arrows: the PNG with the field's arrows
    std::optional<int32_t> lmax;       // --lmax; without it the scene's density line decides
    double strip = scene::stripHeight; // --strip: no segment that ends above it is drawn
    std::string file;                  // the scene file; empty for stdin
    bool help = false;
    bool measureKernels = false; // --measure-kernels: measure, keep the choice, print it
};

// False, with a one-line Russian message naming the option or argument, when
// the command line is bad.
bool readOptions(int argc, const char *const *argv, ToolOptions &opt, std::string &error);

// What --help prints.
std::string helpText();
