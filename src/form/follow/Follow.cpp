/*
 * Carries a picture from the build's thread to the window's. A request copied from the table is
 * posted under a new number; the build's thread takes it, and buildFollowed cuts the traced lines
 * into parts that bear that number. The parts queue up for the window's thread, where showPart
 * draws them. The mutex guards the request and the parts, while latest is atomic, so that a build
 * can ask without the lock whether it has been superseded.
 */
#include "follow/Follow.h"

#include <cmath>
#include <utility>

#include "Form1.h"
#include "history/Restore.h"
#include "measure/Arrows.h"
#include "measure/Family.h"
#include "picture/FieldLines.h"
#include "picture/PotentialMap.h"
#include "picture/Precise.h"

// Copies everything the build needs, so that it touches neither the table nor the window. mapWidth
// and mapHeight stay 0 here, and no map is built unless the caller sets them.
PictureRequest takeRequest(const Form1 &f, Window &w, const PictureOptions &o)
{
    PictureRequest r;
    r.charges = take(f);
    r.R = f.R;
    r.dl = f.dl;
    r.H = w.qtxtHeight();
    r.lmax = f.lmax;
    r.options = o;
    return r;
}

uint64_t PictureQueue::post(PictureRequest r)
{
    std::lock_guard<std::mutex> lk(m);
    // A request still waiting is replaced and never built.
    pending = std::move(r);
    const uint64_t n = latest.load() + 1;
    latest.store(n);
    cv.notify_all();
    return n;
}

void PictureQueue::cancel()
{
    std::lock_guard<std::mutex> lk(m);
    pending.reset();
    latest.store(latest.load() + 1);
}

bool PictureQueue::take(PictureRequest &r, uint64_t &picture)
{
    std::unique_lock<std::mutex> lk(m);
    cv.wait(lk, [this] { return stopped || pending; });
    if (stopped)
        return false;
    r = std::move(*pending);
    pending.reset();
    // Still the number post gave this request: a later post would have replaced pending, and
    // cancel would have emptied it.
    picture = latest.load();
    return true;
}

void PictureQueue::stop()
{
    std::lock_guard<std::mutex> lk(m);
    stopped = true;
    // The build in flight finds its number passed and hands on no more.
    latest.store(latest.load() + 1);
    cv.notify_all();
}

bool PictureQueue::hand(PicturePart &&p)
{
    std::lock_guard<std::mutex> lk(m);
    parts.push_back(std::move(p));
    // One request to the window's thread covers all parts until next finds the queue empty: of
    // three parts handed before that, only the first returns true.
    if (asked)
        return false;
    asked = true;
    return true;
}

bool PictureQueue::next(PicturePart &p)
{
    std::lock_guard<std::mutex> lk(m);
    if (parts.empty()) {
        // Cleared under the lock that found the queue empty, so a part handed right after asks
        // again and is not left lying.
        asked = false;
        return false;
    }
    p = std::move(parts.front());
    parts.pop_front();
    return true;
}

namespace {

// The background as a pixel of the map, 0xFFRRGGBB: the map leaves the strip
// as it finds it.
constexpr uint32_t backgroundPixel = 0xFF000000u | (scene::background & 0xFF) << 16 |
                                     (scene::background & 0xFF00) |
                                     (scene::background >> 16 & 0xFF);

// Gathers a colour's segments into parts, one a line, and hands each on as
// its line ends, until the picture is superseded.
class PartSink : public SegmentSink {
public:
    PartSink(uint64_t picture, const PictureQueue &q,
             const std::function<void(PicturePart &&)> &deliver, uint32_t colour, bool &first)
        : picture(picture), q(q), deliver(deliver), colour(colour), first(first)
    {
        fresh();
    }
    bool live() const { return alive; }
    void line(int) override { flush(false); }
    // What follows is drawn in c: what was gathered goes first. Whether the
    // picture is still the latest.
    bool paint(uint32_t c)
    {
        // A part has one colour for all its paths, so a new colour needs a new part.
        if (c != part.colour)
            flush(false);
        part.colour = c;
        colour = c;
        return alive = alive && q.current(picture);
    }
    void segments(const std::vector<picture::Segment> &s)
    {
        for (const picture::Segment &g : s)
            segment(g.x1, g.y1, g.x2, g.y2);
    }
    // The last part, with the labels that go over everything.
    void finish(std::vector<Label> &&labels)
    {
        part.labels = std::move(labels);
        flush(true);
    }
    void segment(double x1, double y1, double x2, double y2) override
    {
        // A segment that starts exactly at the last point extends that path: (0,0)-(1,0) then
        // (1,0)-(1,2) is one path from (0,0) with the points (1,0) and (1,2). An H of -INFINITY
        // marks the paths begun here; one that came through path() with a finite H is not
        // extended.
        const bool joins = !part.paths.empty() && part.paths.back().H == -INFINITY &&
                           part.points.size() >= 2 && part.points.end()[-2] == x1 &&
                           part.points.end()[-1] == y1;
        if (!joins)
            part.paths.push_back({x1, y1, -INFINITY, int(part.points.size() / 2), 0});
        part.points.push_back(x2);
        part.points.push_back(y2);
        part.paths.back().count++;
    }
    void path(double x, double y, const double *p, int n, double H) override
    {
        part.paths.push_back({x, y, H, int(part.points.size() / 2), n});
        part.points.insert(part.points.end(), p, p + 2 * n);
    }
    // Hands on what was gathered; the last part of the picture too when last.
    void flush(bool last)
    {
        alive = alive && q.current(picture);
        // An empty part still goes out when it is the first, because showPart clears the old
        // drawing on it, or the last, because it completes the picture and brings the labels.
        if (!alive || (part.paths.empty() && !last && !first))
            return;
        part.first = std::exchange(first, false);
        part.last = last;
        deliver(std::move(part));
        fresh();
    }

private:
    void fresh()
    {
        part = PicturePart{};
        part.picture = picture;
        part.colour = colour;
    }

