/*
 * Turns a key press in the drawing area into a change of the scene and a sentence that tells the
 * result. App::key finds the table's entry for the key, takes the focused item, acts on it, and
 * only then builds the answer, so that the words come from the state after the change. An item is
 * a kind and a number from 1, not a pointer; it is resolved to coordinates anew through placeOf,
 * which also tells whether it still exists. The focus on a charge is read from f.ich, the current
 * charge, and focusedItem decides only while it names an existing tool.
 */
#include "app/Keys.h"

#include <algorithm>
#include <cmath>

#include "Scene.h"
#include "app/App.h"
#include "app/Spoken.h"
#include "build/Build.h"
#include "lang/Language.h"
#include "measure/Marks.h"

namespace {

constexpr int shiftKey = 1, ctrlKey = 2;
// The table's move steps are in twips, and cm is exactly one grid step, so a move by cm leads from
// one grid node to the next.
constexpr double cm = scene::gridStep, mm = cm / 10, px = scene::twipsPerPixel;

const std::vector<const char *> arrows = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"};
const std::vector<const char *> plus = {"Equal", "NumpadAdd"};
const std::vector<const char *> minus = {"Minus", "NumpadSubtract"};

// The arrow's direction, y down.
void direction(std::string_view name, double &dx, double &dy)
{
    dx = name == "ArrowLeft" ? -1 : name == "ArrowRight" ? 1 : 0;
    dy = name == "ArrowUp" ? -1 : name == "ArrowDown" ? 1 : 0;
}

// Each step of a move reaches the next node while the grid is shown: a
// shorter one would snap back to the node it left.
double onGrid(double d) { return d == 0 ? 0 : std::copysign(std::max(std::abs(d), cm), d); }

// What a key said, and after a change of the charges what the tools read
// now.
std::string withTools(const App &a, std::string said, bool charges)
{
    const std::string tools = charges ? a.toolsSaid() : "";
    if (tools.empty())
        return said;
    // The tools' text follows as a new sentence: a text without a closing full stop gets one here,
    // and one that has it gets only the space.
    return said + (said.ends_with('.') ? " " : ". ") + tools;
}

} // namespace

const std::vector<KeyEntry> &keyTable()
{
    using D = KeyDoes;
    // The texts in the chosen language.
    return madeInLanguage([] {
        // Both lookups below return the first match, so a key listed twice with the same shift
        // bits would reach only its upper row. The first row is also what keyFor falls back to.
        return std::vector<KeyEntry>{
            {D::next,
             {"PageDown"},
             0,
             0,
             "PageDown",
             T("следующий заряд; после последнего — концы рулетки, щупы вольтметра, датчики")},
            {D::previous, {"PageUp"}, 0, 0, "PageUp", T("предыдущий")},
            {D::move, arrows, 0, mm, "← → ↑ ↓",
             T("передвинуть текущий заряд, конец рулетки, щуп или датчик на 1 мм; при сетке — в "
               "соседний узел")},
            {D::move, arrows, shiftKey, cm, T("Shift+стрелка"), T("передвинуть на 1 см")},
            {D::move, arrows, ctrlKey, px, T("Ctrl+стрелка"), T("передвинуть на 1 пиксель")},
            {D::value, plus, 0, 1, T("= (или + на цифровой клавиатуре)"),
             T("величина текущего заряда на 1 больше")},
            {D::value, minus, 0, -1, "-", T("величина на 1 меньше")},
            {D::value, plus, shiftKey, 10, "Shift+=", T("величина на 10 больше")},
            {D::value, minus, shiftKey, -10, "Shift+-", T("величина на 10 меньше")},
            {D::add,
             {"Insert"},
             0,
             1,
             "Insert",
             T("добавить заряд +12, как «доб(+q)»; он становится текущим")},
            {D::add,
             {"Insert"},
             shiftKey,
             -1,
             "Shift+Insert",
             T("добавить заряд -12, как «доб(-q)»")},
            {D::select,
             {"Enter", "NumpadEnter"},
             0,
             0,
             "Enter",
             T("выбрать текущий заряд или снять выбор, как двойной щелчок")},
            {D::remove,
             {"Delete"},
             0,
             0,
             "Delete",
             T("удалить выбранный заряд, как «удалить», или убрать датчик в фокусе")},
        };
    });
}

