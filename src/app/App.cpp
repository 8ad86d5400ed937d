#include "app/App.h"

#include <algorithm>
#include <cmath>

#include "app/Link.h"
#include "app/Messages.h"
#include "build/Build.h"
#include "files/SceneFile.h"
#include "history/Restore.h"
#include "lang/Language.h"
#include "measure/Marks.h"
#include "pointer/Pointer.h"

namespace {

// Null for a command that is no picture option: checked() then answers false and setChecked()
// changes nothing.
bool PictureOptions::*option(Command c)
{
    switch (c) {
    case Command::precise:
        return &PictureOptions::precise;
    case Command::fieldLines:
        return &PictureOptions::fieldLines;
    case Command::map:
        return &PictureOptions::map;
    case Command::family:
        return &PictureOptions::family;
    case Command::arrows:
        return &PictureOptions::arrows;
    default:
        return nullptr;
    }
}

// ctrl is a bit of the shift mask, not of the buttons, so sharing the value 2 with right is no
// clash.
constexpr int left = 1, right = 2, ctrl = 2;

} // namespace

App::App(Window &w) : f(w), h(f, w), w(w) {}

void App::go()
{
    step([this] { buildPicture(f, w, options); });
}

void App::addq() { add(&Form1::addqClick); }
void App::addqm() { add(&Form1::addqmClick); }

void App::add(void (Form1::*click)())
{
    step([&] {
        const int n = f.nq;
        (f.*click)();
        if (grid && f.nq > n)
            snap(f.nq);
    });
}

void App::setBar(Window::Bar bar, int v)
{
    // The clamp comes before the narrowing: 70000 cast straight to int16_t would wrap to 4464.
    step([&] {
        if (bar == Window::Bar::VQ)
            w.setVQValue(int16_t(std::clamp(v, scene::minValue, scene::maxValue)));
        else
            w.setDensityValue(int16_t(std::clamp(v, 1, scene::maxDensity)));
    });
}

bool App::press(int button, int buttons, int shift, double x, double y)
{
    if (buttons == button) {
        endDrag();
        h.begin();
        dragging = true;
        // The drag moves the first charge the press hits.
        moving = 0;
        for (int i = f.nqmax; i >= 1; i--) {
            if (hits(f, i, float(x), float(y)))
                moving = i;
        }
        fromX = moving ? f.xq[moving] : 0;
        fromY = moving ? f.yq[moving] : 0;
    }
    // A press that takes a tool's point or lays or moves the tape is the
    // tool's alone.
    toolPressed = button == left && !(shift & ctrl) &&
                  ((buttons == button && pressPoint(x, y)) || (taping && pressTape(x, y)));
    if (toolPressed)
        return false;
    // The press goes on to its handler all the same.
    if (button == left && (shift & ctrl) && !onCharge(x, y))
        drawLineThrough(f, w, x, y);
    f.mouseDown(button, shift, float(x), float(y));
    if (buttons == right && !onCharge(x, y)) {
        endDrag(); // the menu takes the release
        return true;
    }
    return false;
}

void App::move(int buttons, int shift, double x, double y)
{
    if (const Point p = held ? pointOf(*held) : Point{}; p.x) {
        *p.x = std::clamp(x, 0.0, scene::clientWidth);
        *p.y = std::clamp(y, double(w.qtxtHeight()), scene::clientHeight);
        showTools();
        return;
    }
    if (tapeEnd && !tape && tapeEnd != 3)
        tapeEnd = 0; // the tape went away under the drag
    if (tapeEnd) {
        // A new tape from where the press was, once the pointer moves.
        Tape t = tapeEnd == 3 ? Tape{tapeX, tapeY, tapeX, tapeY} : *tape;
        tapeEnd = std::min(tapeEnd, 2);
        snapEnd(x, y);
        (tapeEnd == 1 ? t.x1 : t.x2) = x;
        (tapeEnd == 1 ? t.y1 : t.y2) = y;
        showTape(t);
        return;
    }
    f.mouseMove(buttons, shift, float(x), float(y));
    showTools();
}

void App::release(int button, int buttons, int shift, double x, double y)
{
    if (const Point p = held ? pointOf(*held) : Point{}; p.x) {
        if (buttons == 0) {
            if (grid)
                scene::snapToGrid(*p.x, *p.y, w.qtxtHeight());
            endDrag();
            showTools();
        }
        return;
    }
    f.mouseUp(button, shift, float(x), float(y));
    if (buttons == 0 && dragging && grid && moving &&
        (f.xq[moving] != fromX || f.yq[moving] != fromY))
        snap(moving);
    if (buttons == 0)
        endDrag();
    showTools();
}

