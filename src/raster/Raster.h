#pragma once

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Pixels.h"
#include "Scene.h"
#include "SegmentChains.h"
#include "measure/Label.h"
#include "measure/Marks.h"
#include "tracer/Tracer.h"

struct PictureAnswer;

// The lines of the grid below a strip of height H, in twips: f(x1, y1, x2,
// y2) for each, the upright ones first.
template <class F> void eachGridLine(double H, F f)
{
    for (double x = 0; x <= scene::clientWidth; x += scene::gridStep)
        f(x, H, x, scene::clientHeight);
    for (double y = std::ceil(H / scene::gridStep) * scene::gridStep; y <= scene::clientHeight;
         y += scene::gridStep)
        f(0.0, y, scene::clientWidth, y);
}

// The client area as one retained raster: the background, the circles in
// stacking order, and the segments drawn since the last clear. It is kept at
// device resolution, so a segment is one device pixel wide at any scale.
// Beside the raster it keeps the segments themselves, so that a picture of
// the area can be had as vectors.
class Raster {
public:
    // A segment as it reached the area, cut to it: end points in twips.
    // Floats are enough, since the handlers give a segment's ends as
    // single-precision numbers, and they halve what a long build holds.
    using Segment = SegmentChains::Segment;
    // The segments from `from` up to the next run's `from` have this colour.
    struct Run {
        std::size_t from;
        uint32_t colour;
    };

    struct Circle {
        bool exists = false;
        bool visible = false;
        float left = 0, top = 0, width = 0, height = 0; // twips
        uint32_t fill = 0;
        std::string tag;
    };

    // size: the client area in device-independent pixels; outline: the
    // circles' outline as a pixel; first: Shape(1) as laid out.
    Raster(PixelSize size, double ratio, uint32_t background, uint32_t outline,
           const Circle &first);

    double ratio() const { return dpr; }
    PixelSize size() const { return area; }

    // The pixels in device pixels, rows stride words apart.
    int width() const { return int(w); }
    int height() const { return int(h); }
    std::ptrdiff_t stride() const { return rowWords; }
    const uint32_t *pixels() const { return px; }
    // The memory the pixels are in, for a reader that keeps it beyond the
    // next change: renew() first, and the reader's pixels stay as they were.
    std::shared_ptr<uint32_t[]> memory() const { return buf; }
    // The pixels move to fresh memory, copied; the old memory is left to
    // whoever else holds it.
    void renew();

    // Background and circles over the whole area: every segment is gone, and
    // the backdrop too.
    void clear();
    // The raster made anew for another size or device pixel ratio, as when the
    // window moves to a screen of another scale. The circles and the labels
    // are drawn afresh at the new resolution; the segments are carried over,
    // each pixel of them scaled to the new ratio, so the picture stays what it
    // was. A backdrop is scaled to the new raster.
    void reshape(PixelSize size, double ratio);
    // The raster made anew for another size or ratio with everything drawn
    // afresh at the new resolution: the circles, the kept segments at the
    // line width, and a potential map shaded anew; any other backdrop is
    // scaled. The picture shows again what it held, segments that a moved
    // circle had covered included.
    void redraw(PixelSize size, double ratio);
    // Segments drawn from now on are this many device pixels wide, centred
    // on the pixels a one-pixel segment would set; 1 as laid out.
    void setLineWidth(int width) { lineW = width < 1 ? 1 : width; }
    int lineWidth() const { return lineW; }
    // A one-pixel line between two points in twips, clipped to the area.
    void line(double x1, double y1, double x2, double y2, uint32_t c);
    // From (x, y) through the n points of p, x and y after each other: a
    // line to each point, but for those ending at y <= H.
    void path(double x, double y, const double *p, int n, double H, uint32_t c);

    // The label's plate in the background colour and its text, drawn now
    // and kept with the segments: a clear or a backdrop takes them away
    // together, and a recomposed box loses its pixels of them. The text is
    // rasterized at the device's resolution, anti-aliased over the plate, at
    // a size in twips that is the same at every ratio.
    void label(const Label &l);
    const std::vector<Label> &labels() const { return texts; }

    const Circle &circle(int i) const { return circles[i]; }
    // Changes circle i; the squares of its box before and after are
    // recomposed, so the segments that crossed them are gone there.
    template <class F> void change(int i, F &&f)
    {
        const PixelRect before = box(circles[i]);
        f(circles[i]);
        const PixelRect after = box(circles[i]);
        recompose(before);
        if (after != before) // a second time would set the same pixels
            recompose(after);
    }
    // The tag is no part of the picture: nothing is recomposed.
    void setTag(int i, const std::string &tag) { circles[i].tag = tag; }
    void create(int n); // hidden, with the settings of Shape(1), in front
    void destroy(int n);
    void raise(int i);

    // The picture as it stands, moved out: what is left is only to be dropped.
    PictureAnswer takePicture();
    // A picture taken from a raster of this size and ratio in place of what
    // this one shows. Where this raster's circles differ from the picture's,
    // their boxes are composed as this one has them, as a drag composes a
    // moved circle's. False, with nothing changed, for another size.
    bool show(PictureAnswer &&p);

    // The grid, a line every centimetre below the strip of height H and a
    // scale bar of one centimetre, under the circles and the segments
    // wherever the raster is composed; a clear keeps it.
    void setGrid(bool on, double H);
    bool grid() const { return gridOn; }
    double gridStrip() const { return gridH; }
    // What the measuring tools show, over the circles and under the
    // segments, wherever the raster is composed, in order; a clear keeps it.
    void setMarks(std::vector<Marks> m);
    const std::vector<Marks> &marks() const { return marksNow; }
    // The marks' labels drawn again over everything, segments included,
    // until their boxes are composed again; nothing is kept.
    void liftMarks();

