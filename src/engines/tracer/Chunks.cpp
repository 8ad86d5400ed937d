#include "tracer/Chunks.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>

#include <sys/mman.h>

#ifndef MADV_POPULATE_WRITE
// WebAssembly's memory is all there from the start: nothing to fault in.
#define MADV_POPULATE_WRITE MADV_NORMAL
#endif

namespace walk {

namespace {

// Chunks once taken stay with the process. The pool gets them from the system
// in blocks and hands out a block's chunks in order, touching each only when
// it is first taken. A page touched for the first time costs a fault, which on
// a virtual machine can take ten times as long as the page takes to fill in:
// the first block, of 64 KiB for small builds, is filled in at once, and the
// others, of 2 MiB then 4 MiB, are huge pages, a fault each.
struct Pool {
    static constexpr std::size_t huge = std::size_t(2) << 20;
    std::mutex m;
    Chunk *free = nullptr;
    char *fresh = nullptr, *end = nullptr; // the untouched rest of the last block
    std::size_t next = std::size_t(64) << 10;
    char *spare = nullptr; // a block mapped ahead, of size next
    bool prepared = false;

    // A block of `next` bytes: the first, small one filled in at once, the
    // others aligned to huge pages and left to fault in.
    char *map()
    {
        const std::size_t size = next;
        const std::size_t slack = size >= huge ? huge : 0;
        char *m = static_cast<char *>(mmap(nullptr, size + slack, PROT_READ | PROT_WRITE,
                                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (m == MAP_FAILED)
            throw std::bad_alloc();
        char *at = slack ? m + (huge - reinterpret_cast<std::uintptr_t>(m) % huge) % huge : m;
        madvise(at, size, slack ? MADV_HUGEPAGE : MADV_POPULATE_WRITE);
        return at;
    }

    void grow()
    {
        fresh = spare ? spare : map();
        spare = nullptr;
        end = fresh + next;
        next = std::min(std::max(2 * next, huge), 2 * huge);
    }

    Chunk *take()
    {
        if (Chunk *c = free) {
            free = c->next;
            return c;
        }
        if (fresh == end)
            grow();
        Chunk *c = reinterpret_cast<Chunk *>(fresh);
        fresh += sizeof(Chunk);
        return c;
    }
};

Pool &pool()
{
    // Never destroyed: a helper thread may still be taking chunks, or
    // preparing them, while the process ends.
    static Pool *p = new Pool;
    return *p;
}

} // namespace

Chunk *takeChunk()
{
    Pool &p = pool();
    std::lock_guard<std::mutex> lk(p.m);
    Chunk *c = p.take();
    c->next = nullptr;
    c->count = 0;
    return c;
}

void giveBack(Chunk *first)
{
    if (!first)
        return;
    Chunk *last = first;
    while (last->next)
        last = last->next;
    Pool &p = pool();
    std::lock_guard<std::mutex> lk(p.m);
    last->next = p.free;
    p.free = first;
}

void prepareChunks()
{
    Pool &p = pool();
    char *at;
    std::size_t size;
    {
        std::lock_guard<std::mutex> lk(p.m);
        if (p.prepared)
            return;
        p.prepared = true;
        if (!p.fresh)
            p.grow(); // the small first block
        if (p.next < Pool::huge)
            return;
        at = p.spare = p.map();
        size = p.next;
    }
    // Faulting in changes no byte: the block may meanwhile be handed out.
    madvise(at, size, MADV_POPULATE_WRITE);
}

void room(Line &ln, Chunk *c)
{
    ln.w = c->p;
    ln.end = c->p + 2 * Chunk::points;
}

void startPoints(Points &points, Line &ln)
{
    points.first = points.last = takeChunk();
    ln.out = &points;
    room(ln, points.last);
}

void growPoints(Line &ln)
{
    Chunk *c = takeChunk();
    ln.out->last->count = Chunk::points;
    __atomic_store_n(&ln.out->last->next, c, __ATOMIC_RELEASE);
    ln.out->last = c;
    room(ln, c);
}

void endPoints(Line &ln) { ln.out->last->count = int(ln.w - ln.out->last->p) / 2; }

Chunk *following(Chunk *k) { return __atomic_load_n(&k->next, __ATOMIC_ACQUIRE); }

} // namespace walk
