#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QTest>
#include <sstream>

#include "Probe.h"
#include "charges/ChargeTable.h"
#include "window/Picture.h"

// What the tests of the pictures share: the window with its surface, and a
// surface's SVG picture.

// The real window, with its surface in reach.
class Pictured : public Probe {
public:
    Surface &area() { return surface; }
};

inline void click(MainWindow &w, const char *name)
{
    QTest::mouseClick(w.findChild<QAbstractButton *>(name), Qt::LeftButton);
}

inline QByteArray svgOf(const Surface &s)
{
    std::ostringstream out;
    writeSvgPicture(out, s);
    return QByteArray::fromStdString(out.str());
}

inline const Surface::Circle redCircle{true, true, 3000, 2000, 200, 200, scene::red, "0"};