const KeyEntry *keyEntry(std::string_view name, int shift)
{
    for (const KeyEntry &e : keyTable()) {
        // Bits above the three known ones are dropped, and the rest must match exactly:
        // Shift+Ctrl+arrow gives 3, which no row has, so it is no key of the table.
        if (e.shift == (shift & 7) &&
            std::find(e.names.begin(), e.names.end(), name) != e.names.end())
            return &e;
    }
    return nullptr;
}

const KeyEntry &keyFor(KeyDoes does, double step)
{
    for (const KeyEntry &e : keyTable()) {
        // The steps are compared exactly as doubles, so a caller has to pass the very value the
        // table holds. The default 0 suits the rows that have no step, such as next or remove.
        if (e.does == does && e.step == step)
            return e;
    }
    return keyTable().front();
}

App::Item App::focused() const
{
    double x = 0, y = 0;
    // A tool that has been taken away fails placeOf, and the focus falls back to the current
    // charge without focusedItem being reset. That charge's number may be out of range too, so
    // callers still have to check it.
    if (focusedItem.kind != Kind::charge && placeOf(focusedItem, x, y))
        return focusedItem;
    return {Kind::charge, f.ich};
}

// The order of this list is the order in which PageDown goes round. Numbers start at 1 for each
// kind, as the charges' arrays are indexed.
std::vector<App::Item> App::items() const
{
    std::vector<Item> list;
    for (int i = 1; i <= f.nq; i++)
        list.push_back({Kind::charge, i});
    if (tape) {
        list.push_back({Kind::tapeEnd, 1});
        list.push_back({Kind::tapeEnd, 2});
    }
    if (voltmeter) {
        list.push_back({Kind::probe, 1});
        list.push_back({Kind::probe, 2});
    }
    for (int i = 1; i <= int(sensors.size()); i++)
        list.push_back({Kind::sensor, i});
    return list;
}

// Gives pointers straight into the tape, the voltmeter or the sensors' vector, good only until
// that object is replaced or the vector changes. A tool that does not exist gives null pointers,
// and so does a charge, which is moved through place instead.
App::Point App::pointOf(Item it)
{
    switch (it.kind) {
    case Kind::charge:
        break;
    case Kind::tapeEnd:
        if (tape)
            return it.i == 1 ? Point{&tape->x1, &tape->y1} : Point{&tape->x2, &tape->y2};
        break;
    case Kind::probe:
        if (voltmeter)
            return it.i == 1 ? Point{&voltmeter->x1, &voltmeter->y1}
                             : Point{&voltmeter->x2, &voltmeter->y2};
        break;
    case Kind::sensor:
        if (it.i >= 1 && it.i <= int(sensors.size()))
            return {&sensors[std::size_t(it.i - 1)].x, &sensors[std::size_t(it.i - 1)].y};
        break;
    }
    return {};
}

// The one test of whether an item still exists: on false, x and y are left as they were.
bool App::placeOf(Item it, double &x, double &y) const
{
    if (it.kind == Kind::charge) {
        if (it.i < 1 || it.i > f.nq)
            return false;
        x = f.xq[it.i];
        y = f.yq[it.i];
        return true;
    }
    // Only read here.
    const Point p = const_cast<App *>(this)->pointOf(it);
    if (!p.x)
        return false;
    x = *p.x;
    y = *p.y;
    return true;
}

void App::focus(Item it)
{
    focusedItem = it;
    // Focusing a tool leaves the current charge and the selection alone, so Delete with a tape's
    // end in focus still removes the selected charge.
    if (it.kind != Kind::charge)
        return;
    // The selected charge is always the current one: another made current
    // ends the selection, as a double-click on it would.
    if (f.sel && f.qsel != it.i)
        f.dblClickOn(f.qsel);
    f.ich = int16_t(it.i);
    f.showCurrent();
}

