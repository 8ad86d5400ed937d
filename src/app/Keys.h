#pragma once

#include <string_view>
#include <vector>

// The keys of the drawing area, one table for every front end: while the
// area has the focus, a front end hands each key to App::key by its name
// below and shows what comes back; the README lists them from here. The
// names are the DOM's codes of the keys, which do not depend on the
// keyboard's layout, so that the keys work the same in a Russian one.

enum class KeyDoes {
    next,     // the next item: the charges in turn, the tape's ends, the probes, the sensors
    previous, // the one before
    move,     // the item by step twips in the arrow's direction
    value,    // the current charge's value by step, as VQ sets it
    add,      // a charge of step's sign, as "доб(+q)" and "доб(-q)" add it
    remove,   // the selected charge, as "удалить", or the sensor in focus
    select,   // the current charge selected or released, as a double-click
};

struct KeyEntry {
    KeyDoes does;
    std::vector<const char *> names; // any of these keys
    int shift;                       // exactly these held: 1 Shift, 2 Ctrl, 4 Alt
    double step;
    const char *keys; // as the README writes them
    const char *text; // what they do
};

const std::vector<KeyEntry> &keyTable();
// The entry of a key with the shift bits held; nullptr for none.
const KeyEntry *keyEntry(std::string_view name, int shift);
// The entry that does this by this step; the first for none.
const KeyEntry &keyFor(KeyDoes does, double step = 0);
