#include "tracer/Walker.h"

#include "tracer/Kernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <new>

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
            c.ordinary = c.ordinary && std::isfinite(v) && ordinary(v);
    }
}

Rules rules(const TraceScene &sc)
{
    const double stop = scene::stopRadiusSquared(sc.R, sc.dl);
    return {sc.dl, stop, double(sc.lmax), sc.H};
}

void start(const TraceScene &sc, int itec, Line &ln)
{
    const double fi = 0;
    ln.itec = itec;
    ln.x1 = sc.xq[itec] + std::cos(fi) * scene::startDistance(sc.R);
    ln.y1 = sc.yq[itec] + std::sin(fi) * scene::startDistance(sc.R);
    ln.l = 0;
}

void Feed::poll() {}
bool Feed::wanted() { return false; }
void Feed::give(const Line &) {}
bool Feed::alone(double) { return false; }
bool Feed::handOver(const Line &, double) { return false; }

namespace {

bool has512() { return __builtin_cpu_supports("avx512f"); }
bool has512Fma() { return has512() && __builtin_cpu_supports("fma"); }
bool hasAvx() { return __builtin_cpu_supports("avx"); }
bool hasAvx2Fma() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
bool always() { return true; }

} // namespace

const std::vector<const Kernel *> &availableKernels()
{
    // The walkers of a width are asked for only once the processor is known
    // to have its instructions.
    struct Known {
        const char *name;
        Lanes lanes;
        Arith arith;
        bool (*available)();
        const Walkers &(*walkers)();
    };
    static const Known known[] = {
        {"8-divider", Lanes::eight, Arith::divider, has512, walkers<8, Arith::divider>},
        {"8-root", Lanes::eight, Arith::root, has512Fma, walkers<8, Arith::root>},
        {"8-root-charge", Lanes::eight, Arith::rootCharge, has512Fma,
         walkers<8, Arith::rootCharge>},
        {"8-multipliers", Lanes::eight, Arith::multipliers, has512Fma,
         walkers<8, Arith::multipliers>},
        {"4-divider", Lanes::four, Arith::divider, hasAvx, walkers<4, Arith::divider>},
        {"4-root", Lanes::four, Arith::root, hasAvx2Fma, walkers<4, Arith::root>},
        {"4-root-charge", Lanes::four, Arith::rootCharge, hasAvx2Fma,
         walkers<4, Arith::rootCharge>},
        {"4-multipliers", Lanes::four, Arith::multipliers, hasAvx2Fma,
         walkers<4, Arith::multipliers>},
        {"2-divider", Lanes::two, Arith::divider, always, walkers<2, Arith::divider>},
    };
    static const std::vector<Kernel> kernels = [] {
        std::vector<Kernel> v;
        for (const Known &k : known) {
            if (k.available())
                v.push_back({k.name, k.lanes, k.arith, k.walkers()});
        }
        return v;
    }();
    static const std::vector<const Kernel *> pointers = [] {
        std::vector<const Kernel *> v;
        for (const Kernel &k : kernels)
            v.push_back(&k);
        return v;
    }();
    return pointers;
}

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

} // namespace walk