void App::moveItem(Item it, double dx, double dy)
{
    double x0 = 0, y0 = 0;
    if (!placeOf(it, x0, y0))
        return;
    if (grid) {
        // With the grid on, a step of 1 mm grows to a whole grid step, while the zero of the other
        // axis stays zero, so an arrow never moves the item sideways.
        dx = onGrid(dx);
        dy = onGrid(dy);
    }
    double x = x0 + dx, y = y0 + dy;
    // Where a drag could have put it: inside the area, below the strip.
    const double H = w.qtxtHeight();
    if (grid) {
        scene::snapToGrid(x, y, H);
    } else {
        x = std::clamp(x, 0.0, double(w.clientWidth()));
        y = std::clamp(y, H, double(w.clientHeight()));
    }
    switch (it.kind) {
    case Kind::charge:
        step([&] { place(it.i, x, y); });
        break;
    case Kind::tapeEnd: {
        // An end goes to the centre of a charge it comes near, as a dropped
        // one does, but can leave it again step by step.
        const int c = nearestCharge(x, y);
        // The distance is taken from the end's old place, not the new one. An end at a charge's
        // centre has distance 0, so it is not pulled back and can step away; one arriving from
        // farther than 2R is caught.
        if (c && std::hypot(f.xq[c] - x0, f.yq[c] - y0) > 2 * f.R) {
            x = f.xq[c];
            y = f.yq[c];
        }
        // placeOf has succeeded for this end, so the tape exists. A changed copy goes to showTape,
        // the tape itself not being written here.
        Tape t = *tape;
        (it.i == 1 ? t.x1 : t.x2) = x;
        (it.i == 1 ? t.y1 : t.y2) = y;
        showTape(t);
        break;
    }
    case Kind::probe:
    case Kind::sensor: {
        // Not null, since placeOf found the same item above. The coordinates are written in place,
        // so showTools has to come after.
        const Point p = pointOf(it);
        *p.x = x;
        *p.y = y;
        showTools();
        break;
    }
    }
}

// A key outside the table gets a default answer. A listed key is answered with true even when its
// action is refused, and then it beeps and says why.
App::KeyAnswer App::key(std::string_view name, int shift)
{
    const KeyEntry *k = keyEntry(name, shift);
    if (!k)
        return {};
    const Item it = focused();
    double x = 0, y = 0;
    // Worked out once, before anything changes: both flags describe the item as it was when the
    // key came.
    const bool there = placeOf(it, x, y);
    const bool charge = there && it.kind == Kind::charge;
    const auto refused = [&](std::string why) {
        w.beep();
        return KeyAnswer{true, std::move(why)};
    };
    switch (k->does) {
    case KeyDoes::next:
    case KeyDoes::previous: {
        const std::vector<Item> list = items();
        const auto at = std::find(list.begin(), list.end(), it);
        const int n = int(list.size()), from = at == list.end() ? -1 : int(at - list.begin());
        // Wraps at both ends. With 5 items, next from index 4 gives 0 and previous from 0 gives 4.
        // An item not in the list counts as -1, so next starts at the first and previous at the
        // last.
        const int to = k->does == KeyDoes::next ? (from + 1) % n : (from < 1 ? n : from) - 1;
        focus(list[std::size_t(to)]);
        return {true, itemSaid(list[std::size_t(to)])};
    }
    case KeyDoes::move: {
        if (!there)
            return refused(spoken::noCurrent());
        double dx = 0, dy = 0;
        direction(name, dx, dy);
        moveItem(it, dx * k->step, dy * k->step);
        // Only a moved charge changes what the other tools read; a moved tool's own reading is
        // already in itemSaid.
        return {true, withTools(*this, itemSaid(it), charge)};
    }
    case KeyDoes::value:
        if (!charge)
            return refused(spoken::noValue());
        setBar(Window::Bar::VQ, f.q[it.i] + int(k->step));
        // The value is read back from f.q after setBar, so the answer tells what the charge holds
        // and not what was asked for.
        return {true, withTools(*this, spoken::valueSaid(it.i, f.q[it.i]), true)};
    case KeyDoes::add: {
        const int n = f.nq;
        k->step > 0 ? addq() : addqm();
        // An unchanged count is the sign that nothing was added. Otherwise the last number is
        // taken as the new charge.
        if (f.nq == n)
            return {true, spoken::tableFull()};
        focus({Kind::charge, f.nq});
        return {true, withTools(*this, spoken::added() + itemSaid({Kind::charge, f.nq}), true)};
    }
    case KeyDoes::remove: {
        if (there && it.kind == Kind::sensor) {
            endDrag(); // a drag holds its sensor by its place in the list
            // Later sensors move down by one while focusedItem keeps its number. After removing 2
            // of 3 the focus is on the former third; after removing 3 of 3 it falls back to the
            // current charge.
            sensors.erase(sensors.begin() + (it.i - 1));
            showTools();
            return {true, spoken::sensorRemoved(it.i, int(sensors.size()))};
        }
        if (there && it.kind == Kind::probe)
            return refused(spoken::probeStays());
        if (!f.sel)
            return refused(spoken::noneSelected());
        // The number is kept for the answer, since the deletion may change f.qsel.
        const int n = f.nq, gone = f.qsel;
        step([this] { f.delqClick(); });
        if (f.nq == n)
            return {true, spoken::lastStays()};
        // If the current charge was the fifth of five, four remain and its number points past the
        // end, so the focus goes to the fourth.
        if (f.ich > f.nq)
            focus({Kind::charge, f.nq});
        return {true, withTools(*this, spoken::removed(gone, f.nq), true)};
    }
    case KeyDoes::select:
        if (!charge)
            return refused(spoken::notSelectable());
        step([&] {
            f.dblClickOn(it.i);
            f.showCurrent();
        });
        // f.sel is read after the double-click, so it tells whether that selected the charge or
        // released it.
        return {true, f.sel ? spoken::selected(it.i) : spoken::released(it.i)};
    }
    return {};
}

