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

// The parts of the area's description.
std::string chargeCount(int count);
std::string tapeSaid(double length);
std::string focusSaid(const std::string &item);

} // namespace spoken
