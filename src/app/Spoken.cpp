/*
 * Builds the sentences spoken about the scene from bare numbers and ready texts, keeping no state.
 * Lengths and places arrive in twips and are turned into the picture's length text here, while
 * fields, angles and potentials arrive already formatted. The descriptions of a single item have
 * no closing full stop, so that a caller can set them inside another sentence or add one; most
 * other messages end with their own.
 */
#include "app/Spoken.h"

#include "Scene.h"
#include "app/Commands.h"
#include "lang/Language.h"
#include "measure/ValueText.h"

namespace spoken {

namespace {

std::string n(int v) { return std::to_string(v); }

// With the minus sign the picture's values have.
std::string nC(int v) { return T("{1} нКл", {v < 0 ? "−" + n(-v) : n(v)}); }

// One grid step counts as one unit of length: a distance of two steps is passed on as 2.
std::string cm(double twips) { return lengthText(twips / scene::gridStep); }

std::string placeText(double x, double y) { return T("x {1}, y {2}", {cm(x), cm(y)}); }

// An empty angle leaves the field alone, without a dangling comma.
std::string withAngle(const std::string &field, const std::string &angle)
{
    return angle.empty() ? field : field + ", " + angle;
}

} // namespace

std::string chargeSaid(int i, int count, int value, double x, double y, bool selected)
{
    const std::string said =
        T("Заряд {1} из {2}: {3}, {4}", {n(i), n(count), nC(value), placeText(x, y)});
    // The finished sentence is put whole into the second text, so the selected form differs only
    // by its ending.
    return selected ? T("{1}, выбран", {said}) : said;
}

std::string tapeEndSaid(int end, double x, double y, double length)
{
    return T("Конец {1} рулетки: {2}, длина {3}", {n(end), placeText(x, y), cm(length)});
}

std::string probeSaid(int i, double x, double y, const std::string &phi,
                      const std::string &difference)
{
    return T("Щуп {1} вольтметра: {2}, потенциал {3}, разность потенциалов {4}",
             {n(i), placeText(x, y), phi, difference});
}

std::string sensorSaid(int i, int count, double x, double y, const std::string &field,
                       const std::string &angle, const std::string &phi)
{
    return T("Датчик {1} из {2}: {3}, напряжённость {4}, потенциал {5}",
             {n(i), n(count), placeText(x, y), withAngle(field, angle), phi});
}

std::string voltmeterRead(const std::string &difference)
{
    return T("Вольтметр: разность потенциалов {1}.", {difference});
}

std::string sensorRead(int i, const std::string &field, const std::string &angle,
                       const std::string &phi)
{
    return T("Датчик {1}: {2}, {3}.", {n(i), withAngle(field, angle), phi});
}

// Takes the bare count, so the caller decides whether zero is worth saying; areaSaid leaves it
// out.
std::string sensorCount(int count) { return T("Датчиков: {1}.", {n(count)}); }

std::string sensorRemoved(int i, int count)
{
    return T("Датчик {1} убран. Датчиков: {2}.", {n(i), n(count)});
}

std::string valueSaid(int i, int value) { return T("Заряд {1}: {2}", {n(i), nC(value)}); }

// The space at the end matters: App::key appends the new charge's description directly to this
// text.
std::string added() { return T("Добавлен. "); }

std::string removed(int i, int count)
{
    return T("Заряд {1} удалён. Зарядов: {2}.", {n(i), n(count)});
}

std::string selected(int i) { return T("Заряд {1} выбран: Delete удалит его.", {n(i)}); }

std::string released(int i) { return T("Выбор снят; текущий заряд {1}.", {n(i)}); }

std::string noCurrent() { return T("Нет текущего заряда: выберите его клавишей PageDown."); }

std::string noValue() { return T("Величина есть только у заряда."); }

std::string probeStays()
{
    // The key's name is taken from the command table, so the advice follows a change of the key
    // there.
    return T("Щуп убирается вместе с вольтметром: {1}.",
             {commandEntry(Command::voltmeter).keys[0]});
}

std::string notSelectable() { return T("Выбирается только заряд."); }

std::string noneSelected() { return T("Нет выбранного заряда: выберите его клавишей Enter."); }

std::string lastStays() { return T("Последний заряд не удаляется."); }

// Tells the limit itself, from the same constant that bounds the charges read from a link.
std::string tableFull() { return T("Зарядов уже {1}, больше нельзя.", {n(scene::maxCharges)}); }

std::string chargeCount(int count) { return T("Зарядов: {1}.", {n(count)}); }

std::string tapeSaid(double length) { return T("Рулетка: {1}.", {cm(length)}); }

// Expects an item's description without a full stop, as itemSaid gives it, and closes the sentence
// itself.
std::string focusSaid(const std::string &item) { return T("В фокусе: {1}.", {item}); }

} // namespace spoken