void App::doubleClick()
{
    // The handler would take the place of the press before, which the tool's
    // press did not reach.
    if (!toolPressed)
        step([this] { f.dblClick(); });
}

void App::endDrag()
{
    if (dragging)
        h.commit();
    dragging = false;
    moving = 0;
    tapeEnd = 0;
    held.reset();
}

bool App::pressPoint(double x, double y)
{
    // What is drawn last lies on top: the sensors from the last, then the
    // probes.
    const auto near = [&](double u, double v) {
        return std::hypot(u - x, v - y) <= scene::pointReach;
    };
    held.reset();
    for (int i = int(sensors.size()); i >= 1 && !held; i--) {
        if (near(sensors[std::size_t(i - 1)].x, sensors[std::size_t(i - 1)].y))
            held = Item{Kind::sensor, i};
    }
    if (!held && voltmeter && near(voltmeter->x2, voltmeter->y2))
        held = Item{Kind::probe, 2};
    if (!held && voltmeter && near(voltmeter->x1, voltmeter->y1))
        held = Item{Kind::probe, 1};
    return bool(held);
}

void App::placePoint(double &x, double &y)
{
    const double H = w.qtxtHeight();
    x = f.R + (scene::clientWidth - 2 * f.R) * w.nextRandom();
    y = H + f.R + (scene::clientHeight - 2 * f.R - H) * w.nextRandom();
    if (grid)
        scene::snapToGrid(x, y, H);
}

void App::showTools() { w.showMarks(instrumentMarks(TableScene(f, w), tape, voltmeter, sensors)); }

void App::placeTools(const Scene &s)
{
    if (s.tape)
        layTape(*s.tape);
    if (s.voltmeter)
        voltmeter = s.voltmeter;
    if (!s.sensors.empty())
        sensors = s.sensors;
    showTools();
}

void App::carryOut(Command c)
{
    if (c == Command::sensor) {
        if (int(sensors.size()) >= scene::maxSensors) {
            w.beep();
            return;
        }
        Sensor s;
        placePoint(s.x, s.y);
        sensors.push_back(s);
        // The keys move it at once.
        focus({Kind::sensor, int(sensors.size())});
    } else if (c == Command::removeSensors) {
        endDrag();
        sensors.clear();
    }
    showTools();
}

bool App::pressTape(double x, double y)
{
    const auto near = [&](double u, double v) { return std::hypot(u - x, v - y) <= f.R; };
    if (tape && near(tape->x2, tape->y2)) {
        tapeEnd = 2;
    } else if (tape && near(tape->x1, tape->y1)) {
        tapeEnd = 1;
    } else if (!onCharge(x, y)) {
        // A click that moves nothing leaves the tape there is.
        snapEnd(x, y);
        tapeX = x;
        tapeY = y;
        tapeEnd = 3;
    }
    return tapeEnd != 0;
}

