// Times in WebAssembly what the page asks of the core, and prints the
// figures as one JSON object: the largest build traced by the shipped tracer
// and by the plain walk, and the default build of every example as the
// window's "строй" makes it. Each figure is the median of several runs timed
// with emscripten_get_now(), so that one slow run (a collection in the
// browser, another tab) does not make it.

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Scenes.h"
#include "files/SceneFile.h"
#include "headless/RasterWindow.h"
#include "tracer/PlainWalk.h"
#include "tracer/Tracer.h"

namespace {

// The examples are packed into the module under this folder.
const char *const examplesDir = "/examples";

struct Timing {
    double first = 0, median = 0, min = 0, max = 0;
    int runs = 0;
};

// The first run is kept apart: it compiles the hot code in the browser's
// optimising tier and, for the tracer, measures which kernel is fastest.
Timing timed(int runs, const std::function<void()> &what)
{
    const double start = emscripten_get_now();
    what();
    const double first = emscripten_get_now() - start;
    std::vector<double> ms;
    for (int i = 0; i < runs; i++) {
        const double t0 = emscripten_get_now();
        what();
        ms.push_back(emscripten_get_now() - t0);
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {first, median, ms.front(), ms.back(), runs};
}

std::string json(const Timing &t)
{
    char b[200];
    std::snprintf(b, sizeof b,
                  "{\"first_ms\": %.3f, \"median_ms\": %.3f, \"min_ms\": %.3f, \"max_ms\": %.3f, "
                  "\"runs\": %d}",
                  t.first, t.median, t.min, t.max, t.runs);
    return b;
}

// What the worst case takes: fifty lines of their whole length through
// fifty charges at one point.
std::string worst(int runs, int plainRuns)
{
    const TestScene scene = together(scene::maxCharges, scene::lmaxTop);
    const TraceScene sc = scene.trace();
    long segments = 0, plainSegments = 0;
    const Timing shipped = timed(runs, [&] {
        Count c;
        traceLines(sc, c);
        segments = c.n;
    });
    const Timing plain = timed(plainRuns, [&] {
        Count c;
        for (int s = 0; s < sc.n; s++) {
            if (sc.c[s].q != 0)
                plainTraceLine(sc, s, c);
        }
        plainSegments = c.n;
    });
    std::ostringstream o;
    o << "{\"shipped\": " << json(shipped) << ", \"plain\": " << json(plain)
      << ", \"segments\": " << segments << ", \"plain_segments\": " << plainSegments
      << ", \"kernel\": \"" << traceKernel() << "\"}";
    return o.str();
}

// The default build of one example: the window started, the file opened as
// the window's Open takes it (with its density), and "строй" clicked.
std::string example(const std::filesystem::path &file, int runs)
{
    std::ifstream in(file, std::ios::binary);
    const SceneRead read = readScene(in, windowSceneRules);
    std::ostringstream o;
    o << "{\"file\": \"" << file.filename().string() << "\", ";
    if (read.error) {
        o << "\"error\": \"" << sceneErrorMessage(*read.error) << "\"}";
        return o.str();
    }
    RasterWindow w;
    w.start();
    if (!w.open(read.scene)) {
        o << "\"error\": \"open refused\"}";
        return o.str();
    }
    const Timing build = timed(runs, [&] { w.form().goClick(); });
    o << "\"charges\": " << w.form().nq << ", \"lmax\": " << w.form().lmax
      << ", \"build\": " << json(build) << "}";
    return o.str();
}

} // namespace

int main()
{
    std::vector<std::filesystem::path> files;
    for (const auto &e : std::filesystem::directory_iterator(examplesDir))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());

    std::string out = "{\"worst\": " + worst(5, 3) + ", \"examples\": [";
    for (std::size_t i = 0; i < files.size(); i++)
        out += (i ? ", " : "") + example(files[i], 15);
    out += "]}";
    std::puts(out.c_str());
    return 0;
}
