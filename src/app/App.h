#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Form1.h"
#include "Window.h"
#include "app/Commands.h"
#include "build/Picture.h"
#include "history/History.h"
#include "measuring/Measuring.h"

// The program as every front end runs it: Form1 and its handlers, the undo
// history, the picture options and the probe, and what a gesture of the
// pointer means. A front end turns its events into the calls below, each run
// to its end as a handler is, and shows what they leave in its Window.
//
// Pointer positions are client twips; buttons are bits, 1 left, 2 right,
// 4 middle, and shift bits 1 Shift, 2 Ctrl, 4 Alt, as the handlers take them.
class App {
public:
    explicit App(Window &w);

    Form1 f;
    History h;
    PictureOptions options;
    bool probing = false;
    // While the grid is shown, a charge placed, or released after a drag,
    // goes to the nearest node.
    bool grid = false;
    // "Рулетка": while it is on, a left press on the background lays the tape
    // from there to where the pointer goes, and a press on one of its ends
    // moves that end. An end goes to the centre of a charge it is dropped
    // within 2 R of, else with the grid shown to the nearest node.
    bool taping = false;
    std::optional<Tape> tape;
    // The tape laid, the tool on.
    void layTape(const Tape &t);
    // "Вольтметр": two probes while it is on. "Датчик поля" adds a sensor
    // (up to twenty), "Убрать датчики" takes them all away. Each is placed as
    // a charge is added, at a random place, and moved as a charge is
    // dragged: a left press within its reach takes it before the charge
    // under it, and with the grid shown it goes to the nearest node when
    // released. Their readings follow every change of the charges. None of
    // them is a step to undo.
    std::optional<Voltmeter> voltmeter;
    std::vector<Sensor> sensors;
    // The tools of a scene file in place of those shown: its tape, voltmeter
    // and sensors, each where the file has one, the others left as they are.
    void placeTools(const Scene &s);

    // Load, before the window is shown.
    void start() { f.load(); }

    // One handler, or anything else that may change the charges, as one step
    // to undo.
    template <class H> void step(H &&handler)
    {
        h.change(handler);
        showTools();
    }
    // "доб(+q)" and "доб(-q)", each one step; with the grid shown the new
    // charge stands on a node.
    void addq();
    void addqm();
    // "строй" with the options chosen in the menu.
    void go();
    // A scroll bar moved by the user to v, held to its range: Change runs
    // when the value changes.
    void setBar(Window::Bar bar, int v);

    // A drag is one step to undo, from the first button down to the last one
    // up; a release that went to the menu or a dialog instead ends the step
    // at the next press. A left press with Ctrl on the background first draws
    // the line of the potential through its point. True when the press opens
    // the menu of commands: a right press alone, on the background.
    bool press(int button, int buttons, int shift, double x, double y);
    void move(int buttons, int shift, double x, double y);
    void release(int button, int buttons, int shift, double x, double y);
    // The second press of a double-click, which comes in its place.
    void doubleClick();
    // Ends a drag whose release will not come (a menu or a dialog took it).
    void endDrag();
    // A touch held still: true, with the drag ended, when it opens the menu,
    // as a right press there would.
    bool longTouch(double x, double y);
    // Whether a press at (x, y) lands on a charge: within R of its centre, the
    // edge included, by the pointer handlers' own test.
    bool onCharge(double x, double y) const;

    // Whether the probe reads at (x, y): below the strip, inside the area.
    static bool overArea(double x, double y);
    // What the probe shows at (x, y); none while it is off or off the area.
    std::optional<ProbeReadout> probe(double x, double y);

    // False when there is nothing to undo or redo.
    bool undo();
    bool redo();
    // The menu's states of the commands this layer carries out; the front
    // end answers for its own (full screen, following, the examples).
    bool enabled(Command c) const;
    bool checked(Command c) const;
    // Turns an option of the picture, the probe or a tool on or off.
    void setChecked(Command c, bool on);
    // Carries out a command of this layer that is no option: a sensor added
    // or the sensors taken away.
    void carryOut(Command c);

