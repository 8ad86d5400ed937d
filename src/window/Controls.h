#pragma once

#include "Scene.h"
#include "window/Twips.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

// The client area in twips.
constexpr TwipRect clientArea{0, 0, int(scene::clientWidth), int(scene::clientHeight)};

// The controls of the window: the strip along the top and the inscription in
// the bottom right corner. Each carries its name as its object name, so that
// findChild<QPushButton *>("go") finds it.
struct Controls {
    QPushButton *addq, *addqm, *delq, *go, *clear;
    QLabel *qtxt, *densit;
    QScrollBar *VQ, *density;
    QLineEdit *zorvint;
};

// Builds the controls on the window at their places, with their texts, fonts,
// colours, ranges and tab order. The labels and the scroll bars keep the
// pointer to themselves, like the buttons.
Controls buildControls(QWidget *window);
