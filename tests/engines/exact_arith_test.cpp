#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tracer/ExactArith.h"

// The correctly rounded division and square root on the multipliers against
// the divider, bit for bit, on operands of every kind. CI runs a seeded share
// of 2^20 operands of each kind; ZARION_EXACT_FULL=1 runs 2^31 of each
// operation for each width (some minutes):
//     ZARION_EXACT_FULL=1 build/core_tests --gtest_filter='ExactArith*'

namespace {

using Gen = std::mt19937_64;

uint64_t bits(double d)
{
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

double fromBits(uint64_t u)
{
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

double sign(Gen &g, double v) { return g() & 1 ? -v : v; }

// A double of random significand and an exponent uniform in [lo, hi].
double anyIn(Gen &g, int lo, int hi)
{
    const double m = 1 + double(g() >> 12) * 0x1p-52;
    return std::ldexp(m, lo + int(g() % uint64_t(hi - lo + 1)));
}

// Integers of 53 bits a / b whose quotient lies within 2^-106 of the midpoint
// of two doubles: with M = s / b mod 2^54 (b odd), b M = a 2^54 + s.
void nearMidpointQuotient(Gen &g, double &a, double &b)
{
    for (;;) {
        const uint64_t B = (uint64_t(1) << 52) | (g() >> 12) | 1;
        uint64_t inv = B; // B^-1 mod 2^64 by Newton's iteration
        for (int i = 0; i < 6; i++)
            inv *= 2 - B * inv;
        const int64_t s = (int64_t(g() % 8) - 4) * 2 + 1;
        const uint64_t mask = (uint64_t(1) << 54) - 1;
        const uint64_t M = (uint64_t(s) * inv) & mask;
        if (M < (uint64_t(1) << 53))
            continue;
        const unsigned __int128 prod = (unsigned __int128)B * M - (unsigned __int128)(__int128)s;
        const uint64_t A = uint64_t(prod >> 54);
        const int e = int(g() % 200) - 100;
        a = sign(g, std::ldexp(double(A), e));
        b = std::ldexp(double(B), e + int(g() % 60) - 30);
        return;
    }
}

// y with y^2 = r mod 2^k, for r = 1 mod 8 (Hensel's lifting, one bit a step).
uint64_t rootMod(uint64_t r, int k)
{
    uint64_t y = 1;
    for (int i = 3; i < k; i++) {
        const unsigned __int128 sq = (unsigned __int128)y * y;
        if (uint64_t((sq - r) >> i) & 1)
            y += uint64_t(1) << (i - 1);
    }
    return y;
}

// x whose square root lies within 2^-107 of the midpoint M 2^-54 of two
// doubles: M^2 = x 2^108 + r for a small r.
double nearMidpointRoot(Gen &g)
{
    for (;;) {
        const bool upper = g() & 1; // x in [1/2, 1): x 2^54 must be even
        const int k = upper ? 55 : 54;
        const int64_t r = int64_t(g() % 64) * 8 + 1 - (g() & 1 ? 0 : 512);
        const uint64_t mod = uint64_t(1) << k;
        const uint64_t y = rootMod(uint64_t(r) & (mod - 1), k) & (mod - 1);
        for (uint64_t M : {y, mod - y, (y + mod / 2) & (mod - 1), (mod / 2 - y) & (mod - 1)}) {
            M &= (uint64_t(1) << 54) - 1;
            const double lo = upper ? 0x1.6a09e667f3bcdp53 : 0x1p53;
            const double hi = upper ? 0x1p54 : 0x1.6a09e667f3bccp53;
            if (double(M) < lo || double(M) >= hi)
                continue;
            const unsigned __int128 sq = (unsigned __int128)M * M - (unsigned __int128)(__int128)r;
            const double X = double(uint64_t(sq >> 54));
            return std::ldexp(X, -54 + 2 * (int(g() % 400) - 200));
        }
    }
}

// v times a power of two, its exponent one of the given, the power even when
// a square root must keep its place between two doubles.
double movedTo(Gen &g, double v, std::initializer_list<int> exponents, bool even)
{
    const int to = *(exponents.begin() + g() % exponents.size());
    int by = to - std::ilogb(v);
    if (even && by % 2 != 0)
        by += to < 0 ? 1 : -1; // inwards
    return std::ldexp(v, by);
}

// Some tens of doubles at the edges of every range the arithmetic knows.
std::vector<double> edges()
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> v = {0.0,
                             inf,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             1.0};
    for (int e : {-1022, -500, -400, -120, -60, 0, 60, 120, 400, 500, 1023}) {
        const double p = std::ldexp(1.0, e);
        v.insert(v.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, inf)});
    }
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; i++)
        v.push_back(-v[i]);
    return v;
}

// Operands of one kind: a pair for a division, and a radicand.
struct Kind {
    const char *name;
    std::function<void(Gen &, double &, double &)> pair;
    std::function<double(Gen &)> radicand;
};

// The squared distance of a point and a charge in twips, as the walk has it.
double walkD2(Gen &g, double &dx)
{
    std::uniform_real_distribution<double> d(-8000, 8000);
    dx = d(g);
    const double dy = d(g);
    return dx * dx + dy * dy;
}

// Where the intermediates of the brackets are smallest and largest.
void nearMidpointQuotientAtEnds(Gen &g, double &a, double &b)
{
    nearMidpointQuotient(g, a, b);
    a = movedTo(g, a, {-400, -399, 398, 399}, false);
    b = movedTo(g, b, {-120, -119, 118, 119}, false);
}

