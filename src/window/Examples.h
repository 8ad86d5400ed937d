#pragma once

#include <QString>
#include <vector>

// A scene shipped with the program, as the menu lists it.
struct Example {
    QString title; // the file's first comment, or its name when it has none
    QString path;
};

// Where the examples are: beside the installed program, in
// <prefix>/share/zarion/examples, or, for a program run from its build
// folder, in the sources it was built from.
QString examplesFolder();

// The scenes (*.txt) in a folder, sorted by file name.
std::vector<Example> examplesIn(const QString &folder);
