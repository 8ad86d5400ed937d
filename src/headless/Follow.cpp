/*
 * Packs what a window shows into a plain request, builds a request's picture in a window of its
 * own, and passes requests and answers between two threads. The queue keeps at most one of each.
 * Every post, cancel and stop raises the number in latest under the mutex, and an answer is
 * accepted and given out only while its number still equals it.
 */
#include "headless/Follow.h"

#include <utility>

#include "Form1.h"
#include "headless/RasterWindow.h"
#include "history/Restore.h"

PictureRequest takeRequest(const Form1 &f, Window &w, const PictureOptions &o, const Raster &r)
{
    PictureRequest q;
    q.charges = take(f);
    q.H = w.qtxtHeight();
    q.lmax = f.lmax;
    q.options = o;
    q.size = r.size();
    q.ratio = r.ratio();
    q.lineWidth = r.lineWidth();
    q.grid = r.grid();
    q.marks = r.marks();
    return q;
}

PictureAnswer answerPicture(const PictureRequest &r)
{
    RasterWindow w(r.ratio, r.H);
    if (w.raster().size() != r.size)
        w.drawing().reshape(r.size, r.ratio);
    // Load has to run before open() puts the request's charges in place of its scene.
    w.start();
    w.open(r.charges);
    w.form().lmax = r.lmax;
    w.drawing().setLineWidth(r.lineWidth);
    w.showGrid(r.grid);
    w.drawing().setMarks(r.marks);
    buildPicture(w.form(), w, r.options);
    return w.drawing().takePicture();
}

bool readyForAnswer(Form1 &f, Window &w, const Raster &r, const PictureAnswer &a)
{
    if (a.size != r.size() || a.ratio != r.ratio())
        return false;
    for (int i = 1; i <= f.nqmax; i++) {
        w.setShapeFill(i, qcolor(f.q[i]));
        w.repaintShape(i);
    }
    return true;
}

uint64_t PictureQueue::post(PictureRequest r)
{
    std::lock_guard<std::mutex> lk(m);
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
    // Read under the lock that covers the request, so the number is the one post() gave it.
    picture = latest.load();
    return true;
}

void PictureQueue::stop()
{
    std::lock_guard<std::mutex> lk(m);
    stopped = true;
    latest.store(latest.load() + 1);
    cv.notify_all();
}

bool PictureQueue::hand(uint64_t picture, PictureAnswer &&a)
{
    std::lock_guard<std::mutex> lk(m);
    if (latest.load() != picture)
        return false;
    answer = std::move(a);
    answered = picture;
    // One call to the window's thread is enough until next() finds nothing. If 5 is handed over
    // and then 6 before next() runs, only 5 returns true, and next() gives 6.
    if (asked)
        return false;
    asked = true;
    return true;
}

bool PictureQueue::next(PictureAnswer &a, uint64_t &picture)
{
    std::lock_guard<std::mutex> lk(m);
    if (!answer || answered != latest.load()) {
        answer.reset();
        asked = false;
        return false;
    }
    a = std::move(*answer);
    answer.reset();
    picture = answered;
    return true;
}