double nearMidpointRootAtEnds(Gen &g)
{
    return movedTo(g, nearMidpointRoot(g), {-120, -119, 118, 119}, true);
}

std::vector<Kind> kinds()
{
    static const std::vector<double> edge = edges();
    const auto odd26 = [](Gen &g) {
        return std::ldexp(double(g() >> 38 | 1), int(g() % 100) - 50);
    };
    return {
        {"any bits", [](Gen &g, double &a, double &b) { a = fromBits(g()), b = fromBits(g()); },
         [](Gen &g) { return fromBits(g()); }},
        {"any in range",
         [](Gen &g, double &a, double &b) {
             a = sign(g, anyIn(g, -420, 420)), b = anyIn(g, -130, 130);
         },
         [](Gen &g) { return anyIn(g, -130, 130); }},
        {"near a midpoint", [](Gen &g, double &a, double &b) { nearMidpointQuotient(g, a, b); },
         nearMidpointRoot},
        {"near a midpoint at the ends of the range", nearMidpointQuotientAtEnds,
         nearMidpointRootAtEnds},
        {"exact",
         [odd26](Gen &g, double &a, double &b) {
             b = odd26(g);
             a = sign(g, b * odd26(g));
         },
         [odd26](Gen &g) {
             const double c = odd26(g);
             return c * c;
         }},
        {"powers of two",
         [](Gen &g, double &a, double &b) {
             a = sign(g, std::ldexp(1.0, int(g() % 2100) - 1075));
             b = std::ldexp(g() & 1 ? 1.0 : 0x1.0000000000001p0, int(g() % 2100) - 1075);
         },
         [](Gen &g) {
             return std::ldexp(g() & 1 ? 1.0 : 0x1.0000000000001p0, int(g() % 2100) - 1075);
         }},
        {"edges",
         [](Gen &g, double &a, double &b) {
             a = edge[g() % edge.size()], b = edge[g() % edge.size()];
         },
         [](Gen &g) { return edge[g() % edge.size()]; }},
        {"the walk's",
         [](Gen &g, double &a, double &b) {
             // q / d2, or dx e / r with e = q / d2 and r = sqrt(d2).
             double dx;
             const double d2 = walkD2(g, dx);
             const int q = int(g() % 101) - 50;
             const bool term = g() & 1;
             a = term ? dx * (q / d2) : q;
             b = term ? std::sqrt(d2) : d2;
         },
         [](Gen &g) {
             double dx;
             return walkD2(g, dx);
         }},
    };
}

std::size_t share()
{
    const char *full = std::getenv("ZARION_EXACT_FULL");
    return full && std::strcmp(full, "1") == 0 ? (std::size_t(1) << 31) / kinds().size()
                                               : std::size_t(1) << 20;
}

// Mismatches against the hardware over n operands of one kind, of the
// division or of the square root.
long mismatches(Lanes lanes, bool residualStep, const Kind &kind, bool root, std::size_t n,
                std::string &example)
{
    Gen g(20240601);
    const std::size_t batch = 4096;
    std::vector<double> a(batch), b(batch), got(batch);
    long bad = 0;
    for (std::size_t done = 0; done < n; done += batch) {
        for (std::size_t i = 0; i < batch; i++) {
            if (root)
                a[i] = kind.radicand(g);
            else
                kind.pair(g, a[i], b[i]);
        }
        if (root)
            exactSquareRoot(lanes, residualStep, a.data(), got.data(), batch);
        else
            exactDivide(lanes, residualStep, a.data(), b.data(), got.data(), batch);
        for (std::size_t i = 0; i < batch; i++) {
            const double want = root ? std::sqrt(a[i]) : a[i] / b[i];
            if (bits(got[i]) == bits(want) || (std::isnan(got[i]) && std::isnan(want)))
                continue;
            if (bad++ == 0) {
                char text[80];
                std::snprintf(text, sizeof text, "%a %a", a[i], root ? 0.0 : b[i]);
                example = text;
            }
        }
    }
    return bad;
}

std::vector<Lanes> widths()
{
    std::vector<Lanes> w;
    for (Lanes l : {Lanes::four, Lanes::eight}) {
        if (exactAvailable(l))
            w.push_back(l);
    }
    return w;
}

} // namespace

TEST(ExactArithmetic, MatchesTheDividerOnOperandsOfEveryKind)
{
    if (widths().empty())
        GTEST_SKIP() << "no fused multiply-add here";
    const std::size_t n = share();
    for (Lanes lanes : widths()) {
        for (const Kind &k : kinds()) {
            for (bool root : {false, true}) {
                std::string example;
                EXPECT_EQ(mismatches(lanes, true, k, root, n, example), 0)
                    << k.name << ", " << (root ? "square root, " : "division, ")
                    << (lanes == Lanes::eight ? 8 : 4) << " lanes, first at " << example;
            }
        }
    }
}

TEST(ExactArithmetic, OperandsNearAMidpointNeedTheResidualStep)
{
    // Without the residual step the bracket's lower end is taken where the
    // bracket does not close: next to a midpoint it is often the wrong double.
    if (widths().empty())
        GTEST_SKIP() << "no fused multiply-add here";
    const Kind near = kinds()[2];
    for (Lanes lanes : widths()) {
        for (bool root : {false, true}) {
            std::string example;
            EXPECT_GT(mismatches(lanes, false, near, root, 1 << 16, example), 1000)
                << (root ? "square root, " : "division, ") << (lanes == Lanes::eight ? 8 : 4)
                << " lanes";
        }
    }
}
