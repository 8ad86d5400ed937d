#pragma once

#include <cstddef>
#include <deque>

#include "history/Restore.h"

// The changes to the charges that can be undone and redone. A step keeps the
// charges before and after it; undo and redo put one or the other back with
// restore. Only a change to the charges makes a step, so a refused command,
// a selection or a build leaves the history as it was.
class History {
public:
    static constexpr int defaultLimit = 1000;

    // limit: how many steps are kept; the oldest go first.
    explicit History(Form1 &f, Window &w, int limit = defaultLimit);

    // Put around whatever may change the charges: one command's handler, or
    // a whole drag from the press to the release. Pairs may nest (VQ's Change
    // runs inside an opening); the outermost pair makes the step, and a change
    // made while a drag is held joins the drag's step. A commit with no begin
    // open is ignored, as is the release that ends a double-click.
    void begin();
    void commit();
    template <class F> void change(F &&handler)
    {
        begin();
        handler();
        commit();
    }

    // A step from before to after, unless the two are equal. It drops the
    // steps that could be redone.
    void record(const Scene &before, const Scene &after);

    bool canUndo() const;
    bool canRedo() const;
    // Each closes a step still open first (Ctrl+Z with the button held ends
    // the drag: no circle stays marked). False when there is nothing to do.
    // The Change of VQ that restore runs keeps the charges as they are, so
    // wrapped like any handler it makes no step of its own.
    bool undo();
    bool redo();

    // A new lesson: nothing before it to undo, nothing to redo.
    void forget();

    // Steps kept, and how many of them can be undone.
    size_t size() const { return steps.size(); }
    size_t undoable() const { return done; }

private:
    struct Step {
        Scene before, after;
    };
    bool changing() const;
    void close();

    Form1 &f;
    Window &w;
    size_t limit;
    std::deque<Step> steps;
    size_t done = 0; // steps[0, done) can be undone, the rest redone
    int depth = 0;   // begins not yet committed
    Scene pending;
};
