// What the page's script calls: the window of the page and the program's
// caption, bound with embind. Texts cross as UTF-8; byte arrays from the
// script arrive as strings of bytes; pixels leave as views of the module's
// memory, valid until the next call.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "PageWindow.h"
#include "files/SceneFile.h"

using emscripten::optional_override;
using emscripten::val;

namespace {

std::string caption() { return "Зарион - версия " ZARION_VERSION; }

val bytesView(const std::vector<uint8_t> &bytes)
{
    return val(emscripten::typed_memory_view(bytes.size(), bytes.data()));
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

// The probe's texts and the field's direction at (x, y) in twips.
val probe(PageWindow &w, double x, double y)
{
    const ProbeReadout p = w.probe(x, y);
    val o = val::object();
    o.set("phi", p.phi);
    o.set("field", p.field);
    o.set("ux", p.ux);
    o.set("uy", p.uy);
    return o;
}

} // namespace

EMSCRIPTEN_BINDINGS(zarion)
{
    using emscripten::class_;
    emscripten::function("caption", &caption);
    // The most a scene file can hold; the page reads one byte more, so that
    // a bigger file is known to be bigger.
    emscripten::constant("sceneMaxBytes", int(sceneMaxBytes));
    class_<PageWindow>("Page")
        .constructor<double>()
        .function("start", &PageWindow::start)
        .function("addq", &PageWindow::addq)
        .function("addqm", &PageWindow::addqm)
        .function("delq", &PageWindow::delq)
        .function("go", &PageWindow::go)
        .function("clear", &PageWindow::clear)
        .function("setVQ",
                  optional_override([](PageWindow &w, int v) { w.setBar(Window::Bar::VQ, v); }))
        .function("setDensity", optional_override([](PageWindow &w, int v) {
                      w.setBar(Window::Bar::density, v);
                  }))
        .function("pointerDown", &PageWindow::pointerDown)
        .function("pointerMove", &PageWindow::pointerMove)
        .function("pointerUp", &PageWindow::pointerUp)
        .function("doubleClick", &PageWindow::doubleClick)
        .function("endDrag", &PageWindow::endDrag)
        .function("onCharge", &PageWindow::onCharge)
        .function("undo", &PageWindow::undo)
        .function("redo", &PageWindow::redo)
        .function("canUndo", &PageWindow::canUndo)
        .function("canRedo", &PageWindow::canRedo)
        .function("setOptions", optional_override([](PageWindow &w, bool precise, bool fieldLines,
                                                     bool map, bool family, bool arrows) {
                      w.options = {precise, fieldLines, map, family, arrows};
                  }))
        .function("probe", &probe)
        .function("openScene", optional_override([](PageWindow &w, const std::string &name,
                                                    const std::string &bytes) {
                      return w.openScene(name, bytes);
                  }))
        .class_function("unreadable", &PageWindow::unreadable)
        .function("sceneText", &PageWindow::sceneText)
        .function("svgText", optional_override([](const PageWindow &w, const std::string &png) {
                      return w.svgText(png);
                  }))
        .function("qtxt", optional_override([](const PageWindow &w) { return w.qtxtText(); }))
        .function("goCaption", optional_override([](const PageWindow &w) { return w.goCaption(); }))
        .function("vq", &PageWindow::vqValue)
        .function("density", &PageWindow::densityValue)
        .function("beeps", &PageWindow::beeps)
        .function("reshape", &PageWindow::reshape)
        .function("width",
                  optional_override([](const PageWindow &w) { return w.raster().width(); }))
        .function("height",
                  optional_override([](const PageWindow &w) { return w.raster().height(); }))
        .function("changes", &changes)
        .function("backdrop", &backdrop);
}
