// What the page's script calls: the window of the page with the app it runs,
// the table of commands and the program's caption, bound with embind. Texts
// cross as UTF-8; byte arrays from the script arrive as strings of bytes,
// a picture whole at once (bytesOf); pixels leave as views of the module's
// memory, valid until the next call.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "PageWindow.h"
#include "app/Commands.h"
#include "app/Controls.h"
#include "app/Keys.h"
#include "app/Messages.h"
#include "build/Build.h"
#include "files/SceneFile.h"
#include "headless/Wire.h"
#include "lang/Language.h"

using emscripten::optional_override;
using emscripten::val;

namespace {

val bytesView(const std::vector<uint8_t> &bytes)
{
    return val(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

// A byte array from the script in the module's memory, copied whole by the
// array's own set(): taken as a std::string it would cross a byte at a time,
// some milliseconds a megabyte, and a long build's picture has tens of them.
std::string bytesOf(const val &array)
{
    std::string bytes(array["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<uint8_t *>(bytes.data())))
        .call<void>("set", array);
    return bytes;
}

// The changed rectangle in device pixels with its RGBA bytes; null when
// nothing changed.
val changes(PageWindow &w)
{
    const PageWindow::Patch p = w.takeChanges();
    if (!p.rgba)
        return val::null();
    val o = val::object();
    o.set("x", p.x);
    o.set("y", p.y);
    o.set("width", p.width);
    o.set("height", p.height);
    o.set("data", bytesView(*p.rgba));
    return o;
}

// The backdrop at the raster's size with its RGBA bytes; null when none.
val backdrop(PageWindow &w)
{
    const Image &b = w.raster().backdrop();
    if (b.empty())
        return val::null();
    val o = val::object();
    o.set("width", b.width);
    o.set("height", b.height);
    o.set("data", bytesView(w.backdropRgba()));
    return o;
}

// The probe's texts and the field's direction at (x, y) in twips; null while
// the probe is off or the point is off the drawing area.
val probe(PageWindow &w, double x, double y)
{
    const std::optional<ProbeReadout> p = w.app().probe(x, y);
    if (!p)
        return val::null();
    val o = val::object();
    o.set("phi", p->phi);
    o.set("field", p->field);
    o.set("ux", p->ux);
    o.set("uy", p->uy);
    return o;
}

// The menu in its order, each entry as the page's menu takes it.
val commands()
{
    val list = val::array();
    for (const CommandEntry &e : commandTable()) {
        val o = val::object();
        o.set("name", std::string(e.name));
        o.set("text", std::string(e.text));
        val keys = val::array();
        for (const char *k : e.keys)
            keys.call<void>("push", std::string(k));
        o.set("keys", keys);
        o.set("checkable", e.checkable);
        o.set("separatorAbove", e.separatorAbove);
        list.call<void>("push", o);
    }
    return list;
}

Command named(const std::string &name)
{
    for (const CommandEntry &e : commandTable()) {
        if (name == e.name)
            return e.id;
    }
    return Command::open;
}

// The controls as the window lays them out: places in pixels at scale 1,
// texts, what a screen reader says of each, its place in the order of Tab,
// and a bar's range.
val controls()
{
    const char *kinds[] = {"button", "label", "bar", "inscription"};
    val list = val::array();
    for (const ControlEntry &c : controlTable()) {
        val o = val::object();
        o.set("name", std::string(c.name));
        o.set("kind", std::string(kinds[int(c.kind)]));
        o.set("text", std::string(c.text));
        o.set("tip", c.tip);
        const PixelPlace p = pixelPlace(c);
        o.set("left", p.left);
        o.set("top", p.top);
        o.set("width", p.width);
        o.set("height", p.height);
        o.set("tab", c.tab);
        o.set("said", c.said);
        o.set("description", c.description);
        if (c.kind == ControlKind::bar) {
            val b = val::object();
            b.set("min", c.bar.min);
            b.set("max", c.bar.max);
            b.set("small", c.bar.small);
            b.set("large", c.bar.large);
            b.set("start", c.bar.start);
            o.set("bar", b);
        }
        list.call<void>("push", o);
    }
    return list;
}

// The names of the controls Tab stops at, in its order.
val tabbed()
{
    val list = val::array();
    for (const ControlEntry *c : tabOrder())
        list.call<void>("push", std::string(c->name));
    return list;
}

// The texts of the page around the controls.
val texts()
{
    val o = val::object();
    o.set("caption", windowCaption());
    o.set("program", std::string(programName()));
    o.set("ok", std::string(okText()));
    o.set("area", areaName());
    o.set("areaDescription", areaDescription());
    o.set("goBuilding", std::string(goBuilding()));
    o.set("sceneFile", std::string(sceneDownloadName()));
    o.set("pngFile", std::string(pictureDownloadName(false)));
    o.set("svgFile", std::string(pictureDownloadName(true)));
    o.set("cannotCopy", cannotCopy());
    o.set("copyLinkByHand", copyLinkByHand());
    return o;
}

// The languages in the table's order, each code with its name in itself.
val languageList()
{
    val list = val::array();
    for (const Language &l : languages()) {
        val o = val::object();
        o.set("code", std::string(l.code));
        o.set("name", std::string(l.name));
        list.call<void>("push", o);
    }
    return list;
}

// Speaks the language of the code from now on; false, and Russian, for a
// code of none.
bool speak(const std::string &code)
{
    setLanguage(languageIndex(code));
    return languageIndex(code) >= 0;
}

std::string spoken() { return language().code; }

// The area in pixels at scale 1, the strip's height in them, and twips to
// the pixel.
val area()
{
    val o = val::object();
    o.set("width", int(scene::clientWidth) / scene::twipsPerPixel);
    o.set("height", int(scene::clientHeight) / scene::twipsPerPixel);
    o.set("strip", scene::stripHeight / scene::twipsPerPixel);
    o.set("twipsPerPixel", scene::twipsPerPixel);
    return o;
}

// A key on the area by its code, with what was said of it.
val key(App &a, const std::string &code, int shift)
{
    const App::KeyAnswer k = a.key(code, shift);
    val o = val::object();
    o.set("taken", k.taken);
    o.set("said", k.said);
    return o;
}

// Where the item the keys act on stands, and a circle's radius, in twips;
// null when it is not there.
val focusedPlace(const App &a)
{
    double x = 0, y = 0;
    if (!a.placeOf(a.focused(), x, y))
        return val::null();
    val o = val::object();
    o.set("x", x);
    o.set("y", y);
    o.set("r", a.f.R);
    return o;
}

template <void (Form1::*handler)()> void click(App &a)
{
    a.step([&] { (a.f.*handler)(); });
}

// The commands' states, by the names the page knows them by.
bool enabled(const App &a, const std::string &c) { return a.enabled(named(c)); }
bool checked(const App &a, const std::string &c) { return a.checked(named(c)); }
void setChecked(App &a, const std::string &c, bool on) { a.setChecked(named(c), on); }
void carryOut(App &a, const std::string &c) { a.carryOut(named(c)); }

void setVQ(App &a, int v) { a.setBar(Window::Bar::VQ, v); }
void setDensity(App &a, int v) { a.setBar(Window::Bar::density, v); }
std::string openScene(App &a, const std::string &name, const std::string &bytes)
{
    return a.openScene(name, bytes);
}
std::string startWith(App &a, const std::string &name, const std::string &bytes)
{
    return a.startWith(name, bytes);
}
std::string link(const App &a, const std::string &address) { return a.link(address); }
std::string startWithLink(App &a, const std::string &link) { return a.startWithLink(link); }
// The render worker's one call: the answer to a request, as bytes; empty for
// bytes that are no request.
val answer(const std::string &request)
{
    static std::vector<uint8_t> bytes;
    const std::optional<PictureRequest> r = readRequest(request);
    bytes = r ? answerBytes(answerPicture(*r)) : std::vector<uint8_t>();
    return bytesView(bytes);
}

std::string unreadable(const std::string &name) { return cannotOpen(name, ReadFault::unreadable); }
std::string titleOf(const std::string &text, const std::string &name)
{
    return exampleTitle(text, name);
}

} // namespace

// What the page shows around the app, the same for every page.
EMSCRIPTEN_BINDINGS(zarion_texts)
{
    using emscripten::function;
    function("controls", &controls);
    function("tabOrder", &tabbed);
    function("texts", &texts);
    function("languages", &languageList);
    function("setLanguage", &speak);
    function("language", &spoken);
    function("chargeLabelName", &chargeLabelName);
    function("commands", &commands);
    function("area", &area);
    function("exampleTitle", &titleOf);
    function("unreadable", &unreadable);
    function("answer", &answer);
    function("isAreaKey", optional_override([](const std::string &code, int shift) {
                 return keyEntry(code, shift) != nullptr;
             }));
    // The most a scene file can hold; the page reads one byte more, so that
    // a bigger file is known to be bigger.
    emscripten::constant("sceneMaxBytes", int(sceneMaxBytes));
}

// What the user does, each call one handler run to its end.
EMSCRIPTEN_BINDINGS(zarion_app)
{
    emscripten::class_<App>("App")
        .function("start", &App::start)
        .function("addq", &App::addq)
        .function("addqm", &App::addqm)
        .function("delq", &click<&Form1::delqClick>)
        .function("clear", &click<&Form1::clearClick>)
        .function("go", &App::go)
        .function("setVQ", &setVQ)
        .function("setDensity", &setDensity)
        .function("press", &App::press)
        .function("move", &App::move)
        .function("release", &App::release)
        .function("doubleClick", &App::doubleClick)
        .function("longTouch", &App::longTouch)
        .function("key", &key)
        .function("areaSaid", &App::areaSaid)
        .function("focusedPlace", &focusedPlace)
        .function("undo", &App::undo)
        .function("redo", &App::redo)
        .function("enabled", &enabled)
        .function("checked", &checked)
        .function("setChecked", &setChecked)
        .function("carryOut", &carryOut)
        .function("openScene", &openScene)
        .function("startWith", &startWith)
        .function("sceneText", &App::sceneText)
        .function("link", &link)
        .function("startWithLink", &startWithLink);
}

// The window of the page: the app it runs, its pixels and the values its
// controls show.
EMSCRIPTEN_BINDINGS(zarion_page)
{
    emscripten::class_<PageWindow>("Page")
        .constructor<double>()
        .function("app", optional_override([](PageWindow &w) { return &w.app(); }),
                  emscripten::allow_raw_pointers())
        .function("probe", &probe)
        .function("svgText", optional_override([](const PageWindow &w, const std::string &png) {
                      return w.svgText(png);
                  }))
        .function("qtxt", optional_override([](const PageWindow &w) { return w.qtxtText(); }))
        .function("goCaption", optional_override([](const PageWindow &w) { return w.goCaption(); }))
        .function("vq", optional_override([](const PageWindow &w) { return w.vqValue(); }))
        .function("density",
                  optional_override([](const PageWindow &w) { return w.densityValue(); }))
        .function("beeps", optional_override([](const PageWindow &w) { return w.beeps(); }))
        .function("reshape", &PageWindow::reshape)
        .function("width",
                  optional_override([](const PageWindow &w) { return w.raster().width(); }))
        .function("height",
                  optional_override([](const PageWindow &w) { return w.raster().height(); }))
        .function("request", optional_override([](PageWindow &w) {
                      return bytesView(w.request(w.app().options));
                  }))
        .function("showAnswer", optional_override([](PageWindow &w, const val &a) {
                      return w.showAnswer(bytesOf(a));
                  }))
        .function("changes", &changes)
        .function("backdrop", &backdrop);
}
