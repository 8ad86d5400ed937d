// zarion-trace: the build's lines for a scene file, for scripts and
// worksheets, with no window. `zarion-trace --help` tells how to use it.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Scene.h"
#include "files/SceneFile.h"
#include "picture/FieldLines.h"
#include "picture/Precise.h"
#include "tool/Options.h"
#include "tool/Printers.h"
#include "tracer/Tracer.h"

namespace {

SceneRead readFile(const std::string &name)
{
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec))
        return {{}, SceneError{0, "это папка, а не файл сцены"}};
    std::ifstream f(name, std::ios::binary);
    if (!f)
        return {{},
                SceneError{0, errno == ENOENT   ? "нет такого файла"
                              : errno == EACCES ? "нет прав на чтение файла"
                                                : "файл не удалось открыть"}};
    return readScene(f);
}

int refuse(const std::string &message)
{
    std::cerr << "zarion-trace: " << message << '\n';
    return 2;
}

void walkLines(const TraceScene &sc, SegmentSink &sink) { traceLines(sc, sink); }

void print(const ToolOptions &opt, const TraceScene &sc)
{
    const TraceFn trace = opt.lines == ToolOptions::Lines::precise ? tracePreciseLines
                          : opt.lines == ToolOptions::Lines::field ? traceFieldLines
                                                                   : walkLines;
    switch (opt.print) {
    case ToolOptions::Print::segments:
        printSegments(sc, trace, std::cout);
        break;
    case ToolOptions::Print::count:
        printCount(sc, trace, std::cout);
        break;
    case ToolOptions::Print::svg:
        printSvg(sc, trace,
                 opt.lines == ToolOptions::Lines::field ? scene::fieldLineColour : scene::black,
                 std::cout);
        break;
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::ios::sync_with_stdio(false);
    ToolOptions opt;
    std::string error;
    if (!readOptions(argc, argv, opt, error))
        return refuse(error);
    if (opt.help) {
        std::cout << helpText();
    } else {
        if (opt.lines == ToolOptions::Lines::walk)
            startTracingThreads();
        // Everything is read and checked before the first byte of output, so
        // bad input leaves stdout empty.
        const bool stdinScene = opt.file.empty() || opt.file == "-";
        const SceneRead read = stdinScene ? readScene(std::cin) : readFile(opt.file);
        if (read.error)
            return refuse((stdinScene ? "" : opt.file + ": ") + sceneErrorMessage(*read.error));
        const int32_t lmax = opt.lmax.value_or(lineLength(read.scene));
        print(opt, traceView(read.scene, lmax, opt.strip));
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "zarion-trace: вывод не удалось записать\n";
        return 1;
    }
    return 0;
}
