/*
 * Builds pictures on a second thread and draws them on the window's own. A request goes into the
 * queue through ask(), the thread takes it and hands back parts, and a queued call brings show()
 * to the window's thread to draw them. Only the queue is shared by both threads; the flags and
 * counters belong to the window's.
 */
#include "window/Following.h"

#include <chrono>

#include "window/MainWindow.h"

Following::Following(MainWindow &w) : QObject(&w), w(w) {}

Following::~Following()
{
    // Stopped first, or join() could wait for a thread still taking requests.
    q.stop();
    if (thread.joinable())
        thread.join();
}

void Following::setOn(bool on)
{
    isOn = on;
    if (!on) {
        q.cancel();
        return;
    }
    if (!thread.joinable()) {
        thread = std::thread([this] {
            PictureRequest r;
            uint64_t picture;
            while (q.take(r, picture))
                buildFollowed(r, picture, q, [this](PicturePart &&p) {
                    if (q.hand(std::move(p)))
                        QMetaObject::invokeMethod(
                            this, [this] { show(); }, Qt::QueuedConnection);
                });
        });
    }
    build();
}

void Following::changed()
{
    if (!isOn)
        return;
    PictureRequest r = takeRequest(w.form(), w, w.pictureOptions());
    if (r.charges == last.charges && r.lmax == last.lmax && r.H == last.H &&
        r.options == last.options)
        return;
    ask(std::move(r));
}

void Following::build()
{
    if (isOn)
        ask(takeRequest(w.form(), w, w.pictureOptions()));
}

void Following::ask(PictureRequest r)
{
    // Copied before r is moved away, for changed() to compare with.
    last = r;
    const Raster &raster = w.picture().raster();
    r.mapWidth = raster.width();
    r.mapHeight = raster.height();
    // At a ratio of 2, a raster pixel spans half as many twips.
    r.mapTwipsPerPixel = scene::twipsPerPixel / raster.ratio();
    asked = q.post(std::move(r));
}

// Parts for about a frame's time, then the window's other events: a large
// picture comes in many parts, and the pointer is not to wait for all.
void Following::show()
{
    using namespace std::chrono;
    const auto start = steady_clock::now();
    PicturePart p;
    while (q.next(p)) {
        w.showFollowed([&] {
            // Lets clearSurface() tell this part's own clearing from a handler's, which would
            // cancel the build.
            inPart = true;
            if (showPart(w.form(), w, q, p) && p.last) {
                done++;
                shownWhole = p.picture;
            }
            inPart = false;
        });
        // Tested after drawing, so a single slow part can overrun the 4 ms.
        if (steady_clock::now() - start >= milliseconds(4)) {
            QMetaObject::invokeMethod(
                this, [this] { show(); }, Qt::QueuedConnection);
            return;
        }
    }
}