    const uint64_t picture;
    const PictureQueue &q;
    const std::function<void(PicturePart &&)> &deliver;
    uint32_t colour;
    bool &first;
    bool alive = true;
    PicturePart part;
};

} // namespace

bool buildFollowed(const PictureRequest &r, uint64_t picture, const PictureQueue &q,
                   const std::function<void(PicturePart &&)> &deliver)
{
    const TraceScene sc = r.view();
    bool first = true;
    if (r.options.map && r.mapWidth > 0 && r.mapHeight > 0) {
        PicturePart p;
        p.picture = picture;
        p.map.assign(std::size_t(r.mapWidth) * std::size_t(r.mapHeight), backgroundPixel);
        p.mapWidth = r.mapWidth;
        p.mapHeight = r.mapHeight;
        potentialMap(sc, p.map.data(), r.mapWidth, r.mapHeight, r.mapWidth, r.mapTwipsPerPixel);
        if (!q.current(picture))
            return false;
        p.first = true;
        // The map's part does the clearing; a second part marked first would clear the surface
        // again, after the map.
        first = false;
        deliver(std::move(p));
    }
    const PictureOptions &o = r.options;
    PartSink sink(picture, q, deliver, scene::black, first);
    if (o.precise)
        tracePreciseLines(sc, sink);
    else
        traceLines(sc, sink);
    if (o.fieldLines && sink.paint(scene::fieldLineColour))
        traceFieldLines(sc, sink);
    std::vector<Label> labels;
    if (o.family && sink.live())
        measure::traceFamily(sc, [&](const measure::Level &l) {
            if (sink.paint(l.colour)) {
                sink.segments(l.segs);
                measure::labelLevel(sc, l, labels);
            }
        });
    if (o.arrows && sink.live())
        for (const measure::Arrow &a : measure::fieldArrows(sc)) {
            std::vector<picture::Segment> s(3);
            measure::arrowSegments(a, s.data());
            // Ends the arrows once the picture is superseded. Neighbouring arrows of one colour
            // share a part.
            if (!sink.paint(a.colour))
                break;
            sink.segments(s);
        }
    sink.finish(std::move(labels));
    // finish has just checked the number once more, so true means the last part went out.
    return sink.live();
}

bool showPart(Form1 &f, Window &w, const PictureQueue &q, const PicturePart &p)
{
    if (!q.current(p.picture))
        return false;
    if (p.first) {
        if (p.map.empty())
            w.clearSurface();
        else
            w.showBackdrop(p.map.data(), p.mapWidth, p.mapHeight);
        for (int i = 1; i <= f.nqmax; i++) {
            w.setShapeFill(i, qcolor(f.q[i]));
            w.repaintShape(i);
        }
    }
    // from counts points, not doubles: a path with from = 3 starts at points[6].
    for (const PicturePart::Path &path : p.paths)
        w.drawPath(path.x, path.y, p.points.data() + 2 * path.from, path.count, path.H, p.colour);
    for (const Label &l : p.labels)
        w.drawLabel(l);
    return true;
}
