#pragma once

#include <QMenu>
#include <functional>
#include <vector>

#include "app/Commands.h"
#include "window/Examples.h"

class QAction;

// The window's context menu, listing every command of the table with its
// shortcut. Each command is an action of the window too, so that its
// shortcuts work wherever the focus is in the window, with the menu shown or
// not. A checkable command's run gets its new state.
class CommandMenu : public QMenu {
public:
    explicit CommandMenu(QWidget *window);

    QAction *add(const CommandEntry &c, const std::function<void(bool on)> &run);
    // "Примеры": one entry per example scene, each opening its file.
    void addExamples(const CommandEntry &c, const std::vector<Example> &examples,
                     const std::function<void(const QString &path)> &open);
    // "Язык": each language named in itself, the one spoken checked; choose
    // gets the language's place in the core's table.
    void addLanguages(const CommandEntry &c, const std::function<void(int language)> &choose);
    // The action whose entry reads text; nullptr when there is none.
    QAction *command(const QString &text) const;

private:
    QWidget *window;
};
