#pragma once

#include <string>
#include <vector>

// The window's controls as every front end lays them out and names them: the
// strip along the top, its buttons, labels and scroll bars, and the
// inscription in the bottom right corner; and the texts of the window itself.

enum class ControlKind { button, label, bar, inscription };

// A scroll bar's range, its steps for an arrow and for the track, and where
// its thumb stands before Load.
struct BarRange {
    int min, max, small, large, start;
};

struct ControlEntry {
    const char *name; // the handlers' name of it, and the page's id
    ControlKind kind;
    const char *text; // what it shows at first; none for a bar
    // The whole caption where text is its short form, for a tooltip; empty
    // where the whole caption fits.
    std::string tip;
    // Its place in client twips. The buttons and the status label are as high
    // as the strip (the handlers read the label's height as the strip's);
    // neighbouring buttons overlap by 15 twips, go ends where qtxt begins, and
    // clear reaches 15 twips past the right edge of the client area.
    int left, top, width, height;
    int tab;          // its place in the order of Tab, from 1; 0 where Tab never stops
    std::string said; // the name a screen reader says: its visible text first
    std::string description;
    BarRange bar; // for a bar
};

// A control's place in whole pixels of the area as laid out, each edge and
// length rounded on its own, as the window's are.
struct PixelPlace {
    int left, top, width, height;
};
PixelPlace pixelPlace(const ControlEntry &c);

// In the order they lie over one another, the first lowest; their texts in
// the chosen language.
const std::vector<ControlEntry> &controlTable();
const ControlEntry &control(const char *name);
// Those Tab stops at, in its order.
std::vector<const ControlEntry *> tabOrder();

// The window's caption, with the program's version.
std::string windowCaption();
// The program's name, as a message box is titled, and its one button.
const char *programName();
const char *okText();
// What a screen reader says of the drawing area, the window's own face.
std::string areaName();
std::string areaDescription();
// The status label's name for a screen reader, after its text.
std::string chargeLabelName(const std::string &qtxt);
// The names a page gives the files it saves as downloads.
const char *sceneDownloadName();
const char *pictureDownloadName(bool svg);
