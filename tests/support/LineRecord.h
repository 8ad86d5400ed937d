#pragma once

#include <thread>
#include <vector>

#include "tracer/Tracer.h"

struct Seg {
    double x1, y1, x2, y2;
};

// The segments of each line apart, in drawing order, and whether the sink
// was ever called off the thread that made it.
struct Lines : SegmentSink {
    std::vector<int> slots;
    std::vector<std::vector<Seg>> segs; // by line, in drawing order
    std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    void line(int itec) override
    {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        slots.push_back(itec);
        segs.emplace_back();
    }
    void segment(double x1, double y1, double x2, double y2) override
    {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        segs.back().push_back({x1, y1, x2, y2});
    }
};
