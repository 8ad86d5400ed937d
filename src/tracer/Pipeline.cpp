/*
 * Traces lines and passes their segments to a sink, either many at once with helper threads or a
 * single one as it goes. Walkers ask a feed for lines, write points into chunks and come back to
 * the feed when a chunk is full or a line ends. With several threads the points wait in a slot per
 * line, and the calling thread draws the slots in the order of the list, whichever line ends
 * first. The single line needs no slot: its one chunk is drawn and filled again.
 */
#include "tracer/Pipeline.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace walk {

namespace {

// Hands the segments of points to the sink; the next step starts where the
// last one ended.
struct Pen {
    SegmentSink &sink;
    double H;
    double x1, y1;
    void draw(const double *p, int n)
    {
        // An empty run must leave the start point alone: at n = 0 the index 2 * n - 2 would lie
        // before the array. At n = 3 the new start is p[4], p[5].
        if (n == 0)
            return;
        sink.path(x1, y1, p, n, H);
        x1 = p[2 * n - 2];
        y1 = p[2 * n - 1];
    }
};

void room(Line &ln, Chunk *c)
{
    ln.w = c->p;
    ln.end = c->p + 2 * Chunk::points;
}

// A line's place in the build: its points, kept until drawn.
struct Slot {
    Points points;
    int itec;
    double x0, y0;
    std::atomic<bool> done{false};
};

class Build final : public Job {
public:
    Build(const TraceScene &sc, const Walk (&walks)[4], int widest, const std::vector<int> &lines,
          SegmentSink &sink)
        : sc(sc), walks(walks), widest(widest), n(int(lines.size())), slots(new Slot[lines.size()]),
          sink(sink)
    {
        layOut(sc, c);
        r = rules(sc);
        for (int i = 0; i < n; i++)
            slots[i].itec = lines[i];
    }

    void run(Crew &crew, int helpers)
    {
        struct Mine final : Job {
            Build &b;
            explicit Mine(Build &b) : b(b) {}
            void work() override
            {
                Worker w(b, true);
                b.work(w);
                // wait() returns as soon as the last line has ended, which can be before that line
                // is drawn, so one more pass draws the rest.
                b.drawReady();
            }
        } mine(*this);
        crew.run(*this, mine, helpers);
    }

    // A helper's part.
    void work() override
    {
        Worker w(*this, false);
        work(w);
    }

private:
    class Worker final : public Feed {
    public:
        Worker(Build &b, bool draws) : b(b), draws(draws) {}
        bool take(Line &ln) override { return b.take(ln); }
        void finish(Line &ln) override { b.finish(ln); }
        void grow(Line &ln) override { b.grow(ln); }
        void poll() override
        {
            if (draws)
                b.drawReady();
        }
        // A line already handed over will occupy one idle walker: with 2 idle and 1 handed another
        // is wanted, with 2 handed none is.
        bool wanted() override { return b.idle.load() > b.handed.load(); }
        void give(const Line &ln) override { b.give(ln); }

        Build &b;
        const bool draws;
    };

    // Walks lines, and waits for lines handed over, until every line has ended.
    void work(Worker &w)
    {
        Line left[8];
        do {
            // What one width leaves in left, k lines, goes to the next narrower. The count
            // restarts at 0 each round, so the last walk must leave nothing behind.
            int k = 0;
            for (int i = widest; i >= 0; i--)
                k = walks[i](c, r, w, left, k);
        } while (wait(w));
    }

    // Until a line is handed over (true) or every line has ended (false);
    // the calling thread draws meanwhile.
    bool wait(Worker &w)
    {
        std::unique_lock<std::mutex> lk(m);
        idle++;
        for (;;) {
            if (!given.empty() || ended == n)
                break;
            if (w.draws) {
                lk.unlock();
                drawReady();
                lk.lock();
                // Lines may have ended or been handed over while the lock was off, and their
                // notification is gone. Checking again under the lock keeps this thread from
                // sleeping through it.
                if (!given.empty() || ended == n || (shown < n && slots[shown].done.load()))
                    continue;
            }
            cv.wait(lk);
        }
        idle--;
        return !given.empty();
    }

