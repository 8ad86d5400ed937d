#include "app/Controls.h"

#include <cmath>
#include <cstring>

#include "Scene.h"
#include "build/Build.h"

namespace {

std::string n(int v) { return std::to_string(v); }

std::vector<ControlEntry> table()
{
    using K = ControlKind;
    const int strip = int(scene::stripHeight);
    const std::string added = n(scene::addedValue), most = n(scene::maxCharges);
    return {
        {"addq",
         K::button,
         "доб(+q)",
         0,
         0,
         705,
         strip,
         1,
         "доб(+q): добавить положительный заряд",
         "Стирает линии и ставит новый заряд +" + added +
             " в случайное место окна; зарядов не больше " + most + ".",
         {}},
        {"addqm",
         K::button,
         "доб(-q)",
         690,
         0,
         675,
         strip,
         2,
         "доб(-q): добавить отрицательный заряд",
         "Ставит новый заряд -" + added + " в случайное место окна; зарядов не больше " + most +
             ".",
         {}},
        {"delq",
         K::button,
         "удалить",
         1350,
         0,
         1065,
         strip,
         3,
         "удалить: удалить выбранный заряд",
         "Удаляет заряд, выбранный двойным щелчком; последний заряд не удаляется.",
         {}},
        {"go",
         K::button,
         goAtRest,
         2400,
         0,
         600,
         strip,
         4,
         std::string(goAtRest) + ": построить линии",
         "Стирает линии и для каждого ненулевого заряда рисует эквипотенциальную линию поля всех "
         "зарядов.",
         {}},
        {"qtxt",
         K::label,
         "q(1)=",
         3000,
         0,
         825,
         strip,
         0,
         chargeLabelName("q(1)="),
         "Номер и величина текущего заряда.",
         {}},
        // VQ's thumb stands at the right end until Load moves it.
        {"VQ",
         K::bar,
         "",
         3840,
         0,
         1230,
         255,
         5,
         "Величина заряда",
         "Задаёт величину текущего заряда, от " + n(scene::minValue) + " до " + n(scene::maxValue) +
             ".",
         {scene::minValue, scene::maxValue, 1, 1, scene::maxValue}},
        {"densit",
         K::label,
         "lmax",
         5070,
         0,
         405,
         255,
         0,
         "lmax: подпись длины линии",
         "Подпись к полосе «Длина линии».",
         {}},
        {"density",
         K::bar,
         "",
         5475,
         0,
         1230,
         255,
         7,
         "Длина линии",
         "Задаёт длину каждой строящейся линии, от 1 до " + n(scene::maxDensity) + ".",
         {1, scene::maxDensity, 1, 16, 1}},
        {"clear",
         K::button,
         "стереть",
         6705,
         0,
         765,
         255,
         6,
         "стереть: стереть линии",
         "Стирает нарисованные линии; заряды остаются.",
         {}},
        // Load replaces this box before the window is first shown.
        {"zorvint",
         K::inscription,
         "Zorvint",
         6840,
         5100,
         585,
         165,
         0,
         "Надпись Zorvint",
         "Неизменная надпись в правом нижнем углу окна.",
         {}},
    };
}

} // namespace

const std::vector<ControlEntry> &controlTable()
{
    static const std::vector<ControlEntry> t = table();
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
           "кругу выбирает заряд и делает его текущим, следующий снимает выбор.";
}

std::string chargeLabelName(const std::string &qtxt) { return "Заряд " + qtxt; }

const char *sceneDownloadName() { return "сцена.txt"; }

const char *pictureDownloadName(bool svg) { return svg ? "рисунок.svg" : "рисунок.png"; }
