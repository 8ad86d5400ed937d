#pragma once

class Form1;
class Window;

// What "строй" draws besides the build's own walk. All off at every start and
// never saved.
struct PictureOptions {
    bool precise = false;    // the true equipotentials instead of the walk
    bool fieldLines = false; // field lines too, after the equipotentials
    bool map = false;        // the area shaded by the potential first
    bool family = false;     // a labelled family of true equipotentials
    bool arrows = false;     // arrows along the field on a grid
    bool operator==(const PictureOptions &) const = default;
};

// "строй" with the options: the drawing cleared, the circles recoloured, "стоп"
// on go, then the map, the equipotentials, the field lines, the family's lines,
// the arrows and the family's labels in that order, and "строй" again. With
// every option off it is the build command itself.
void buildPicture(Form1 &f, Window &w, const PictureOptions &o);
