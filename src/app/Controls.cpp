#include "app/Controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Scene.h"
#include "app/Keys.h"
#include "build/Build.h"

namespace {

std::string n(int v) { return std::to_string(v); }

struct Box {
    int left, top, width, height;
};

ControlEntry entry(const char *name, ControlKind kind, const char *text, Box b, int tab,
                   std::string said, std::string description, BarRange bar = {})
{
    return {name,    kind,     text, b.left,          b.top,
            b.width, b.height, tab,  std::move(said), std::move(description),
            bar};
}

const int strip = int(scene::stripHeight);

// The key that does the same on the drawing area.
std::string onTheArea(KeyDoes does, double step = 0)
{
    const KeyEntry &k = keyFor(does, step);
    return std::string(" На поле с зарядами: ") + k.keys + " — " + k.text + ".";
}

// The buttons on the left of the strip, which make and take charges and
// build.
void buttons(std::vector<ControlEntry> &t)
{
    const std::string added = n(scene::addedValue), most = n(scene::maxCharges);
    const std::string anywhere = " в случайное место окна; зарядов не больше " + most + ".";
    t.push_back(entry("addq", ControlKind::button, "доб(+q)", {0, 0, 705, strip}, 1,
                      "доб(+q): добавить положительный заряд",
                      "Стирает линии и ставит новый заряд +" + added + anywhere +
                          onTheArea(KeyDoes::add, 1)));
    t.push_back(entry("addqm", ControlKind::button, "доб(-q)", {690, 0, 675, strip}, 2,
                      "доб(-q): добавить отрицательный заряд",
                      "Ставит новый заряд -" + added + anywhere + onTheArea(KeyDoes::add, -1)));
    t.push_back(entry("delq", ControlKind::button, "удалить", {1350, 0, 1065, strip}, 3,
                      "удалить: удалить выбранный заряд",
                      "Удаляет заряд, выбранный двойным щелчком; последний заряд не удаляется." +
                          onTheArea(KeyDoes::remove)));
    t.push_back(entry("go", ControlKind::button, goAtRest, {2400, 0, 600, strip}, 4,
                      std::string(goAtRest) + ": построить линии",
                      "Стирает линии и для каждого ненулевого заряда рисует эквипотенциальную "
                      "линию поля всех зарядов."));
}

// The rest of the strip, and the inscription in the corner.
void theRest(std::vector<ControlEntry> &t)
{
    t.push_back(entry("qtxt", ControlKind::label, "q(1)=", {3000, 0, 825, strip}, 0,
                      chargeLabelName("q(1)="), "Номер и величина текущего заряда."));
    // VQ's thumb stands at the right end until Load moves it.
    t.push_back(entry("VQ", ControlKind::bar, "", {3840, 0, 1230, 255}, 5, "Величина заряда",
                      "Задаёт величину текущего заряда, от " + n(scene::minValue) + " до " +
                          n(scene::maxValue) + ". На поле с зарядами её меняют клавиши " +
                          keyFor(KeyDoes::value, 1).keys + " и " + keyFor(KeyDoes::value, -1).keys +
                          ".",
                      {scene::minValue, scene::maxValue, 1, 1, scene::maxValue}));
    t.push_back(entry("densit", ControlKind::label, "lmax", {5070, 0, 405, 255}, 0,
                      "lmax: подпись длины линии", "Подпись к полосе «Длина линии»."));
    t.push_back(entry("density", ControlKind::bar, "", {5475, 0, 1230, 255}, 7, "Длина линии",
                      "Задаёт длину каждой строящейся линии, от 1 до " + n(scene::maxDensity) + ".",
                      {1, scene::maxDensity, 1, 16, 1}));
    t.push_back(entry("clear", ControlKind::button, "стереть", {6705, 0, 765, 255}, 6,
                      "стереть: стереть линии", "Стирает нарисованные линии; заряды остаются."));
    // Load replaces this box before the window is first shown.
    t.push_back(entry("zorvint", ControlKind::inscription, "Zorvint", {6840, 5100, 585, 165}, 0,
                      "Надпись Zorvint", "Неизменная надпись в правом нижнем углу окна."));
}

} // namespace

const std::vector<ControlEntry> &controlTable()
{
    static const std::vector<ControlEntry> t = [] {
        std::vector<ControlEntry> t;
        buttons(t);
        theRest(t);
        return t;
    }();
    return t;
}

const ControlEntry &control(const char *name)
{
    for (const ControlEntry &c : controlTable()) {
        if (std::strcmp(c.name, name) == 0)
            return c;
    }
    return controlTable().front();
}

std::vector<const ControlEntry *> tabOrder()
{
    std::vector<const ControlEntry *> t;
    for (const ControlEntry &c : controlTable()) {
        if (c.tab > 0)
            t.push_back(&c);
    }
    std::sort(t.begin(), t.end(),
              [](const ControlEntry *a, const ControlEntry *b) { return a->tab < b->tab; });
    return t;
}

PixelPlace pixelPlace(const ControlEntry &c)
{
    const auto px = [](int twips) {
        return int(std::lround(double(twips) / scene::twipsPerPixel));
    };
    return {px(c.left), px(c.top), px(c.width), px(c.height)};
}

std::string windowCaption() { return std::string(programName()) + " - версия " ZARION_VERSION; }

const char *programName() { return "Зарион"; }

const char *okText() { return "ОК"; }

std::string areaName() { return "Поле с зарядами"; }

std::string areaDescription()
{
    return "Поле с зарядами: красный круг — положительный заряд, синий — отрицательный, "
           "лиловый — нулевой, серый — выбранный. Круг перетаскивается мышью; двойной щелчок по "
           "кругу выбирает заряд и делает его текущим, следующий снимает выбор. С клавиатуры: "
           "PageDown "
           "и PageUp выбирают заряд, стрелки двигают его, плюс и минус меняют величину, Insert "
           "добавляет заряд, Enter выбирает, Delete удаляет выбранный.";
}

std::string chargeLabelName(const std::string &qtxt) { return "Заряд " + qtxt; }

const char *sceneDownloadName() { return "сцена.txt"; }

const char *pictureDownloadName(bool svg) { return svg ? "рисунок.svg" : "рисунок.png"; }
