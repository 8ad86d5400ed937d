/*
 * Turns the command line into a ToolOptions and supplies the help text. readOptions goes through
 * the arguments once, from left to right, and hands each to flag, valued or fileName, which write
 * straight into the caller's opt. Each helper reports failure by returning false with error filled
 * in, and the first failure ends the run through the arguments, leaving in opt whatever was stored
 * before it. Conflicts between options are mostly left to together, which runs after the last
 * argument, so the order in which options are given does not matter to it.
 */
#include "tool/Options.h"

#include <charconv>

#include "files/Numbers.h"
#include "files/Quoted.h"
#include "files/SceneFile.h"
#include "lang/Language.h"

namespace {

// to_chars writes no terminating zero, so the string's end comes from the pointer it returns. The
// value must fit in 32 characters; a 64-bit integer needs at most 20, sign included.
template <typename T> std::string text(T v)
{
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The options that take no value and set one switch.
constexpr struct {
    const char *name;
    // A pointer to member lets one table both recognise a switch and set it: a new switch needs a
    // field in ToolOptions and a row here, and two spellings may share a field, as --help and -h
    // do.
    bool ToolOptions::*on;
} switches[] = {
    {"--help", &ToolOptions::help},       {"-h", &ToolOptions::help},
    {"--precise", &ToolOptions::precise}, {"--field-lines", &ToolOptions::fieldLines},
    {"--map", &ToolOptions::map},         {"--family", &ToolOptions::family},
    {"--arrows", &ToolOptions::arrows},   {"--measure-kernels", &ToolOptions::measureKernels},
};

// Expects the name with any "=value" already cut off. The three names outside the table choose a
// value of opt.print instead of setting a bool.
bool isFlag(const std::string &arg)
{
    for (const auto &s : switches) {
        if (arg == s.name)
            return true;
    }
    return arg == "--count" || arg == "--svg" || arg == "--png";
}

// What is printed: one kind at a time.
bool print(const std::string &arg, ToolOptions &opt, std::string &error)
{
    // Any name but the first two comes out as png, so this relies on isFlag having let through no
    // others.
    const auto print = arg == "--count" ? ToolOptions::Print::count
                       : arg == "--svg" ? ToolOptions::Print::svg
                                        : ToolOptions::Print::png;
    // segments doubles as "nothing chosen yet": --svg given twice passes, while --svg followed by
    // --png is refused.
    if (opt.print != ToolOptions::Print::segments && opt.print != print) {
        error = T("параметры --count, --svg и --png исключают друг друга");
        return false;
    }
    opt.print = print;
    return true;
}

// The options that take no value.
bool flag(const std::string &arg, ToolOptions &opt, std::string &error)
{
    for (const auto &s : switches) {
        if (arg == s.name) {
            opt.*s.on = true;
            return true;
        }
    }
    // Reached for a name that isFlag accepted but the table does not hold, hence one of the three
    // output kinds.
    return print(arg, opt, error);
}

// Only a picture holds two kinds of lines, or a shading; a probe prints no
// lines at all.
bool together(const ToolOptions &opt, std::string &error)
{
    // Measuring the kernels reads no scene and draws nothing.
    if (opt.measureKernels) {
        // A default-constructed object is the yardstick, so the comparison follows the defaults in
        // ToolOptions. A --strip equal to its default therefore counts as not given. help is not
        // compared, so --help may stand beside --measure-kernels.
        const ToolOptions none;
        if (opt.print != none.print || opt.precise || opt.fieldLines || opt.map ||
            !opt.probes.empty() || opt.through || opt.family || opt.arrows || opt.lmax ||
            opt.strip != none.strip || !opt.file.empty()) {
            error = T("параметр --measure-kernels задаётся один, без других параметров и файла");
            return false;
        }
        return true;
    }
    // Each bool adds 0 or 1, so --precise with --family gives 2.
    const int lines = opt.precise + opt.fieldLines + opt.through.has_value() + opt.family;
    // Comes before the early return for PNG, because a probe is refused with --png too. --lmax and
    // --strip are let through beside it.
    if (!opt.probes.empty() &&
        (lines > 0 || opt.map || opt.arrows || opt.print != ToolOptions::Print::segments)) {
        error = T("параметр --probe задаётся без --count, --svg, --png и без выбора линий");
        return false;
    }
    // A PNG may combine everything that is left; the checks below concern segments, count and svg.
    if (opt.print == ToolOptions::Print::png)
        return true;
    if (lines > 1) {
        error = T("параметры --precise, --field-lines, --through и --family вместе задаются "
                  "только с --png");
        return false;
    }
    if (opt.map || opt.arrows) {
        error = T("параметр {1} задаётся только с --png", {opt.map ? "--map" : "--arrows"});
        return false;
    }
    return true;
}

// "X,Y": two decimal numbers, a point where the window shows one.
bool point(const std::string &arg, const std::string &value, ToolOptions &opt, std::string &error)
{
    const std::size_t comma = value.find(',');
    ToolOptions::Point p{0, 0};
    // The missing comma must be tested first: npos + 1 wraps to 0, so without this test "5" would
    // be read whole for both numbers and pass as the point (5, 5).
    if (comma == std::string::npos ||
        readDecimal(std::string_view(value).substr(0, comma), p.x) != Number::ok ||
        readDecimal(std::string_view(value).substr(comma + 1), p.y) != Number::ok) {
        error = T("{1}: ожидались два числа через запятую, «X,Y», а не {2}", {arg, quoted(value)});
        return false;
    }
    if (!withinReach(p.x, p.y)) {
        error = T("{1}: точка {2} вне окна: x от 0 до {3}, y от {4} до {5} твипов",
                  {arg, quoted(value), shortestText(scene::clientWidth),
                   shortestText(scene::stripHeight), shortestText(scene::clientHeight)});
        return false;
    }
    // Probes add up in the order given, while a later --through replaces an earlier one.
    if (arg == "--probe")
        opt.probes.push_back(p);
    else
        opt.through = p;
    return true;
}

// The caller passes one of four names; whatever is not matched by the first two branches is taken
// to be --strip.
bool valued(const std::string &arg, const std::string &value, ToolOptions &opt, std::string &error)
{
    if (arg == "--lmax") {
        long v = 0;
        if (!readInteger(value, 1, scene::lmaxTop, v)) {
            error = T("--lmax: ожидалось целое число от 1 до {1}, а не {2}",
                      {text(scene::lmaxTop), quoted(value)});
            return false;
        }
        opt.lmax = int32_t(v);
    } else if (arg == "--probe" || arg == "--through") {
        return point(arg, value, opt, error);
    } else if (readDecimal(value, opt.strip) != Number::ok) {
        error = T("--strip: ожидалось конечное десятичное число, а не {1}", {quoted(value)});
        return false;
    }
    return true;
}

bool fileName(const std::string &arg, ToolOptions &opt, std::string &error)
{
    // An empty name means no file so far. A lone "-" is stored like any other name, so it also
    // counts as the one file allowed.
    if (!opt.file.empty()) {
        error =
            T("лишний аргумент {1}: файл сцены уже задан, {2}", {quoted(arg), quoted(opt.file)});
        return false;
    }
    opt.file = arg;
    return true;
}

} // namespace

bool readOptions(int argc, const char *const *argv, ToolOptions &opt, std::string &error)
{
    bool options = true; // until "--"
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i], value;
        // The first "--" is dropped and ends the options; after it everything is a file name, even
        // a second "--", and is not split at "=".
        if (!options || arg == "--") {
            if (options)
                options = false;
            else if (!fileName(arg, opt, error))
                return false;
            continue;
        }
        const std::size_t eq = arg.find('=');
        // Just arguments starting with "--" are split, so a file called a=b keeps its name.
        // "--probe=3,4" becomes "--probe" and "3,4"; further "=" signs stay in the value.
        const bool hasValue = arg.rfind("--", 0) == 0 && eq != std::string::npos;
        if (hasValue) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
        }
        // Even "--svg=" is refused, since an empty value still counts as given.
        if (isFlag(arg) && hasValue) {
            error = T("параметр {1} не принимает значения", {arg});
            return false;
        }
        bool ok = true;
        if (isFlag(arg)) {
            ok = flag(arg, opt, error);
        } else if (arg == "--lmax" || arg == "--strip" || arg == "--probe" || arg == "--through") {
            if (!hasValue && i + 1 == argc) {
                error = T("параметру {1} нужно значение", {arg});
                return false;
            }
            // Without "=", the next argument is consumed whatever it looks like, so "--strip -5"
            // passes "-5" as the value and "--strip --svg" passes "--svg". The increment also
            // keeps the loop from seeing it again.
            ok = valued(arg, hasValue ? value : argv[++i], opt, error);
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = T("неизвестный параметр {1} (справка: zarion-trace --help)", {quoted(arg)});
            return false;
        } else {
            ok = fileName(arg, opt, error);
        }
        if (!ok)
            return false;
    }
    return together(opt, error);
}

