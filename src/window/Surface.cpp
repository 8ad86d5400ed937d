/*
 * Keeps a QImage laid over the raster's own pixels. After the raster may have moved to other
 * memory, wrap must run so that the view follows; the new view has no copies yet, so reshape and
 * redraw also clear stale.
 */
#include "window/Surface.h"

#include <cstring>
#include <memory>

Surface::Surface(QSize size, double ratio, uint32_t background, QRgb outline, const Circle &first)
    : r(PixelSize{size.width(), size.height()}, ratio, background, outline, first)
{
    wrap();
}

void Surface::reshape(QSize size, double ratio)
{
    r.reshape(PixelSize{size.width(), size.height()}, ratio);
    wrap();
    stale = false;
}

void Surface::redraw(QSize size, double ratio)
{
    r.redraw(PixelSize{size.width(), size.height()}, ratio);
    wrap();
    stale = false;
}

// The image holds the raster's memory for as long as it or a copy of it
// lives: a copy outlives the raster's move to fresh memory, or the raster.
void Surface::wrap()
{
    using Memory = std::shared_ptr<uint32_t[]>;
    // One more owner of the memory, on the heap because QImage's cleanup takes a bare pointer.
    auto *held = new Memory(r.memory());
    view = QImage(
        reinterpret_cast<uchar *>(held->get()), r.width(), r.height(), qsizetype(r.stride() * 4),
        QImage::Format_RGB32, [](void *m) { delete static_cast<Memory *>(m); }, held);
}

void Surface::setBackdrop(QImage image)
{
    own();
    image = image.convertToFormat(QImage::Format_RGB32);
    r.setBackdrop(reinterpret_cast<const uint32_t *>(image.constBits()), image.width(),
                  image.height(), image.bytesPerLine() / 4);
}

void Surface::adopt(const QImage &q, Image &b)
{
    // Same memory and size mean that f painted in place, and there is nothing to copy.
    if (q.constBits() == reinterpret_cast<const uchar *>(b.pixels.data()) &&
        q.size() == QSize(b.width, b.height))
        return;
    const QImage fitted =
        q.convertToFormat(QImage::Format_RGB32)
            .scaled(b.width, b.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < b.height; y++)
        std::memcpy(b.row(y), fitted.constScanLine(y), std::size_t(b.width) * 4);
}

QImage Surface::backdrop() const
{
    const Image &b = r.backdrop();
    if (b.empty())
        return {};
    // The inner image only borrows the pixels; copy gives the caller its own, untouched by later
    // changes.
    return QImage(reinterpret_cast<const uchar *>(b.pixels.data()), b.width, b.height, b.width * 4,
                  QImage::Format_RGB32)
        .copy();
}
