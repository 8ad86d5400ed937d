#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scene.h"

// A scene kept as UTF-8 text, read by the window and by zarion-trace alike:
//
//   # a comment; blank lines are skipped too
//   density 4
//   3727.5 2647.5 12
//
// One charge a line, "x y q": the centre in twips (client coordinates) as
// decimal numbers and the value an integer in scene::minValue..maxValue, in
// slot order. At most one line "density N" gives the density bar's value,
// N in 1..scene::maxDensity, so that lines are scene::lmaxUnit * N long, and
// at most one line "grid" says the grid is shown, at most one line
// "tape x1 y1 x2 y2" lays the measuring tape between two points, at most one
// line "voltmeter x1 y1 x2 y2" places the voltmeter's two probes, and each
// line "sensor x y" a field sensor, scene::maxSensors of them at most.

// What is wrong with a file, as a Russian sentence, and the line it is on
// (counted from 1; 0 when the file as a whole is at fault).
struct SceneError {
    int line = 0;
    std::string text;
};

// Checks beyond the format, for a caller that is to show the scene.
struct SceneRules {
    bool needsCharge = false; // a file without a single charge is refused
    bool withinReach = false; // every centre lies where a drag could have put it
};

// What the window opens: at least one charge, and every centre with x in
// [0, clientWidth] and y in [stripHeight, clientHeight].
constexpr SceneRules windowSceneRules{.needsCharge = true, .withinReach = true};

// Where a drag can put a centre: x in [0, clientWidth], y in [stripHeight,
// clientHeight].
bool withinReach(double x, double y);

struct SceneRead {
    Scene scene;                     // empty when refused
    std::optional<SceneError> error; // set when the file is refused
};

// A full scene with comments comes nowhere near this; what is bigger is not
// a scene.
constexpr std::size_t sceneMaxBytes = std::size_t(4) << 20;

SceneRead readScene(std::string_view text, SceneRules rules = {});
// Reads at most sceneMaxBytes + 1 bytes of the stream, so an endless one ends.
SceneRead readScene(std::istream &in, SceneRules rules = {});

// "строка 3: q должно быть ...", or the text alone for the whole file.
std::string sceneErrorMessage(const SceneError &e);

// Every charge in slot order, each number with the fewest digits that read
// back as the same double, the density line when there is one, and the grid
// line when the grid is shown.
void writeScene(std::ostream &out, const Scene &s);
std::string sceneText(const Scene &s);
