#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "PictureAnswer.h"
#include "Raster.h"

// The program's colours are 0x00BBGGRR; Qt's are 0xAARRGGBB, as the raster's
// pixels are.
inline QRgb rgb(uint32_t c) { return pixelOf(c); }

// The client area's raster as the window shows it: its pixels seen as a
// QImage, with no copy, and its rectangles and sizes as Qt's.
class Surface {
public:
    using Segment = Raster::Segment;
    using Run = Raster::Run;
    using Circle = Raster::Circle;

    // size: the client area in device-independent pixels; first: Shape(1) as
    // laid out.
    Surface(QSize size, double ratio, uint32_t background, QRgb outline, const Circle &first);

    // The raster's own pixels. A copy taken of it stays as it was: the next
    // change of the raster goes to fresh memory.
    const QImage &image() const
    {
        stale = true;
        return view;
    }
    const Raster &raster() const { return r; }
    double ratio() const { return r.ratio(); }
    QSize size() const { return QSize(r.size().width, r.size().height); }
    // A rectangle of the area in device-independent pixels, on the raster.
    QRectF onRaster(const QRectF &a) const
    {
        const double dpr = r.ratio();
        return QRectF(a.x() * dpr, a.y() * dpr, a.width() * dpr, a.height() * dpr);
    }

    // As the raster's (see Raster.h).
    void clear()
    {
        own();
        r.clear();
    }
    void reshape(QSize size, double ratio);
    void redraw(QSize size, double ratio);
    void setLineWidth(int width)
    {
        own();
        r.setLineWidth(width);
    }
    void line(double x1, double y1, double x2, double y2, uint32_t c)
    {
        own();
        r.line(x1, y1, x2, y2, c);
    }
    void path(double x, double y, const double *p, int n, double H, uint32_t c)
    {
        own();
        r.path(x, y, p, n, H, c);
    }
    void label(const Label &l)
    {
        own();
        r.label(l);
    }
    const Circle &circle(int i) const { return r.circle(i); }
    template <class F> void change(int i, F &&f)
    {
        own();
        r.change(i, std::forward<F>(f));
    }
    void setTag(int i, const std::string &tag) { r.setTag(i, tag); }
    void create(int n)
    {
        own();
        r.create(n);
    }
    void destroy(int n)
    {
        own();
        r.destroy(n);
    }
    void raise(int i)
    {
        own();
        r.raise(i);
    }
    void setGrid(bool on, double H)
    {
        own();
        r.setGrid(on, H);
    }
    void setMarks(const std::vector<Marks> &m)
    {
        own();
        r.setMarks(m);
    }
    void liftMarks()
    {
        own();
        r.liftMarks();
    }
    bool show(PictureAnswer &&a)
    {
        own();
        return r.show(std::move(a));
    }
    QRect takeDirty()
    {
        const PixelRect d = r.takeDirty();
        return d.empty() ? QRect() : QRect(d.x, d.y, d.width, d.height);
    }

    // Any image, converted and scaled to the raster.
    void setBackdrop(QImage image);
    // f gets the backdrop as a QImage over the raster's own backdrop.
    template <class F> void paintBackdrop(F &&f)
    {
        own();
        r.paintBackdrop([&](Image &b) {
            QImage q(reinterpret_cast<uchar *>(b.pixels.data()), b.width, b.height, b.width * 4,
                     QImage::Format_RGB32);
            f(q);
            adopt(q, b);
        });
    }
    void shadePotential(const TraceScene &sc)
    {
        own();
        r.shadePotential(sc);
    }
    // A copy of the backdrop; null when there is none.
    QImage backdrop() const;

    uint32_t background() const { return r.background(); }
    QRgb outlineColour() const { return r.outlinePixel(); }
    const std::vector<int> &stacking() const { return r.stacking(); }
    const SegmentChains &kept() const { return r.kept(); }
    std::vector<Segment> segments() const { return r.segments(); }
    std::vector<Run> runs() const { return r.runs(); }

private:
    // Before any change: a copy of the image taken since the last one keeps
    // the memory it shows, and the raster goes on in fresh memory. Asked only
    // after the image was handed out, so a line costs a flag's test.
    void own()
    {
        if (stale) {
            stale = false;
            if (!view.isDetached()) {
                r.renew();
                wrap();
            }
        }
    }
    void wrap();
    // What f left in q, should it have put another image there.
    static void adopt(const QImage &q, Image &b);

    Raster r;
    QImage view;
    mutable bool stale = false;
};