    // Replaces the scene by the one in the file's bytes, as one step to undo;
    // an empty text, or the warning that names the file, the scene kept.
    std::string openScene(const std::string &name, std::string_view bytes);
    // The same as the lesson's start, as if the program had started with it:
    // no step to undo leads back from it.
    std::string startWith(const std::string &name, std::string_view bytes);
    // Every charge in slot order and the density bar's value.
    std::string sceneText() const;
    // The lesson as a link after the address: the charges, the density bar's
    // value and the picture options.
    std::string link(std::string_view address) const;
    // Opens the lesson of a link as a new one, its options chosen: nothing
    // before it to undo. An empty text, or the warning; a link refused changes
    // nothing.
    std::string startWithLink(std::string_view link);

    // What the keys act on while the area has the focus: the current charge,
    // f.ich, an end of the tape, a probe of the voltmeter or a sensor. A new
    // kind of point the user places is
    // one more kind here and one more case in items, placeOf, moveItem and
    // itemSaid.
    enum class Kind { charge, tapeEnd, probe, sensor };
    struct Item {
        Kind kind = Kind::charge;
        // The charge's slot; the end of the tape or the probe, 1 or 2; the
        // sensor's number from 1.
        int i = 0;
        bool operator==(const Item &) const = default;
    };
    // The item the keys act on: a charge's is always the current one.
    Item focused() const;
    // Makes it the focused item; a charge becomes the current one, and a
    // selection of another charge ends.
    void focus(Item it);
    // Every item there is, in the order PageDown walks them.
    std::vector<Item> items() const;
    // Where it stands; false when it is not there.
    bool placeOf(Item it, double &x, double &y) const;
    // By (dx, dy) twips, a charge as one step to undo; held inside the area
    // below the strip, and with the grid shown from node to node.
    void moveItem(Item it, double dx, double dy);

    // A key pressed while the area has the focus, by its name in the table of
    // keys (Keys.h) and with the shift bits held: taken when it is one of the
    // area's, with what a screen reader says of what it did or why it did
    // nothing (a refusal beeps too).
    struct KeyAnswer {
        bool taken = false;
        std::string said;
    };
    KeyAnswer key(std::string_view name, int shift);
    // What a screen reader says of the area: the scene as it stands and the
    // focused item; short, for it is said again as it changes. How the area
    // is used is areaDescription's.
    std::string areaSaid() const;
    std::string itemSaid(Item it) const;
    // What the voltmeter and the sensors read now, for after a change of the
    // charges; empty without them.
    std::string toolsSaid() const;

private:
    // The charges with the density bar's value and the grid.
    Scene scene() const;
    // An add command; with the grid shown the new charge on a node.
    void add(void (Form1::*click)());
    // Charge i to the grid's nearest node.
    void snap(int i);
    // Charge i, and its circle, centred on (x, y).
    void place(int i, double x, double y);
    // The charge nearest to (x, y) within a circle's width of its centre; 0
    // for none.
    int nearestCharge(double x, double y) const;
    void showTape(std::optional<Tape> t);
    // What the tools show, read off the charges as they are now.
    void showTools();
    // A place for a new probe or sensor, drawn as the add commands draw a
    // charge's, on the grid's nearest node while it is shown.
    void placePoint(double &x, double &y);
    // The two coordinates of a tape's end, a probe or a sensor, in place;
    // none where it is not there, and none for a charge, whose place is the
    // form's.
    struct Point {
        double *x = nullptr, *y = nullptr;
    };
    Point pointOf(Item it);
    // "Вольтметр: разность потенциалов …", or nothing without the voltmeter.
    std::string voltmeterSaid() const;
    // A press that takes a probe or a sensor: true when it did.
    bool pressPoint(double x, double y);
    // Where an end of the tape goes for the pointer at (x, y).
    void snapEnd(double &x, double &y) const;
    // A press that takes an end of the tape: true when it did.
    bool pressTape(double x, double y);

    Window &w;
    bool dragging = false; // a button is down since a press on the area
    int moving = 0;        // the charge the drag moves, 0 for none
    // The end of the tape the drag moves, 1 or 2, or 3 for a new one from
    // (tapeX, tapeY); 0 for none.
    int tapeEnd = 0;
    std::optional<Item> held; // the probe or sensor the drag moves
    bool toolPressed = false; // the last press was a tool's
    double tapeX = 0, tapeY = 0;
    double fromX = 0, fromY = 0;
    Item focusedItem; // for a charge, its kind alone
};

// The example scenes' name in the menu: the first "#" line of the first
// twenty, without the mark, or else the file's name without its extension.
std::string exampleTitle(std::string_view text, const std::string &fileName);
