/*
 * Draws lines strictly in slot order, even while they are still being walked: drawReady starts
 * each, drawTurn empties its chunks and resumes from undrawn at the next call.
 */
#include "tracer/Drawing.h"

#include "tracer/Chunks.h"

namespace walk {

void Pen::draw(const double *p, int n)
{
    if (n == 0)
        return;
    sink.path(x1, y1, p, n, H);
    x1 = p[2 * n - 2];
    y1 = p[2 * n - 1];
}

void Drawing::drawReady()
{
    while (shown < lines.count()) {
        Slot &s = lines.slot(shown);
        if (!undrawn) {
            if (!(undrawn = s.head.load(std::memory_order_acquire)))
                return;
            pen.sink.line(s.own);
            pen.x1 = s.x0;
            pen.y1 = s.y0;
        }
        if (!drawTurn(s))
            return;
        shown++;
    }
}

bool Drawing::drawTurn(Slot &s)
{
    // Read before following(): read after it, a line could gain a chunk and end in between, and
    // those points would be lost.
    const bool ended = s.done.load();
    for (;;) {
        Chunk *k = undrawn, *next = following(k);
        if (!next && !ended)
            return false;
        pen.draw(k->p, next ? Chunk::points : k->count);
        k->next = nullptr;
        giveBack(k);
        undrawn = next;
        if (!next)
            return true;
    }
}

} // namespace walk
