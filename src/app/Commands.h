#pragma once

#include <string>
#include <vector>

// The commands of the menu, one table for every front end: each front end
// builds its menu, its actions and its shortcuts from it, so that the menus
// list the same commands, in the same order, with the same texts and keys.

enum class Command {
    open,
    save,
    examples,
    savePicture,
    savePictureSvg,
    copyPicture,
    print,
    shareLink,
    undo,
    redo,
    precise,
    fieldLines,
    map,
    family,
    arrows,
    fullScreen,
    follow,
    probe,
    grid,
    tape,
    voltmeter,
    sensor,
    removeSensors,
    language,
};

struct CommandEntry {
    Command id;
    const char *name; // the id as the page's script knows it
    const char *text; // the menu entry
    // Portable key texts, "Ctrl+Shift+Z"; the menu shows the first.
    std::vector<const char *> keys = {};
    bool checkable = false;      // an option the user turns on and off, off at start
    bool separatorAbove = false; // a line above the entry, where the menu shows it
};

// The menu in its order, its texts in the chosen language; "Примеры" is a
// submenu of the example scenes, "Язык" one of the languages.
const std::vector<CommandEntry> &commandTable();
const CommandEntry &commandEntry(Command id);
