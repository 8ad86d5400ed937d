// Prints, for every scene the walks are checked on, a digest of the segments
// the build's tracer gives and of those the plain walk gives, and numbers as
// the scene file and the SVG write and read them. Built natively and for
// WebAssembly, the two programs must print the same text: the page draws the
// lines the desktop draws, to the last bit, and its files are the desktop's;
// and the labels' coverage at the ratios a screen may have, so that its
// labels are the desktop's to the pixel at any zoom.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "TraceScenes.h"
#include "files/Numbers.h"
#include "font/LabelFont.h"
#include "measure/Label.h"
#include "tracer/PlainWalk.h"
#include "tracer/Tracer.h"

namespace {

// FNV-1a over the lines' numbers and the segments' coordinates as bits.
struct Digest : SegmentSink {
    uint64_t h = 14695981039346656037u;
    long lines = 0, segments = 0;
    void add(const void *p, std::size_t n)
    {
        const auto *b = static_cast<const unsigned char *>(p);
        for (std::size_t i = 0; i < n; i++)
            h = (h ^ b[i]) * 1099511628211u;
    }
    void line(int k) override
    {
        lines++;
        add(&k, sizeof k);
    }
    void segment(double x1, double y1, double x2, double y2) override
    {
        segments++;
        const double v[] = {x1, y1, x2, y2};
        add(v, sizeof v);
    }
};

void print(const std::string &what, const char *walk, const Digest &d)
{
    std::printf("%s; %s: %ld lines, %ld segments, %016llx\n", what.c_str(), walk, d.lines,
                d.segments, (unsigned long long)d.h);
}

void digest(const std::string &what, const TestScene &scene)
{
    const TraceScene sc = scene.trace();
    Digest shipped, plain;
    traceLines(sc, shipped);
    for (int s = 0; s < sc.n; s++) {
        if (sc.c[s].q != 0) {
            plain.line(s);
            plainTraceLine(sc, s, plain);
        }
    }
    print(what, "build", shipped);
    print(what, "plain", plain);
}

// Numbers where the fixed and the exponent forms trade places, the shortest
// digits need 15, 16 or 17, and the reader meets its edges.
void numbers()
{
    const double values[] = {0.0,        -0.0,
                             1.0,        -12.0,
                             3727.5,     0.1,
                             1.0 / 3,    1e-5,
                             1e-4,       0.001,
                             123456.0,   1e15,
                             1e16,       1e21,
                             1e22,       1.5e300,
                             5e-324,     2.5e-308,
                             0.3,        2.0 / 3,
                             7455.0 / 7, 4.35e-7,
                             1e100,      123e18,
                             1234e17,    9.5367431640625e-07};
    for (double v : values)
        std::printf("%s | %s | %s\n", shortestText(v).c_str(), generalText(v, 7).c_str(),
                    generalText(v, 17).c_str());
    const char *texts[] = {"2647.5", "+12", "-0", "1e400", "1e-400", "4.9e-324", "2e-310",
                           ".5",     "5.",  "1e", "0x10",  "inf",    "1,5",      "12abc"};
    for (const char *t : texts) {
        double v = 0;
        const Number n = readDecimal(t, v);
        std::printf("%s: %d %s\n", t, int(n), n == Number::ok ? shortestText(v).c_str() : "-");
    }
}

// Each text set as a label is at each ratio, pen and size in device pixels.
void labels()
{
    const char *texts[] = {"−12,3 кВ/м",
                           "0 В",
                           "1 см",
                           "4,56 МВ",
                           "—",
                           "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
                           "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"};
    for (const char *t : texts) {
        for (double ratio : {1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0, 3.5, 4.0, 5.0}) {
            const labelfont::Coverage c =
                labelfont::cover(t, labelling::emPixels * ratio, labelling::pad * ratio,
                                 labelling::baselinePixels * ratio);
            Digest d;
            d.add(c.alpha.data(), c.alpha.size());
            std::printf("label %s at %g: %d %d %dx%d, width %d, %016llx\n", t, ratio, c.x, c.y,
                        c.width, c.height, labelling::widthPixels(t), (unsigned long long)d.h);
        }
    }
}

} // namespace

int main()
{
    numbers();
    labels();
    for (const auto &[what, scene] : namedTraceScenes())
        digest(what, scene);
    std::mt19937 g(randomTraceSeed);
    for (int k = 0; k < 200; k++)
        digest("random scene " + std::to_string(k), randomTraceScene(g));
    digest("worst case", together(scene::maxCharges, scene::lmaxTop));
}
