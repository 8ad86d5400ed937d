#pragma once

#include <QObject>
#include <cstdint>
#include <thread>

#include "Scene.h"
#include "headless/Follow.h"

class MainWindow;

// The picture that follows the charges, on the window: a render thread that
// builds the latest request whole and hands the finished picture back to the
// window's thread, which only shows it, so that the pointer is never held for
// long. Nothing runs until it is first switched on.
class Following : public QObject {
public:
    explicit Following(MainWindow &w);
    ~Following() override;

    bool on() const { return isOn; }
    // On, it builds at once; off, the build in flight draws nothing more.
    void setOn(bool on);
    // After a handler: a new picture when its request differs from the last
    // one asked for.
    void changed();
    // A new picture whatever changed.
    void build();
    // The build in flight draws nothing more.
    void cancel() { q.cancel(); }
    // Whether a picture is being shown: what it clears is its own.
    bool showing() const { return inPart; }
    // Pictures shown whole since the start.
    uint64_t completed() const { return done; }
    // Whether the last picture asked for has been shown whole.
    bool idle() const { return shownWhole == asked; }
    // The number of the last picture asked for, and of the last shown.
    uint64_t lastAsked() const { return asked; }
    uint64_t lastShown() const { return shownWhole; }

private:
    void show();
    void ask(PictureRequest r);

    MainWindow &w;
    PictureQueue q;
    std::thread thread;
    bool isOn = false, inPart = false;
    uint64_t done = 0, asked = 0, shownWhole = 0;
    PictureRequest last;
};