    bool take(Line &ln)
    {
        // The unlocked count spares the mutex when nothing is handed over; another walker may
        // still get there first, so the list is checked again under the lock.
        if (handed.load() > 0) {
            std::lock_guard<std::mutex> lk(m);
            if (!given.empty()) {
                ln = given.back();
                given.pop_back();
                handed--;
                return true;
            }
        }
        // Each index goes out once, whichever thread asks. The counter may run past n, and such
        // calls get no line.
        const int i = next.fetch_add(1);
        if (i >= n)
            return false;
        Slot &s = slots[i];
        start(sc, s.itec, ln);
        s.x0 = ln.x1;
        s.y0 = ln.y1;
        ln.slot = i;
        ln.out = &s.points;
        s.points.first = s.points.last = takeChunk();
        room(ln, s.points.last);
        return true;
    }

    void give(const Line &ln)
    {
        {
            std::lock_guard<std::mutex> lk(m);
            given.push_back(ln);
            handed++;
        }
        cv.notify_all();
    }

    void grow(Line &ln)
    {
        Chunk *c = takeChunk();
        // A chunk left behind is full by definition; finish() counts the last one from the write
        // position, two doubles to a point.
        ln.out->last->count = Chunk::points;
        ln.out->last->next = c;
        ln.out->last = c;
        room(ln, c);
    }

    void finish(Line &ln)
    {
        ln.out->last->count = int(ln.w - ln.out->last->p) / 2;
        {
            std::lock_guard<std::mutex> lk(m);
            // Set after the last count is written, so a thread that sees done also sees the
            // points. Holding the lock keeps the change from falling between a waiter's check and
            // its sleep.
            slots[ln.slot].done.store(true);
            ended++;
        }
        cv.notify_all();
    }

    // On the calling thread: every line whose turn has come and that has ended.
    void drawReady()
    {
        while (shown < n && slots[shown].done.load()) {
            Slot &s = slots[shown];
            sink.line(s.itec);
            Pen pen{sink, sc.H, s.x0, s.y0};
            for (Chunk *k = s.points.first; k; k = k->next)
                pen.draw(k->p, k->count);
            giveBack(s.points.first);
            shown++;
        }
    }

    const TraceScene &sc;
    Charges c;
    Rules r;
    const Walk (&walks)[4];
    const int widest;
    const int n;
    std::unique_ptr<Slot[]> slots;
    SegmentSink &sink;
    std::atomic<int> next{0}; // lines handed out
    int shown = 0;            // lines drawn
    std::mutex m;
    std::condition_variable cv;
    int ended = 0;              // lines that have ended
    std::vector<Line> given;    // lines handed over between walkers
    std::atomic<int> handed{0}; // given.size(), read without the lock
    std::atomic<int> idle{0};   // walkers waiting for a line
};

// One line, whose points are drawn each time its one chunk is full.
class Stream final : public Feed {
public:
    Stream(const TraceScene &sc, int itec, SegmentSink &sink)
        : sc(sc), itec(itec), pen{sink, sc.H, 0, 0}, chunk(takeChunk())
    {
    }
    ~Stream() { giveBack(chunk); }
    bool take(Line &ln) override
    {
        if (taken)
            return false;
        taken = true;
        start(sc, itec, ln);
        pen.x1 = ln.x1;
        pen.y1 = ln.y1;
        ln.slot = 0;
        ln.out = nullptr;
        room(ln, chunk);
        return true;
    }
    void grow(Line &ln) override
    {
        // The pen keeps the last point drawn, so the chunk can be overwritten from its beginning
        // without breaking the line.
        pen.draw(chunk->p, Chunk::points);
        room(ln, chunk);
    }
    void finish(Line &ln) override { pen.draw(chunk->p, int(ln.w - chunk->p) / 2); }

private:
    const TraceScene &sc;
    const int itec;
    Pen pen;
    Chunk *chunk;
    bool taken = false;
};

} // namespace

void walkLines(const TraceScene &sc, const Walk (&walks)[4], int widest,
               const std::vector<int> &lines, Crew &crew, int helpers, SegmentSink &sink)
{
    Build(sc, walks, widest, lines, sink).run(crew, helpers);
}

void walkOne(const TraceScene &sc, Walk w, int itec, SegmentSink &sink)
{
    Stream s(sc, itec, sink);
    Charges c;
    layOut(sc, c);
    w(c, rules(sc), s, nullptr, 0);
}

} // namespace walk
