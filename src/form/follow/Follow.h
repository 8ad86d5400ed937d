#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "Scene.h"
#include "build/Picture.h"
#include "measure/Label.h"
#include "tracer/Tracer.h"

class Form1;
class Window;

// A picture that follows the charges: built off the window's thread, each
// new change superseding the build in flight, its parts handed back to the
// window's thread to be shown as they come.

// What one picture is built from, taken on the window's thread at the change.
struct PictureRequest {
    Scene charges;
    double R = 0, dl = 0, H = 0;
    int32_t lmax = 0;
    PictureOptions options;
    // The potential map's size in device pixels, and its twips per pixel.
    int mapWidth = 0, mapHeight = 0;
    double mapTwipsPerPixel = scene::twipsPerPixel;

    TraceScene view() const
    {
        return {charges.charges.data(), int(charges.charges.size()), R, dl, lmax, H};
    }
};
PictureRequest takeRequest(const Form1 &f, Window &w, const PictureOptions &o);

// A piece of a picture handed from the build to the window's thread: paths in
// one colour, as Window::drawPath draws them.
struct PicturePart {
    struct Path {
        double x, y, H;
        int from, count; // its points in points, x and y after each other
    };
    uint64_t picture = 0;
    bool first = false;        // the drawing is cleared and the circles recoloured first
    bool last = false;         // the picture is complete with this part
    std::vector<uint32_t> map; // a potential map to show first, 0xFFRRGGBB
    int mapWidth = 0, mapHeight = 0;
    uint32_t colour = 0;
    std::vector<Path> paths;
    std::vector<double> points;
    std::vector<Label> labels; // shown after the paths
};

// The latest request and the parts of the pictures built, as the build's
// thread and the window's share them. The latest request wins: posting one
// supersedes the build in flight, whose parts are then dropped.
class PictureQueue {
public:
    // Supersedes every earlier picture; the number of the new one.
    uint64_t post(PictureRequest r);
    // Supersedes every earlier picture with none.
    void cancel();
    // On the build's thread: waits for a request not yet taken; false once
    // stopped.
    bool take(PictureRequest &r, uint64_t &picture);
    void stop();
    // Whether the picture is still the latest.
    bool current(uint64_t picture) const { return latest.load() == picture; }

    // On the build's thread: a part for the window's. True when the window's
    // thread is to be asked to show parts: none was waiting for it.
    bool hand(PicturePart &&p);
    // On the window's thread: the next part; false when none is left, after
    // which the next hand() asks again.
    bool next(PicturePart &p);

private:
    std::mutex m;
    std::condition_variable cv;
    std::optional<PictureRequest> pending;
    std::atomic<uint64_t> latest{0};
    bool stopped = false;
    std::deque<PicturePart> parts;
    bool asked = false;
};

// Builds the picture as "строй" would with the options, handing its parts to
// deliver: the map first, then each line as it ends. Once the picture is no
// longer the latest it hands nothing more and leaves what it has not begun.
// True when it handed the whole picture.
bool buildFollowed(const PictureRequest &r, uint64_t picture, const PictureQueue &q,
                   const std::function<void(PicturePart &&)> &deliver);

// On the window's thread: shows the part unless its picture was superseded;
// the first part clears the drawing (or shows the map) and recolours every
// circle by the sign of its charge, as a build does, with no change of the
// build button.
bool showPart(Form1 &f, Window &w, const PictureQueue &q, const PicturePart &p);
