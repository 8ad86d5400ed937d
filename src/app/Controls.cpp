/*
 * Builds the table of the window's controls, with their places in twips, captions, spoken texts
 * and bar ranges, and answers lookups on it. Two helpers append the entries, wording the
 * descriptions with T and filling in limits from scene::, so the texts follow those constants.
 * controlTable hands out the finished vector by reference; control searches it by name, tabOrder
 * sorts pointers into it, and pixelPlace turns one entry's twips into pixels. The functions at the
 * end give the window's own texts through T as well.
 */
#include "app/Controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Scene.h"
#include "app/Keys.h"
#include "build/Build.h"
#include "lang/Language.h"

namespace {

std::string n(int v) { return std::to_string(v); }

struct Box {
    int left, top, width, height;
};

// A caption as the control shows it, and in whole where that is shorter.
struct Caption {
    const char *text;
    std::string tip;
};

// The caption in the chosen language, shortened where its catalogue says the
// control has no room for the whole of it.
Caption caption(const char *russian)
{
    // A null from shortened means the whole caption fits: it is shown as it is and the tip stays
    // empty.
    const char *shorter = shortened(russian);
    return shorter ? Caption{shorter, T(russian)} : Caption{T(russian), ""};
}

// The initialiser is positional, so its order has to follow the fields of ControlEntry. Controls
// other than bars leave the range at zeros.
ControlEntry entry(const char *name, ControlKind kind, Caption text, Box b, int tab,
                   std::string said, std::string description, BarRange bar = {})
{
    return {name,     kind, text.text,       std::move(text.tip),    b.left, b.top, b.width,
            b.height, tab,  std::move(said), std::move(description), bar};
}

const int strip = int(scene::stripHeight);

// The key that does the same on the drawing area.
std::string onTheArea(KeyDoes does, double step = 0)
{
    // The step tells apart keys that share one KeyDoes: add with 1 is the positive charge, with -1
    // the negative.
    const KeyEntry &k = keyFor(does, step);
    // The text starts with a space because it is appended to a finished sentence of the
    // description.
    return T(" На поле с зарядами: {1} — {2}.", {k.keys, k.text});
}

// The buttons on the left of the strip, which make and take charges and
// build.
void buttons(std::vector<ControlEntry> &t)
{
    const std::string added = n(scene::addedValue), most = n(scene::maxCharges);
    const char *go = goAtRest();
    t.push_back(entry("addq", ControlKind::button, caption("доб(+q)"), {0, 0, 705, strip}, 1,
                      T("доб(+q): добавить положительный заряд"),
                      T("Стирает линии и ставит новый заряд +{1} в случайное место окна; зарядов "
                        "не больше {2}.",
                        {added, most}) +
                          onTheArea(KeyDoes::add, 1)));
    t.push_back(entry("addqm", ControlKind::button, caption("доб(-q)"), {690, 0, 675, strip}, 2,
                      T("доб(-q): добавить отрицательный заряд"),
                      T("Ставит новый заряд -{1} в случайное место окна; зарядов не больше {2}.",
                        {added, most}) +
                          onTheArea(KeyDoes::add, -1)));
    t.push_back(
        entry("delq", ControlKind::button, caption("удалить"), {1350, 0, 1065, strip}, 3,
              T("удалить: удалить выбранный заряд"),
              T("Удаляет заряд, выбранный двойным щелчком; последний заряд не удаляется.") +
                  onTheArea(KeyDoes::remove)));
    // The caption comes from goAtRest and skips the shortening, so this button never has a tip.
    t.push_back(entry("go", ControlKind::button, {go, ""}, {2400, 0, 600, strip}, 4,
                      T("{1}: построить линии", {go}),
                      T("Стирает линии и для каждого ненулевого заряда рисует эквипотенциальную "
                        "линию поля всех зарядов.")));
}

// The rest of the strip, and the inscription in the corner.
void theRest(std::vector<ControlEntry> &t)
{
    t.push_back(entry("qtxt", ControlKind::label, {"q(1)=", ""}, {3000, 0, 825, strip}, 0,
                      chargeLabelName("q(1)="), T("Номер и величина текущего заряда.")));
    // VQ's thumb stands at the right end until Load moves it.
    t.push_back(entry("VQ", ControlKind::bar, {"", ""}, {3840, 0, 1230, 255}, 5,
                      T("Величина заряда"),
                      T("Задаёт величину текущего заряда, от {1} до {2}.",
                        {n(scene::minValue), n(scene::maxValue)}) +
                          T(" На поле с зарядами её меняют клавиши {1} и {2}.",
                            {keyFor(KeyDoes::value, 1).keys, keyFor(KeyDoes::value, -1).keys}),
                      {scene::minValue, scene::maxValue, 1, 1, scene::maxValue}));
    // From VQ on the places form a chain: 3840 + 1230 = 5070, + 405 = 5475, + 1230 = 6705. A
    // changed width moves everything to its right.
    t.push_back(entry("densit", ControlKind::label, {"lmax", ""}, {5070, 0, 405, 255}, 0,
                      T("lmax: подпись длины линии"), T("Подпись к полосе «Длина линии».")));
    // Tab reaches this bar after the clear button, 7 against 6, though it stands before it here
    // and on the strip.
    t.push_back(
        entry("density", ControlKind::bar, {"", ""}, {5475, 0, 1230, 255}, 7, T("Длина линии"),
              T("Задаёт длину каждой строящейся линии, от 1 до {1}.", {n(scene::maxDensity)}),
              {1, scene::maxDensity, 1, 16, 1}));
    t.push_back(entry("clear", ControlKind::button, caption("стереть"), {6705, 0, 765, 255}, 6,
                      T("стереть: стереть линии"),
                      T("Стирает нарисованные линии; заряды остаются.")));
    // Load replaces this box before the window is first shown.
    t.push_back(entry("zorvint", ControlKind::inscription, {"Zorvint", ""}, {6840, 5100, 585, 165},
                      0, T("Надпись Zorvint"), T("Неизменная надпись в правом нижнем углу окна.")));
}

} // namespace

