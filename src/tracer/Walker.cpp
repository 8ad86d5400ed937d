#include "tracer/Walker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace walk {

void layOut(const TraceScene &sc, Charges &c)
{
    c.n = sc.nq;
    c.ordinary = true;
    for (int z = 0; z < c.n; z++) {
        c.x[z] = sc.xq[z + 1];
        c.y[z] = sc.yq[z + 1];
        c.q[z] = sc.q[z + 1];
        for (double v : {c.x[z], c.y[z]})
            c.ordinary = c.ordinary && std::isfinite(v) && (v == 0 || std::fabs(v) >= 0x1p-100);
    }
}

Rules rules(const TraceScene &sc)
{
    const double stop = (sc.R + sc.dl * 1) * (sc.R + sc.dl * 1);
    return {sc.dl, stop, double(sc.lmax), sc.H};
}

void start(const TraceScene &sc, int itec, Line &ln)
{
    const double fi = 0;
    ln.itec = itec;
    ln.x1 = sc.xq[itec] + std::cos(fi) * (sc.R * 1.2);
    ln.y1 = sc.yq[itec] + std::sin(fi) * (sc.R * 1.2);
    ln.l = 0;
}

const std::vector<const Kernel *> &availableKernels()
{
    static const std::vector<const Kernel *> k = [] {
        std::vector<const Kernel *> v;
        for (const Kernel &k : dividerKernels)
            if (k.available())
                v.push_back(&k);
        for (const Kernel &k : exactKernels)
            if (k.available())
                v.push_back(&k);
        return v;
    }();
    return k;
}

namespace {

// Chunks once taken stay with the process. The pool gets them from the system
// in blocks, each filled in with pages in one call: a page touched for the
// first time otherwise costs a fault, which on a virtual machine can take ten
// times as long as the page takes to fill in. Blocks double, from 256 KiB.
struct Pool {
    std::mutex m;
    Chunk *free = nullptr;
    std::size_t next = std::size_t(64) << 10;
    std::vector<std::pair<void *, std::size_t>> blocks;

    void grow()
    {
        // Blocks of 2 MiB and more are aligned to 2 MiB and asked to be huge
        // pages: one fault fills in each.
        const std::size_t size = next, huge = std::size_t(2) << 20;
        const std::size_t slack = size >= huge ? huge : 0;
        char *m = static_cast<char *>(mmap(nullptr, size + slack, PROT_READ | PROT_WRITE,
                                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (m == MAP_FAILED)
            throw std::bad_alloc();
        char *b = slack ? m + (huge - reinterpret_cast<std::uintptr_t>(m) % huge) % huge : m;
        blocks.push_back({m, size + slack});
        if (slack)
            madvise(b, size, MADV_HUGEPAGE);
        madvise(b, size, MADV_POPULATE_WRITE);
        next = std::min(std::max(2 * next, huge), 2 * huge);
        Chunk *c = reinterpret_cast<Chunk *>(b);
        for (std::size_t i = 0; i < size / sizeof(Chunk); i++) {
            c[i].next = free;
            free = &c[i];
        }
    }

    ~Pool()
    {
        for (auto [b, size] : blocks)
            munmap(b, size);
    }
};

Pool &pool()
{
    static Pool p;
    return p;
}

} // namespace

Chunk *takeChunk()
{
    Pool &p = pool();
    std::lock_guard<std::mutex> lk(p.m);
    if (!p.free)
        p.grow();
    Chunk *c = p.free;
    p.free = c->next;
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

} // namespace walk
