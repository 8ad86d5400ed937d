#pragma once

#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

#include "window/MainWindow.h"

// Every control stands at its place in twips, whatever the screen's pixel
// ratio: neighbouring buttons overlap by 15 twips, go ends where qtxt begins,
// clear reaches 15 twips past the client area's right edge.
inline void expectLayoutInTwips(const MainWindow &w)
{
    const struct {
        const char *name;
        int left, top, width, height;
    } places[] = {
        {"addq", 0, 0, 705, 270},      {"addqm", 690, 0, 675, 270},
        {"delq", 1350, 0, 1065, 270},  {"go", 2400, 0, 600, 270},
        {"qtxt", 3000, 0, 825, 270},   {"VQ", 3840, 0, 1230, 255},
        {"densit", 5070, 0, 405, 255}, {"density", 5475, 0, 1230, 255},
        {"clear", 6705, 0, 765, 255},  {"zorvint", 6840, 5100, 585, 165},
    };
    for (const auto &p : places) {
        const QWidget *c = w.findChild<QWidget *>(p.name);
        ASSERT_NE(c, nullptr) << p.name;
        const QRect g = c->geometry();
        EXPECT_EQ(QRect(g.x() * 15, g.y() * 15, g.width() * 15, g.height() * 15),
                  QRect(p.left, p.top, p.width, p.height))
            << p.name;
    }
    EXPECT_EQ(w.size(), QSize(497, 353));
}
