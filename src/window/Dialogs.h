#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class Surface;

// What the window asks of the user about a file.
struct FileQuestion {
    QString title;
    QStringList filters; // name filters; the first is chosen at the start
    QString folder;      // where the dialog starts
    bool save = false;   // a file to write, which need not exist yet
};

// Every place where the window waits for the user: choosing a file, reading a
// warning or a notice, and the print dialog. The window's own are Qt's dialogs over it; a
// test puts in answers of its own, so that nothing waits.
struct Dialogs {
    // The chosen file, or an empty text when the user cancels.
    std::function<QString(const FileQuestion &)> chooseFile;
    std::function<void(const QString &text)> warn;
    // A notice that needs no more than reading.
    std::function<void(const QString &text)> inform;
    // The print dialog, then the picture on the printer.
    std::function<void(const Surface &)> print;
};

// Qt's file dialog, message box and print dialog, each over the window.
Dialogs qtDialogs(QWidget *window);
