/*
 * Prepares what the vector walkers run on: the scene copied into fixed arrays, the constants of
 * the walk, a line at its start, and the list of kernels this processor can run. That list is
 * built once, on first use, and later calls return the same one. The Feed defaults suit a feed
 * that shares no lines between threads.
 */
#include "tracer/Walker.h"

#include "Cpu.h"
#include "tracer/Kernels.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace walk {

// The arrays are filled without a bounds check, so sc.n must not exceed Charges::most; callers
// send bigger scenes to the plain walk.
void layOut(const TraceScene &sc, Charges &c)
{
    c.n = sc.n;
    c.ordinary = true;
    for (int z = 0; z < c.n; z++) {
        c.x[z] = sc.c[z].x;
        c.y[z] = sc.c[z].y;
        c.q[z] = sc.c[z].q;
        // One infinite, NaN or tiny non-zero coordinate clears the flag for the whole scene: 0
        // passes, 0x1p-101 does not. The values q are not tested.
        for (double v : {c.x[z], c.y[z]})
            c.ordinary = c.ordinary && std::isfinite(v) && ordinary(v);
    }
}

Rules rules(const TraceScene &sc)
{
    const double stop = scene::stopRadiusSquared(sc.R, sc.dl);
    return {sc.dl, stop, double(sc.lmax), sc.H};
}

// Sets only the charge, the point and the length; slot, out and the write pointers are left to the
// feed that hands out the line.
void start(const TraceScene &sc, int k, Line &ln)
{
    const double fi = 0;
    ln.own = k;
    ln.x1 = sc.c[k].x + std::cos(fi) * scene::startDistance(sc.R);
    ln.y1 = sc.c[k].y + std::sin(fi) * scene::startDistance(sc.R);
    ln.l = 0;
}

void Feed::poll() {}
bool Feed::wanted() { return false; }
void Feed::give(const Line &) {}
bool Feed::alone(double) { return false; }
bool Feed::handOver(const Line &, double) { return false; }

namespace {

#if ZARION_X86
bool has512() { return CPU_HAS("avx512f"); }
bool has512Fma() { return has512() && CPU_HAS("fma"); }
bool hasAvx() { return CPU_HAS("avx"); }
bool hasAvx2Fma() { return CPU_HAS("avx2") && CPU_HAS("fma"); }
#endif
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
    // The last entry needs no processor test, so the list is never empty.
    static const Known known[] = {
#if ZARION_X86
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
#endif
        {"2-divider", Lanes::two, Arith::divider, always, walkers<2, Arith::divider>},
    };
    // Never destroyed: a helper may still be choosing among them while the
    // process ends.
    static const std::vector<Kernel> &kernels = *[] {
        auto *v = new std::vector<Kernel>;
        for (const Known &k : known) {
            if (k.available())
                v->push_back({k.name, k.lanes, k.arith, k.walkers()});
        }
        return v;
    }();
    // Pointers into kernels stay valid because that vector is complete before this runs and never
    // changes afterwards.
    static const std::vector<const Kernel *> &pointers = *[] {
        auto *v = new std::vector<const Kernel *>;
        for (const Kernel &k : kernels)
            v->push_back(&k);
        return v;
    }();
    return pointers;
}

} // namespace walk
