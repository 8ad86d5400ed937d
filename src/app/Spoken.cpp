#include "app/Spoken.h"

#include "Scene.h"
#include "measure/ValueText.h"

namespace spoken {

namespace {

std::string n(int v) { return std::to_string(v); }

// With the minus sign the picture's values have.
std::string nC(int v) { return (v < 0 ? "−" + n(-v) : n(v)) + " нКл"; }

std::string cm(double twips) { return lengthText(twips / scene::gridStep); }

std::string placeText(double x, double y) { return "x " + cm(x) + ", y " + cm(y); }

} // namespace

std::string chargeSaid(int i, int count, int value, double x, double y, bool selected)
{
    return "Заряд " + n(i) + " из " + n(count) + ": " + nC(value) + ", " + placeText(x, y) +
           (selected ? ", выбран" : "");
}

std::string tapeEndSaid(int end, double x, double y, double length)
{
    return "Конец " + n(end) + " рулетки: " + placeText(x, y) + ", длина " + cm(length);
}

std::string probeSaid(int i, double x, double y, const std::string &phi,
                      const std::string &difference)
{
    return "Щуп " + n(i) + " вольтметра: " + placeText(x, y) + ", потенциал " + phi +
           ", разность потенциалов " + difference;
}

namespace {

std::string withAngle(const std::string &field, const std::string &angle)
{
    return angle.empty() ? field : field + ", " + angle;
}

} // namespace

std::string sensorSaid(int i, int count, double x, double y, const std::string &field,
                       const std::string &angle, const std::string &phi)
{
    return "Датчик " + n(i) + " из " + n(count) + ": " + placeText(x, y) + ", напряжённость " +
           withAngle(field, angle) + ", потенциал " + phi;
}

std::string voltmeterRead(const std::string &difference)
{
    return "Вольтметр: разность потенциалов " + difference + ".";
}

std::string sensorRead(int i, const std::string &field, const std::string &angle,
                       const std::string &phi)
{
    return "Датчик " + n(i) + ": " + withAngle(field, angle) + ", " + phi + ".";
}

std::string sensorCount(int count) { return "Датчиков: " + n(count) + "."; }

std::string sensorRemoved(int i, int count)
{
    return "Датчик " + n(i) + " убран. Датчиков: " + n(count) + ".";
}

std::string valueSaid(int i, int value) { return "Заряд " + n(i) + ": " + nC(value); }

std::string added() { return "Добавлен. "; }

std::string removed(int i, int count)
{
    return "Заряд " + n(i) + " удалён. Зарядов: " + n(count) + ".";
}

std::string selected(int i) { return "Заряд " + n(i) + " выбран: Delete удалит его."; }

std::string released(int i) { return "Выбор снят; текущий заряд " + n(i) + "."; }

std::string noCurrent() { return "Нет текущего заряда: выберите его клавишей PageDown."; }

std::string noValue() { return "Величина есть только у заряда."; }

std::string probeStays() { return "Щуп убирается вместе с вольтметром: Ctrl+Shift+V."; }

std::string notSelectable() { return "Выбирается только заряд."; }

std::string noneSelected() { return "Нет выбранного заряда: выберите его клавишей Enter."; }

std::string lastStays() { return "Последний заряд не удаляется."; }

std::string tableFull() { return "Зарядов уже " + n(scene::maxCharges) + ", больше нельзя."; }

std::string chargeCount(int count) { return "Зарядов: " + n(count) + "."; }

std::string tapeSaid(double length) { return "Рулетка: " + cm(length) + "."; }

std::string focusSaid(const std::string &item) { return "В фокусе: " + item + "."; }

} // namespace spoken
