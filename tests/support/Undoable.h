#pragma once

#include "SceneShown.h"
#include "history/History.h"

// A Form1 on the recording window with a history wrapped around its handlers
// as the program's window wraps them: a step around each command, VQ's Change
// and an opening, and one around a whole drag from press to release.
struct Undoable : Rig {
    History h;
    explicit Undoable(int limit = History::defaultLimit) : h(f, w, limit)
    {
        // The window wraps VQ's Change like any other handler, also where it
        // runs nested in an opening or an undo.
        w.onVQChange = [this] { h.change([this] { f.vqChange(); }); };
    }
    void addPlus()
    {
        h.change([this] { f.addqClick(); });
    }
    void addMinus()
    {
        h.change([this] { f.addqmClick(); });
    }
    void remove()
    {
        h.change([this] { f.delqClick(); });
    }
    void press(float x, float y)
    {
        h.begin();
        f.mouseDown(1, 0, x, y);
    }
    void move(float x, float y) { f.mouseMove(1, 0, x, y); }
    void release(float x, float y)
    {
        f.mouseUp(1, 0, x, y);
        h.commit();
    }
    void doubleClick(float x, float y)
    {
        press(x, y);
        release(x, y);
        h.change([this] { f.dblClick(); });
        release(x, y);
    }
    void drag(int i, float x, float y)
    {
        press(float(f.xq[i]), float(f.yq[i]));
        move(x / 2, y / 2);
        move(x, y);
        release(x, y);
    }
    void select(int i) { doubleClick(float(f.xq[i]), float(f.yq[i])); }
    void openSet(const Scene &s)
    {
        h.change([&] { open(f, w, s); });
    }
};