    // What changed since the last call, in device-independent pixels.
    PixelRect takeDirty();

    // An image in place of the plain background, under the circles and the
    // segments, wherever the raster is recomposed. It is shown at once over
    // the whole area, which erases every segment as a clear does; clear()
    // drops it. The image is scaled to the raster's size in device pixels
    // if it is not that size.
    void setBackdrop(const uint32_t *from, int width, int height, std::ptrdiff_t stride);
    // The backdrop drawn in place: f gets it at the raster's size, holding
    // the background where none was set yet; then it is shown as above.
    template <class F> void paintBackdrop(F &&f)
    {
        if (backdropImg.empty())
            backdropImg = Image(width(), height(), bg);
        mapCharges.reset();
        f(backdropImg);
        showBackdrop();
    }
    // The backdrop painted with the potential map of the charges, at the
    // raster's resolution.
    void shadePotential(const TraceScene &sc);
    // Empty when there is none.
    const Image &backdrop() const { return backdropImg; }

    // What a picture of the area needs beside the raster.
    uint32_t background() const { return bgColour; }
    uint32_t outlinePixel() const { return outline; }
    const std::vector<int> &stacking() const { return order; } // back to front
    // The segments drawn since the last clear, each with its colour.
    const SegmentChains &kept() const { return chains; }
    // The same as a list, and its runs of one colour.
    std::vector<Segment> segments() const;
    std::vector<Run> runs() const;

private:
    PixelRect box(const Circle &c) const;
    PixelRect whole() const { return {0, 0, width(), height()}; }
    void recompose(PixelRect r);
    void drawCircles(const PixelRect &r);
    void drawGrid(const PixelRect &r);
    // The marks' lines lineW pixels wide, and their labels, clipped to r;
    // nothing is kept.
    void drawMarks(const Marks &m, const PixelRect &r);
    PixelRect marksBox(const Marks &m) const;
    // The boxes of the marks that differ between the two lists.
    void recomposeChanged(const std::vector<Marks> &before, const std::vector<Marks> &after);
    // A line between two points in twips, lineW pixels wide, clipped to r,
    // with nothing kept.
    void stroke(double x1, double y1, double x2, double y2, uint32_t p, const PixelRect &r);
    // The label's pixels, clipped to r, with nothing kept.
    void labelPixels(const Label &l, const PixelRect &r);
    void showBackdrop();
    void resize(PixelSize size, double ratio);
    // A segment lineW pixels wide, and a path of them.
    void wideLine(double x1, double y1, double x2, double y2, uint32_t c);
    void widePath(double x, double y, const double *p, int n, double H, uint32_t c);
    void paintMap(const TraceScene &sc);
    void carry(const uint32_t *before, const uint32_t *beneath, int oldWidth, int oldHeight,
               double scale);
    // Any line, as line() takes it.
    void anyLine(double x1, double y1, double x2, double y2, uint32_t c);
    // Whether a segment from start, in colour c, continues the chain.
    bool continues(const double *start, uint32_t c) const;
    // The segments to the points of p from k on that go on with the chain;
    // where the first that does not ends.
    int chain(const double *p, int k, int n, double H);
    // The next segment starts a chain of its own.
    void breakChain();
    // The segment as the area shows it, in twips.
    void keep(double ax, double ay, double bx, double by, uint32_t c)
    {
        chains.add({float(ax), float(ay), float(bx), float(by)}, c);
    }
    void touch(int x0, int y0, int x1, int y1)
    {
        dx0 = std::min(dx0, x0);
        dy0 = std::min(dy0, y0);
        dx1 = std::max(dx1, x1);
        dy1 = std::max(dy1, y1);
    }

    PixelSize area; // device-independent pixels
    double dpr = 1;
    double k = 0;        // device pixels per twip
    double w = 0, h = 0; // the raster's size in device pixels
    std::ptrdiff_t rowWords = 0;
    std::shared_ptr<uint32_t[]> buf;
    uint32_t *px = nullptr; // buf's
    uint32_t bgColour, bg, outline;
    Image backdropImg;
    SegmentChains chains;
    std::vector<Label> texts;
    int lineW = 1;
    bool gridOn = false;
    double gridH = 0;
    std::vector<Marks> marksNow;
    // What the potential map on the backdrop was shaded from, to shade it
    // anew at another resolution; none when the backdrop is something else.
    std::optional<std::vector<Charge>> mapCharges;
    TraceScene mapScene{};
    Circle circles[scene::maxCharges + 1];
    std::vector<int> order; // back to front
    // The end of the last segment, when the next that starts there needs
    // only its middle and its end drawn and kept: that segment was drawn
    // whole, inside the area and at most two pixels long, in chainColour, and
    // kept uncut, and since then no pixel has changed, nothing else was kept
    // and the changed box has not been taken. In twips as given, and in
    // device pixels; NaN when there is none. Each is a pair stored and read
    // back whole: a pair stored as one and read back as two halves stalls
    // the reads.
    alignas(16) double chainEnd[2] = {NAN, NAN};
    alignas(16) double chainDevice[2] = {0, 0};
    uint32_t chainColour = 0;
    uint32_t chainPixel = 0;
    // What changed, in device pixels; empty when dx0 >= dx1.
    int dx0 = INT_MAX, dy0 = INT_MAX, dx1 = INT_MIN, dy1 = INT_MIN;
};
