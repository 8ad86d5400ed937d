// zarion-trace: the build's lines for a scene file, for scripts and
// worksheets, with no window. `zarion-trace --help` tells how to use it.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Png.h"
#include "Scene.h"
#include "build/Picture.h"
#include "files/Numbers.h"
#include "files/Quoted.h"
#include "files/SceneFile.h"
#include "headless/RasterWindow.h"
#include "lang/Language.h"
#include "measuring/Measuring.h"
#include "picture/FieldLines.h"
#include "picture/Precise.h"
#include "tool/Measured.h"
#include "tool/Options.h"
#include "tool/Printers.h"
#include "tracer/Tracer.h"

namespace {

SceneRead readFile(const std::string &name, SceneRules rules)
{
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec))
        return {{}, SceneError{0, T("это папка, а не файл сцены")}};
    std::ifstream f(name, std::ios::binary);
    if (!f)
        return {{},
                SceneError{0, errno == ENOENT   ? T("нет такого файла")
                              : errno == EACCES ? T("нет прав на чтение файла")
                                                : T("файл не удалось открыть")}};
    return readScene(f, rules);
}

// Its messages and its help in the language the environment asks for, as
// gettext reads it: LANGUAGE, a list, where it names a language the program
// speaks, else the first of LC_ALL, LC_MESSAGES and LANG that is set; a
// locale such as C or one the program does not speak leaves it Russian.
void speakTheEnvironmentsLanguage()
{
    if (const char *list = std::getenv("LANGUAGE"); list && languageIndex(list) >= 0) {
        setLanguage(languageIndex(list));
        return;
    }
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char *v = std::getenv(name); v && *v) {
            setLanguage(languageIndex(v));
            return;
        }
    }
}

int refuse(const std::string &message)
{
    std::cerr << "zarion-trace: " << message << '\n';
    return 2;
}

void walkLines(const TraceScene &sc, SegmentSink &sink) { traceLines(sc, sink); }

std::string onCircle(const ToolOptions::Point &p)
{
    return T("--through: точка ({1}; {2}) лежит на круге заряда",
             {shortestText(p.x), shortestText(p.y)});
}

// The probe, or the lines of one potential each; false when they are not
// what is asked for.
bool measured(const ToolOptions &opt, const TraceScene &sc, int &status)
{
    status = 0;
    if (!opt.probes.empty()) {
        for (const ToolOptions::Point &p : opt.probes)
            printProbe(sc, p.x, p.y, std::cout);
        return true;
    }
    if (!opt.through && !opt.family)
        return false;
    const Measured m =
        opt.family ? measuredFamily(sc) : measuredThrough(sc, opt.through->x, opt.through->y);
    if (opt.through && m.levels.empty()) {
        status = refuse(onCircle(*opt.through));
        return true;
    }
    if (opt.print == ToolOptions::Print::count)
        printLevelCount(m, std::cout);
    else if (opt.print == ToolOptions::Print::svg)
        printLevelSvg(sc, m, std::cout);
    else
        printLevels(m, opt.family, std::cout);
    return true;
}

void print(const ToolOptions &opt, const TraceScene &sc)
{
    const TraceFn trace = opt.precise      ? tracePreciseLines
                          : opt.fieldLines ? traceFieldLines
                                           : walkLines;
    switch (opt.print) {
    case ToolOptions::Print::segments:
        printSegments(sc, trace, std::cout);
        break;
    case ToolOptions::Print::count:
        printCount(sc, trace, std::cout);
        break;
    case ToolOptions::Print::svg:
        printSvg(sc, trace, opt.fieldLines ? scene::fieldLineColour : scene::black, std::cout);
        break;
    case ToolOptions::Print::png:
        break;
    }
}

// What the window shows after "строй" with the scene opened: the window's
// own handlers, Load, Open and the build, drawing on a window over the raster
// alone.
int drawPng(const ToolOptions &opt, const Scene &scene)
{
    RasterWindow w(1, opt.strip);
    w.start();
    if (!w.open(scene))
        return refuse(T("сцену не удалось открыть"));
    if (opt.lmax)
        w.form().lmax = *opt.lmax;
    w.app().setChecked(Command::grid, scene.grid);
    w.app().placeTools(scene);
    buildPicture(w.form(), w,
                 PictureOptions{opt.precise, opt.fieldLines, opt.map, opt.family, opt.arrows});
    if (opt.through && !drawLineThrough(w.form(), w, opt.through->x, opt.through->y))
        return refuse(onCircle(*opt.through));
    const std::string png = pngBytes(w.raster());
    if (png.empty())
        return refuse(T("рисунок не удалось закодировать в PNG"));
    std::cout.write(png.data(), std::streamsize(png.size()));
    return 0;
}

int trace(const ToolOptions &opt)
{
    const bool png = opt.print == ToolOptions::Print::png;
    // The walk traces on every core; the picture walks before its field lines.
    const bool walkOnly = !opt.fieldLines && opt.probes.empty() && !opt.through && !opt.family;
    if (!opt.precise && (png || walkOnly))
        startTracingThreads();
    // The picture is of a scene the window would open.
    const SceneRules rules = png ? windowSceneRules : SceneRules{};
    // Everything is read and checked before the first byte of output, so
    // bad input leaves stdout empty.
    const bool stdinScene = opt.file.empty() || opt.file == "-";
    const SceneRead read = stdinScene ? readScene(std::cin, rules) : readFile(opt.file, rules);
    if (read.error)
        return refuse((stdinScene ? "" : visible(opt.file) + ": ") +
                      sceneErrorMessage(*read.error));
    if (png)
        return drawPng(opt, read.scene);
    const TraceScene sc =
        traceView(read.scene, opt.lmax.value_or(lineLength(read.scene)), opt.strip);
    if (int status = 0; measured(opt, sc, status))
        return status;
    print(opt, sc);
    return 0;
}

// Measures the kernels again and keeps the choice for the runs that follow.
int measureAgain()
{
    const KernelsMeasured m = measureKernels();
    std::cout << m.choice << '\n';
    if (m.kept)
        return 0;
    std::cerr << "zarion-trace: "
              << (m.path.empty() ? T("выбор ядер не удалось сохранить: не задан ни "
                                     "XDG_CACHE_HOME, ни HOME")
                                 : T("выбор ядер не удалось сохранить в {1}", {visible(m.path)}))
              << '\n';
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    std::ios::sync_with_stdio(false);
    // A reader that stops early (zarion-trace ... | head) fails the writes
    // that follow, as a full disk does: the run ends with the message of a
    // failed write, not by the signal.
    std::signal(SIGPIPE, SIG_IGN);
    speakTheEnvironmentsLanguage();
    ToolOptions opt;
    std::string error;
    if (!readOptions(argc, argv, opt, error))
        return refuse(error);
    int status = 0;
    if (opt.help) {
        std::cout << helpText();
    } else if (opt.measureKernels) {
        status = measureAgain();
    } else if (const int refused = trace(opt); refused != 0) {
        return refused;
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "zarion-trace: " << T("вывод не удалось записать") << '\n';
        return 1;
    }
    return status;
}
