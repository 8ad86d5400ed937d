#pragma once

#include <string>

// What a screen reader says of the drawing area and of what each of its keys
// did, in Russian: values in nC, places in centimetres from the area's top
// left corner, with a decimal comma, as the picture writes its numbers.
namespace spoken {

// "Заряд 2 из 3: −12 нКл, x 5,29 см, y 4,41 см", ", выбран" after it when
// selected.
std::string chargeSaid(int i, int count, int value, double x, double y, bool selected);
// "Конец 1 рулетки: x 5,29 см, y 4,41 см, длина 4,23 см".
std::string tapeEndSaid(int end, double x, double y, double length);
// "Щуп 1 вольтметра: x 5,29 см, y 4,41 см, потенциал 1,20 кВ, разность
// потенциалов 2,72 кВ", the values as the picture writes them.
std::string probeSaid(int i, double x, double y, const std::string &phi,
                      const std::string &difference);
// "Датчик 2 из 3: x 5,29 см, y 4,41 см, напряжённость 4,56 кВ/м, 35°,
// потенциал 12,3 В"; no angle where the field points nowhere.
std::string sensorSaid(int i, int count, double x, double y, const std::string &field,
                       const std::string &angle, const std::string &phi);
// What the tools read after a change of the charges: "Вольтметр: разность
// потенциалов 2,72 кВ." and "Датчик 1: 4,56 кВ/м, 35°, 12,3 В."
std::string voltmeterRead(const std::string &difference);
std::string sensorRead(int i, const std::string &field, const std::string &angle,
                       const std::string &phi);
std::string sensorCount(int count);
std::string sensorRemoved(int i, int count);
std::string valueSaid(int i, int value);
std::string added();
std::string removed(int i, int count);
std::string selected(int i);
std::string released(int i);

// Why a key did nothing.
std::string noCurrent();
std::string noValue();
std::string notSelectable();
std::string noneSelected();
std::string lastStays();
std::string tableFull();
std::string probeStays();

// The parts of the area's description.
std::string chargeCount(int count);
std::string tapeSaid(double length);
std::string focusSaid(const std::string &item);

} // namespace spoken
