#include "tracer/Pipeline.h"

#include <atomic>
#include <chrono>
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

// A line's place in the build: its points, kept until drawn. A chunk with a
// successor is full, and the walker writes to it no more.
struct Slot {
    Points points;
    std::atomic<Chunk *> head{nullptr}; // its first chunk, once the line has started
    int itec;
    double x0, y0;
    std::atomic<bool> done{false};
};

// A walker's place in the build: where, walking one line, it shows how far
// that line has gone, and where another walker leaves it a line to take along.
struct alignas(64) Seat {
    std::atomic<double> alone{-1}; // negative unless it walks one line alone
    std::atomic<bool> offered{false};
    Line offer;
};

Chunk *following(Chunk *k)
{
    return std::atomic_ref<Chunk *>(k->next).load(std::memory_order_acquire);
}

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
        seats.reset(new Seat[helpers + 1]);
        nseats = helpers + 1;
        struct Mine final : Job {
            Build &b;
            explicit Mine(Build &b) : b(b) {}
            void work() override
            {
                Worker w(b, true, b.seats[0]);
                b.work(w);
                b.drawReady();
            }
        } mine(*this);
        crew.run(*this, mine, helpers);
    }

    // A helper's part.
    void work() override
    {
        Worker w(*this, false, seats[seated.fetch_add(1) + 1]);
        work(w);
    }

private:
    class Worker final : public Feed {
    public:
        Worker(Build &b, bool draws, Seat &seat) : b(b), draws(draws), seat(seat) {}
        bool take(Line &ln) override { return b.take(ln); }
        void finish(Line &ln) override { b.finish(ln); }
        void grow(Line &ln) override
        {
            b.grow(ln);
            poll();
        }
        void poll() override
        {
            if (draws)
                b.drawReady();
        }
        bool wanted() override { return b.idle.load() > b.handed.load(); }
        void give(const Line &ln) override { b.give(ln); }
        bool alone(double l) override
        {
            seat.alone.store(l, std::memory_order_relaxed);
            return seat.offered.load(std::memory_order_acquire);
        }
        bool handOver(const Line &ln, double behind) override
        {
            return b.handOver(seat, ln, behind);
        }

        Build &b;
        const bool draws;
        Seat &seat;
    };

    // Walks lines, and waits for lines handed over, until every line has ended.
    void work(Worker &w)
    {
        Line left[8];
        int k = 0;
        do {
            // Lines handed in go straight to the narrowest walker with room.
            int i = widest;
            while (k > 0 && i > 0 && (1 << (i - 1)) >= k)
                i--;
            for (; i >= 0; i--)
                k = walks[i](c, r, w, left, k);
            claim(w.seat, left, k);
        } while (k > 0 || wait(w));
    }

    // The walkers on this seat have stopped: a line handed to it joins the k
    // lines in `lines`, and none is handed to it until its walker of one
    // line shows how far it has gone again.
    void claim(Seat &to, Line *lines, int &k)
    {
        std::lock_guard<std::mutex> lk(m);
        to.alone.store(-1);
        if (to.offered.load()) {
            lines[k++] = to.offer;
            to.offered.store(false);
        }
    }

    // Hands ln to a walker whose one line has gone well further than
    // `behind`: far enough that the lines do not change places at every
    // look, which costs the two walkers a restart each.
    bool handOver(Seat &from, const Line &ln, double behind)
    {
        const double beyond = behind + 512 * r.dl;
        for (int i = 0; i < nseats; i++) {
            Seat &to = seats[i];
            if (&to == &from || !(to.alone.load(std::memory_order_relaxed) > beyond))
                continue;
            std::lock_guard<std::mutex> lk(m);
            if (!(to.alone.load() > beyond) || to.offered.load())
                continue;
            to.offer = ln;
            to.offered.store(true, std::memory_order_release);
            return true;
        }
        return false;
    }

    // Until a line is handed over (true) or every line has ended (false);
    // the calling thread draws meanwhile. Most waits are short, for the end
    // of a line on another thread: the walker waits awake first.
    bool wait(Worker &w)
    {
        idle++;
        spin([&] {
            if (w.draws)
                drawReady();
            return handed.load() > 0 || ended.load() == n;
        });
        std::unique_lock<std::mutex> lk(m);
        for (;;) {
            if (!given.empty() || ended == n)
                break;
            if (w.draws) {
                lk.unlock();
                drawReady();
                lk.lock();
                if (!given.empty() || ended == n || (shown < n && slots[shown].done.load()))
                    continue;
                // The line in turn goes on filling chunks meanwhile.
                cv.wait_for(lk, std::chrono::microseconds(200));
                continue;
            }
            cv.wait(lk);
        }
        idle--;
        return !given.empty();
    }

    bool take(Line &ln)
    {
        if (handed.load() > 0) {
            std::lock_guard<std::mutex> lk(m);
            if (!given.empty()) {
                ln = given.back();
                given.pop_back();
                handed--;
                return true;
            }
        }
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
        s.head.store(s.points.first, std::memory_order_release);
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
        ln.out->last->count = Chunk::points;
        std::atomic_ref<Chunk *>(ln.out->last->next).store(c, std::memory_order_release);
        ln.out->last = c;
        room(ln, c);
    }

    void finish(Line &ln)
    {
        ln.out->last->count = int(ln.w - ln.out->last->p) / 2;
        {
            std::lock_guard<std::mutex> lk(m);
            slots[ln.slot].done.store(true);
            ended++;
        }
        cv.notify_all();
    }

    // On the calling thread: what the lines whose turn has come have walked,
    // a chunk at a time as each fills, so that a long line in turn needs
    // little memory however far it goes.
    void drawReady()
    {
        while (shown < n) {
            Slot &s = slots[shown];
            if (!undrawn) {
                if (!(undrawn = s.head.load(std::memory_order_acquire)))
                    return;
                sink.line(s.itec);
                pen.x1 = s.x0;
                pen.y1 = s.y0;
            }
            const bool ended = s.done.load();
            for (;;) {
                Chunk *k = undrawn, *next = following(k);
                if (!next && !ended)
                    return;
                pen.draw(k->p, next ? Chunk::points : k->count);
                k->next = nullptr;
                giveBack(k);
                undrawn = next;
                if (!next)
                    break;
            }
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
    Chunk *undrawn = nullptr; // of the line in turn, once started
    Pen pen{sink, sc.H, 0, 0};
    std::mutex m;
    std::condition_variable cv;
    std::atomic<int> ended{0};  // lines that have ended, counted under the lock
    std::vector<Line> given;    // lines handed over between walkers
    std::atomic<int> handed{0}; // given.size(), read without the lock
    std::atomic<int> idle{0};   // walkers waiting for a line
    std::unique_ptr<Seat[]> seats;
    int nseats = 1;
    std::atomic<int> seated{0}; // helpers given a seat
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
