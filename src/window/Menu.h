#pragma once

#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <functional>
#include <vector>

#include "window/Examples.h"

class QAction;

// One command of the window: the text of its menu entry, its shortcuts (the
// entry shows the first) and what it runs. A checkable command is an option
// the user switches on and off, with a check mark in the menu; run gets its
// new state.
struct Command {
    const char *text;
    QList<QKeySequence> keys;
    std::function<void(bool on)> run;
    bool checkable = false;
};

// The window's context menu, listing every command with its shortcut. Each
// command is an action of the window too, so that its shortcuts work
// wherever the focus is in the window, with the menu shown or not.
class CommandMenu : public QMenu {
public:
    explicit CommandMenu(QWidget *window);

    QAction *add(const Command &c);
    // "Примеры": one entry per example scene, each opening its file.
    void addExamples(const std::vector<Example> &examples,
                     const std::function<void(const QString &path)> &open);
    // The action whose entry reads text; nullptr when there is none.
    QAction *command(const QString &text) const;

private:
    QWidget *window;
};
