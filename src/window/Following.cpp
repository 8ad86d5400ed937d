/*
 * Builds pictures on a worker thread and shows them on the window's thread. Requests go through
 * ask() to the queue; the worker answers them and posts show(), which takes out the finished ones.
 */
#include "window/Following.h"

#include "window/MainWindow.h"

Following::Following(MainWindow &w) : QObject(&w), w(w) {}

Following::~Following()
{
    // The stop comes before the join, which waits for the worker's loop to end, and that happens
    // only when take() returns false.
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
            while (q.take(r, picture)) {
                if (q.hand(picture, answerPicture(r)))
                    QMetaObject::invokeMethod(
                        this, [this] { show(); }, Qt::QueuedConnection);
            }
        });
    }
    build();
}

void Following::changed()
{
    if (!isOn)
        return;
    PictureRequest r = takeRequest(w.form(), w, w.pictureOptions(), w.picture().raster());
    if (r == last)
        return;
    ask(std::move(r));
}

void Following::build()
{
    if (isOn)
        ask(takeRequest(w.form(), w, w.pictureOptions(), w.picture().raster()));
}

void Following::ask(PictureRequest r)
{
    // Copied before the next line moves r away; changed() compares new requests with this copy.
    last = r;
    asked = q.post(std::move(r));
}

void Following::show()
{
    PictureAnswer a;
    uint64_t picture = 0;
    while (q.next(a, picture)) {
        bool shown = false;
        w.showFollowed([&] {
            // While this is set, MainWindow::clearSurface() does not cancel the build in flight.
            inPart = true;
            shown = w.showPicture(std::move(a));
            inPart = false;
        });
        if (shown) {
            done++;
            shownWhole = picture;
        } else {
            changed(); // the raster was reshaped meanwhile
        }
    }
}
