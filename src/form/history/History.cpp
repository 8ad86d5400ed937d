/*
 * Keeps undo and redo as one list of before and after charges, split at done. The outermost begin
 * takes a snapshot that its commit compares with the table; undo and redo restore one side and
 * move done.
 */
#include "history/History.h"

History::History(Form1 &f, Window &w, int limit) : f(f), w(w), limit(size_t(limit < 1 ? 1 : limit))
{
}

void History::begin()
{
    if (depth++ == 0)
        pending = take(f);
}

void History::commit()
{
    if (depth == 0)
        return;
    if (--depth == 0)
        record(pending, take(f));
}

void History::record(const Scene &before, const Scene &after)
{
    if (before == after)
        return;
    // With three steps and done at 1, two are dropped and done ends at 2.
    steps.erase(steps.begin() + std::ptrdiff_t(done), steps.end());
    steps.push_back({before, after});
    if (steps.size() > limit)
        steps.pop_front();
    done = steps.size();
}

void History::forget()
{
    close();
    steps.clear();
    done = 0;
}

void History::close()
{
    if (depth == 0)
        return;
    // Commits still due from the open begins then find depth 0 and do nothing.
    depth = 0;
    record(pending, take(f));
}

// A step still open that has changed the charges is one more to undo, and
// closing it will drop the steps that could be redone.
bool History::changing() const { return depth > 0 && take(f) != pending; }

bool History::canUndo() const { return done > 0 || changing(); }

bool History::canRedo() const { return done < steps.size() && !changing(); }

bool History::undo()
{
    close();
    if (done == 0)
        return false;
    done--;
    restore(f, w, steps[done].before);
    return true;
}

bool History::redo()
{
    // Closing may record a step, which leaves nothing to redo.
    close();
    if (done == steps.size())
        return false;
    restore(f, w, steps[done].after);
    done++;
    return true;
}