std::string helpText()
{
    const std::string unit = text(scene::lmaxUnit);
    // The placeholders of each T call count from 1 in its own list: the unit is {4} here and {2}
    // in the next call. Limits taken from scene follow its constants, while figures such as
    // 497×353 are written into the text and must be changed by hand.
    return T("Использование: zarion-trace [ПАРАМЕТРЫ] [ФАЙЛ]\n"
             "Эквипотенциальные линии сцены без окна: те же отрезки, что рисует кнопка «строй».\n"
             "\n"
             "Сцена читается из ФАЙЛА, а без него или при «-» со стандартного ввода. Это текст\n"
             "UTF-8, по заряду в строке: «x y q», центр в твипах и значение, целое от {1} до {2}.\n"
             "Пустые строки и строки, начатые с #, пропускаются. Строка «density N», N от 1 до "
             "{3},\n"
             "задаёт длину линии {4}·N твипов.\n"
             "\n"
             "Без параметров печатается по строке на отрезок: «s x1 y1 x2 y2», номер заряда\n"
             "и концы отрезка со всеми цифрами.\n",
             {text(scene::minValue), text(scene::maxValue), text(scene::maxDensity), unit}) +
           "\n" +
           T("  --count     напечатать только число отрезков: «segments N»\n"
             "  --svg       нарисовать сцену в SVG: фон, круги зарядов и линии\n"
             "  --lmax N    длина линии в твипах, от 1 до {1}; без него берётся из строки "
             "density,\n"
             "              а без той равна {2}\n"
             "  --strip H   высота полосы кнопок в твипах, {3}: отрезок, конец которого\n"
             "              лежит в ней, не рисуется\n"
             "  --precise   вместо шагов «строй» — точные эквипотенциали: линия держит\n"
             "              потенциал точки старта и замыкается, обойдя заряд\n"
             "  --field-lines  силовые линии: с кругов зарядов знака суммарного заряда,\n"
             "              по полю; номер в начале строки — заряд, с которого линия идёт\n"
             "  --png       записать на стандартный вывод рисунок PNG 497×353: то, что\n"
             "              окно показало бы после «строй»; --precise, --field-lines,\n"
             "              --family (с --png их можно вместе), --map и --arrows — как\n"
             "              «Точные линии», «Силовые линии», «Семейство эквипотенциалей»,\n"
             "              «Карта потенциала» и «Стрелки поля» в меню окна\n"
             "  --map       с --png: поле под линиями закрашено по потенциалу зарядов\n"
             "  --probe X,Y  вместо линий напечатать «phi Ex Ey»: потенциал в точке (X, Y)\n"
             "              в вольтах и напряжённость поля в В/м (ось y — вниз, как на\n"
             "              экране); в центре заряда — «nan nan nan», а то, что у самого\n"
             "              центра слишком велико для числа, — «inf»; можно задать\n"
             "              несколько раз: по строке на точку, в том же порядке\n"
             "  --through X,Y  точная эквипотенциаль через точку (X, Y); номер в начале\n"
             "              строки — 1; с --png — как Ctrl+щелчок в окне\n"
             "  --family    семейство эквипотенциалей с равным шагом потенциала: перед\n"
             "              отрезками каждой линии строка «value V», её потенциал в вольтах;\n"
             "              номер в начале строки — номер линии\n"
             "  --arrows    с --png: стрелки поля\n"
             "  --measure-kernels  заново измерить, какие ядра обхода линий быстрее\n"
             "              на этом процессоре, напечатать выбор и сохранить его в кэше\n"
             "              ($XDG_CACHE_HOME/zarion, иначе ~/.cache/zarion): его читает\n"
             "              каждый следующий запуск; задаётся один\n"
             "  -h, --help  эта справка\n"
             "  --          конец параметров: следующий аргумент — файл, даже если\n"
             "              начинается с «-»\n",
             {text(scene::lmaxTop), unit, text(scene::stripHeight)}) +
           "\n" +
           T("Точки X,Y — твипы окна: x от 0 до {1}, y от {2} до {3}.\n"
             "Единицы: заряд 1 — это 1 нКл, 567 твипов — 1 см (1440 твипов — дюйм).\n"
             "\n"
             "Код выхода: 0 — готово; 2 — неверный параметр или сцена, сообщение в stderr;\n"
             "1 — вывод или выбор ядер не удалось записать.\n",
             {shortestText(scene::clientWidth), shortestText(scene::stripHeight),
              shortestText(scene::clientHeight)});
}