std::string App::itemSaid(Item it) const
{
    double x = 0, y = 0;
    // Past this check the tape, voltmeter or sensor is known to exist, so the cases below
    // dereference it without asking again.
    if (!placeOf(it, x, y))
        return spoken::noCurrent();
    switch (it.kind) {
    case Kind::charge:
        return spoken::chargeSaid(it.i, f.nq, f.q[it.i], x, y, f.sel && f.qsel == it.i);
    case Kind::tapeEnd:
        return spoken::tapeEndSaid(it.i, x, y, tape->length());
    case Kind::probe: {
        const VoltmeterReading r = voltmeterReading(TableScene(f, w), *voltmeter);
        return spoken::probeSaid(it.i, x, y, potentialText(it.i == 1 ? r.phi1 : r.phi2),
                                 potentialText(r.difference));
    }
    case Kind::sensor: {
        const SensorReading r = sensorReading(TableScene(f, w), sensors[std::size_t(it.i - 1)]);
        return spoken::sensorSaid(it.i, int(sensors.size()), x, y, r.field, r.angle, r.phi);
    }
    }
    return {};
}

// Empty when there is neither a voltmeter nor a sensor, which withTools takes as nothing to add.
std::string App::toolsSaid() const
{
    const TableScene table(f, w);
    std::string s = voltmeterSaid();
    for (std::size_t i = 0; i < sensors.size(); i++) {
        const SensorReading r = sensorReading(table, sensors[i]);
        s += (s.empty() ? "" : " ") + spoken::sensorRead(int(i) + 1, r.field, r.angle, r.phi);
    }
    return s;
}

std::string App::voltmeterSaid() const
{
    if (!voltmeter)
        return {};
    return spoken::voltmeterRead(
        potentialText(voltmeterReading(TableScene(f, w), *voltmeter).difference));
}

std::string App::areaSaid() const
{
    const Item it = focused();
    std::string s = spoken::chargeCount(f.nq);
    if (tape)
        s += " " + spoken::tapeSaid(tape->length());
    if (voltmeter)
        s += " " + voltmeterSaid();
    if (!sensors.empty())
        s += " " + spoken::sensorCount(int(sensors.size()));
    double x = 0, y = 0;
    // With no valid current charge and no tool in focus, the sentence about the focus is left out.
    if (placeOf(it, x, y))
        s += " " + spoken::focusSaid(itemSaid(it));
    return s;
}
