#pragma once

class QLabel;
class QWidget;
struct Controls;

// Names and describes the window and every control for screen readers, in
// Russian, and has the window read out as a window.
void describeForScreenReaders(QWidget *window, const Controls &c);

// The status label's name carries its text, so that a change of the current
// charge is heard as it is seen; called after each change of the text.
void nameAfterText(QLabel *qtxt);