int App::nearestCharge(double x, double y) const
{
    int nearest = 0;
    double best = 2 * f.R;
    for (int i = 1; i <= f.nqmax; i++) {
        const double d = std::hypot(f.xq[i] - x, f.yq[i] - y);
        if (d <= best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

void App::snapEnd(double &x, double &y) const
{
    // Within a circle's width of a centre: a press on the circle itself is
    // the charge's, so the tape starts beside it.
    if (const int nearest = nearestCharge(x, y)) {
        x = f.xq[nearest];
        y = f.yq[nearest];
    } else if (grid) {
        scene::snapToGrid(x, y, w.qtxtHeight());
    } else {
        x = std::clamp(x, 0.0, scene::clientWidth);
        y = std::clamp(y, double(w.qtxtHeight()), scene::clientHeight);
    }
}

void App::showTape(std::optional<Tape> t)
{
    tape = t;
    showTools();
}

void App::layTape(const Tape &t)
{
    taping = true;
    showTape(t);
}

void App::snap(int i)
{
    double x = f.xq[i], y = f.yq[i];
    scene::snapToGrid(x, y, w.qtxtHeight());
    place(i, x, y);
}

void App::place(int i, double x, double y)
{
    f.xq[i] = x;
    f.yq[i] = y;
    w.setShapeLeft(i, float(x - f.R));
    w.setShapeTop(i, float(y - f.R));
}

bool App::longTouch(double x, double y)
{
    // A charge, a tool's point or the tape held still is dragged on.
    if (onCharge(x, y) || held || tapeEnd)
        return false;
    endDrag();
    return true;
}

// The handlers take the pointer in single precision: so does the test.
bool App::onCharge(double x, double y) const { return hitsAny(f, float(x), float(y)); }

bool App::overArea(double x, double y)
{
    return x >= 0 && x < scene::clientWidth && y > scene::stripHeight && y < scene::clientHeight;
}

std::optional<ProbeReadout> App::probe(double x, double y)
{
    if (!probing || !overArea(x, y))
        return std::nullopt;
    return probeReadout(f, w, x, y);
}

bool App::undo()
{
    const bool done = h.undo();
    showTools();
    return done;
}

bool App::redo()
{
    const bool done = h.redo();
    showTools();
    return done;
}

bool App::enabled(Command c) const
{
    if (c == Command::undo)
        return h.canUndo();
    if (c == Command::redo)
        return h.canRedo();
    return true;
}

bool App::checked(Command c) const
{
    if (c == Command::probe)
        return probing;
    if (c == Command::grid)
        return grid;
    if (c == Command::tape)
        return taping;
    if (c == Command::voltmeter)
        return bool(voltmeter);
    bool PictureOptions::*o = option(c);
    return o && options.*o;
}

void App::setChecked(Command c, bool on)
{
    if (c == Command::probe) {
        probing = on;
    } else if (c == Command::grid) {
        grid = on;
        w.showGrid(on);
    } else if (c == Command::tape) {
        // Put away, the tape is gone.
        taping = on;
        if (!on) {
            endDrag();
            showTape(std::nullopt);
        }
    } else if (c == Command::voltmeter) {
        if (on == bool(voltmeter))
            return;
        endDrag();
        voltmeter.reset();
        if (on) {
            Voltmeter v;
            placePoint(v.x1, v.y1);
            placePoint(v.x2, v.y2);
            voltmeter = v;
            focus({Kind::probe, 1});
        }
        showTools();
    } else if (bool PictureOptions::*o = option(c))
        options.*o = on;
}

// A refused scene changes nothing, and so makes no step.
std::string App::openScene(const std::string &name, std::string_view bytes)
{
    std::string message;
    // message is filled by reference, so step() has to run the lambda before it returns.
    step([&] { message = startWith(name, bytes); });
    return message;
}

std::string App::startWith(const std::string &name, std::string_view bytes)
{
    const SceneRead read = readScene(bytes, windowSceneRules);
    if (read.error)
        return cannotOpen(name, sceneErrorMessage(*read.error));
    if (!::open(f, w, read.scene))
        return cannotOpen(name);
    // A file without the grid leaves it as it was, as one without a density
    // leaves the bar.
    if (read.scene.grid)
        setChecked(Command::grid, true);
    placeTools(read.scene);
    return {};
}

Scene App::scene() const
{
    Scene s = take(f);
    s.density = w.barValue(Window::Bar::density);
    s.grid = grid;
    s.tape = tape;
    s.voltmeter = voltmeter;
    s.sensors = sensors;
    return s;
}

std::string App::sceneText() const { return ::sceneText(scene()); }

std::string App::link(std::string_view address) const
{
    return lessonLink(address, {scene(), options});
}

std::string App::startWithLink(std::string_view link)
{
    const LinkRead read = readLesson(link);
    if (!read.lesson)
        return cannotOpenLink(read.fault == LinkFault::newer);
    endDrag();
    if (!::open(f, w, read.lesson->scene))
        return cannotOpenLink(false);
    options = read.lesson->options;
    setChecked(Command::grid, read.lesson->scene.grid);
    // The lesson's tools, and none it has not.
    const Scene &s = read.lesson->scene;
    taping = bool(s.tape);
    tape = s.tape;
    voltmeter = s.voltmeter;
    sensors = s.sensors;
    h.forget();
    showTools();
    return {};
}

std::string exampleTitle(std::string_view text, const std::string &fileName)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto trimmed = [&](std::string_view s) {
        while (!s.empty() && blank(s.front()))
            s.remove_prefix(1);
        while (!s.empty() && blank(s.back()))
            s.remove_suffix(1);
        return s;
    };
    // A title stands at the top; a file that is not a scene is not read to
    // its end for one.
    for (int n = 0; n < 20 && !text.empty(); n++) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, std::min(end, std::size_t(1024))));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The title as the example's file has it, in Russian, is the key to
        // its translation.
        if (line.size() > 1 && line[0] == '#')
            return T(std::string(trimmed(line.substr(1))).c_str());
    }
    const std::size_t dot = fileName.rfind('.');
    return fileName.substr(0, dot);
}
