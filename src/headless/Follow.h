#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "PictureAnswer.h"
#include "Scene.h"
#include "build/Picture.h"

class Form1;
class Raster;
class Window;

// A picture that follows the charges: the latest request is built off the
// window's thread, whole, on a raster of its own, and the finished picture is
// handed back for the window's thread only to show.

// What one picture is built from, taken on the window's thread at the change:
// plain data, so that it can cross to another thread or another instance of
// the program.
struct PictureRequest {
    Scene charges;
    double H = 0; // the strip's height
    int32_t lmax = 0;
    PictureOptions options;
    // The raster's size in pixels, its device pixels per pixel and its lines'
    // width, as the window that shows the picture has them.
    PixelSize size;
    double ratio = 1;
    int lineWidth = 1;
    bool grid = false;
    std::vector<Marks> marks;
    bool operator==(const PictureRequest &) const = default;
};
PictureRequest takeRequest(const Form1 &f, Window &w, const PictureOptions &o, const Raster &r);

// The picture of the request as "строй" puts it together with its options,
// on a window over a raster of its own: ready to show.
PictureAnswer answerPicture(const PictureRequest &r);

// Before the answer is shown in the window's raster r, as a build would have
// left it: every circle recoloured by the sign of its charge, with no change
// of the build button. False, nothing changed, when r is of another size or
// ratio than the answer.
bool readyForAnswer(Form1 &f, Window &w, const Raster &r, const PictureAnswer &a);

// The latest request and the latest answer, as the build's thread and the
// window's share them. The latest request wins: posting one supersedes the
// build in flight, whose answer is then dropped.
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

    // On the build's thread: the answer for the window's, unless its picture
    // was superseded meanwhile. True when the window's thread is to be asked
    // to show it: none was waiting for it.
    bool hand(uint64_t picture, PictureAnswer &&a);
    // On the window's thread: the answer waiting, if it is still the latest;
    // false when there is none, after which the next hand() asks again.
    bool next(PictureAnswer &a, uint64_t &picture);

private:
    std::mutex m;
    std::condition_variable cv;
    std::optional<PictureRequest> pending;
    std::atomic<uint64_t> latest{0};
    bool stopped = false;
    std::optional<PictureAnswer> answer;
    uint64_t answered = 0;
    bool asked = false;
};
