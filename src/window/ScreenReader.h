#pragma once

#include <string>

class QLabel;
class QWidget;
struct Controls;

// Names and describes the window and every control for screen readers, in
// Russian, and has the window read out as a window.
void describeForScreenReaders(QWidget *window, const Controls &c);

// The status label's name carries its text, so that a change of the current
// charge is heard as it is seen; called after each change of the text.
void nameAfterText(QLabel *qtxt);

// The drawing area's description: the scene as it stands.
void describeArea(QWidget *window, const std::string &said);
// Says what a key did on the area: the text of a live label, which tells
// screen readers of each change. The label has no size, and exists from the
// first key on.
void announce(QWidget *window, const std::string &said);