const std::vector<ControlEntry> &controlTable()
{
    return madeInLanguage([] {
        std::vector<ControlEntry> t;
        // The order of the calls is also the stacking order: addqm, from 690, covers the last 15
        // twips of addq, which ends at 705.
        buttons(t);
        theRest(t);
        return t;
    });
}

const ControlEntry &control(const char *name)
{
    for (const ControlEntry &c : controlTable()) {
        if (std::strcmp(c.name, name) == 0)
            return c;
    }
    // A name that is not in the table gives the first entry, addq, so a reference can be returned
    // in every case.
    return controlTable().front();
}

std::vector<const ControlEntry *> tabOrder()
{
    // These point into the table's own entries and last only as long as those do.
    std::vector<const ControlEntry *> t;
    for (const ControlEntry &c : controlTable()) {
        if (c.tab > 0)
            t.push_back(&c);
    }
    // The tab numbers differ from one another, so the unstable sort still gives one fixed order.
    std::sort(t.begin(), t.end(),
              [](const ControlEntry *a, const ControlEntry *b) { return a->tab < b->tab; });
    return t;
}

PixelPlace pixelPlace(const ControlEntry &c)
{
    // The cast keeps the fraction for lround, which takes halves away from zero. Since left and
    // width are rounded apart, their sum can miss the rounded right edge by a pixel.
    const auto px = [](int twips) {
        return int(std::lround(double(twips) / scene::twipsPerPixel));
    };
    return {px(c.left), px(c.top), px(c.width), px(c.height)};
}

std::string windowCaption() { return T("{1} - версия {2}", {programName(), ZARION_VERSION}); }

const char *programName() { return T("Зарион"); }

const char *okText() { return T("ОК"); }

std::string areaName() { return T("Поле с зарядами"); }

std::string areaDescription()
{
    // T without arguments gives a plain pointer, and two of those cannot be added, hence the
    // std::string around the first.
    return std::string(T("Поле с зарядами: красный круг — положительный заряд, синий — отрицательный, "
             "лиловый — нулевой, серый — выбранный. Круг перетаскивается мышью; двойной щелчок "
             "по кругу выбирает заряд и делает его текущим, следующий снимает выбор.")) +
           T(" С клавиатуры: PageDown и PageUp выбирают заряд, стрелки двигают его, плюс и минус "
             "меняют величину, Insert добавляет заряд, Enter выбирает, Delete удаляет выбранный.");
}

// For "q(1)=" the Russian text is "Заряд q(1)=".
std::string chargeLabelName(const std::string &qtxt) { return T("Заряд {1}", {qtxt}); }

const char *sceneDownloadName() { return T("сцена.txt"); }

// The extension is part of the translated text, so a catalogue's entry has to carry it too.
const char *pictureDownloadName(bool svg) { return svg ? T("рисунок.svg") : T("рисунок.png"); }
