#include "tracer/Pipeline.h"

#include <atomic>
#include <chrono>

#include "tracer/Chunks.h"
#include "tracer/Drawing.h"
#include "tracer/Handout.h"
#include "tracer/Handover.h"

namespace walk {

namespace {

// The lines of a build walked by the calling thread and the crew's helpers:
// each thread walks lines from the handout, then lines handed over, until
// every line has ended; the calling thread draws them meanwhile, in order.
class Pipeline final : public Job {
public:
    Pipeline(const TraceScene &sc, const Walk (&walks)[4], int widest,
             const std::vector<int> &lines, int helpers, SegmentSink &sink)
        : walks(walks), widest(widest), r(rules(sc)), handout(sc, lines, bell),
          handover(helpers + 1, r.dl, bell), drawing(handout, sink, sc.H)
    {
        layOut(sc, c);
    }

    void run(Crew &crew, int helpers)
    {
        struct Mine final : Job {
            Pipeline &p;
            explicit Mine(Pipeline &p) : p(p) {}
            void work() override
            {
                Worker w(p, true, p.handover.seat(0));
                p.walk(w);
                p.drawing.drawReady();
            }
        } mine(*this);
        crew.run(*this, mine, helpers);
    }

    // A helper's part.
    void work() override
    {
        Worker w(*this, false, handover.seat(seated.fetch_add(1) + 1));
        walk(w);
    }

private:
    // What a thread's walkers ask of the build.
    class Worker final : public Feed {
    public:
        Worker(Pipeline &p, bool draws, Seat &seat) : p(p), draws(draws), seat(seat) {}
        bool take(Line &ln) override { return p.handover.take(ln) || p.handout.next(ln); }
        void finish(Line &ln) override { p.handout.finish(ln); }
        void grow(Line &ln) override
        {
            growPoints(ln);
            poll();
        }
        void poll() override
        {
            if (draws)
                p.drawing.drawReady();
        }
        bool wanted() override { return p.handover.wanted(); }
        void give(const Line &ln) override { p.handover.give(ln); }
        bool alone(double l) override
        {
            seat.alone.store(l, std::memory_order_relaxed);
            return seat.offered.load(std::memory_order_acquire);
        }
        bool handOver(const Line &ln, double behind) override
        {
            return p.handover.handOver(seat, ln, behind);
        }

        Pipeline &p;
        const bool draws;
        Seat &seat;
    };

    // Walks lines, and waits for lines handed over, until every line has ended.
    void walk(Worker &w)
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
            handover.claim(w.seat, left, k);
        } while (k > 0 || wait(w));
    }

    bool wait(Worker &w);

    Charges c;
    const Walk (&walks)[4];
    const int widest;
    const Rules r;
    Bell bell;
    Handout handout;
    Handover handover;
    Drawing drawing;
    std::atomic<int> seated{0}; // helpers given a seat
};

// Until a line is handed over (true) or every line has ended (false); the
// calling thread draws meanwhile. Most waits are short, for the end of a line
// on another thread: the walker waits awake first.
bool Pipeline::wait(Worker &w)
{
    handover.idling(+1);
    spin([&] {
        if (w.draws)
            drawing.drawReady();
        return handover.waiting() || handout.allEnded();
    });
    std::unique_lock<std::mutex> lk(bell.m);
    while (!handover.waitingLocked() && !handout.allEnded()) {
        if (!w.draws) {
            bell.cv.wait(lk);
            continue;
        }
        lk.unlock();
        drawing.drawReady();
        lk.lock();
        if (handover.waitingLocked() || handout.allEnded() || drawing.turnEnded())
            continue;
        // The line in turn goes on filling chunks meanwhile.
        bell.cv.wait_for(lk, std::chrono::microseconds(200));
    }
    handover.idling(-1);
    return handover.waitingLocked();
}

// One line, whose points are drawn each time its one chunk is full.
class Stream final : public Feed {
public:
    Stream(const TraceScene &sc, int own, SegmentSink &sink)
        : sc(sc), own(own), pen{sink, sc.H, 0, 0}, chunk(takeChunk())
    {
    }
    ~Stream() { giveBack(chunk); }
    bool take(Line &ln) override
    {
        if (taken)
            return false;
        taken = true;
        start(sc, own, ln);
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
    const int own;
    Pen pen;
    Chunk *chunk;
    bool taken = false;
};

} // namespace

void walkLines(const TraceScene &sc, const Walk (&walks)[4], int widest,
               const std::vector<int> &lines, Crew &crew, int helpers, SegmentSink &sink)
{
    Pipeline(sc, walks, widest, lines, helpers, sink).run(crew, helpers);
}

void walkOne(const TraceScene &sc, Walk w, int own, SegmentSink &sink)
{
    Stream s(sc, own, sink);
    Charges c;
    layOut(sc, c);
    w(c, rules(sc), s, nullptr, 0);
}

} // namespace walk
