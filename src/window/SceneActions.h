#pragma once

#include <QString>

#include "window/Dialogs.h"

class App;
class QWidget;
class Surface;

// What the user keeps and shares of a lesson: scenes opened from and saved to
// files, and the picture saved, copied and printed. Every fault is told to the
// user in a warning that names the file; nothing is changed by it.
class SceneActions {
public:
    SceneActions(QWidget *window, App &app, const Surface &s);

    Dialogs dialogs;

    // Opens the scene in the file as if it had been built by hand, as one
    // step to undo; false, with a warning naming the file and the line at
    // fault, when the file cannot be read or is no scene the window can show.
    bool open(const QString &path);
    // Every charge in slot order, and the density bar's value. The file is
    // replaced at once or not at all.
    bool save(const QString &path);

    // The same, each with a file the user chooses; nothing when they cancel.
    void chooseAndOpen();
    void chooseAndSave();
    // PNG or SVG by the chosen name's extension; the chooser offers PNG
    // first, or SVG.
    void chooseAndSavePicture() { choosePicture(false); }
    void chooseAndSaveSvg() { choosePicture(true); }
    void copyPicture();
    // The lesson as a link on the clipboard, after the address the page was
    // built for when one was configured.
    void copyLink();
    // Opens the lesson of a link as a new one; false, with a warning, when
    // the link is refused.
    bool openLink(const QString &link);
    void printPicture();

private:
    QString choose(const QString &title, const QStringList &filters, bool save);
    void choosePicture(bool svgFirst);

    App &app;
    const Surface &surface;
    QString folder; // where the last file chosen was
};
