#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Form1.h"
#include "Raster.h"
#include "Scene.h"
#include "Window.h"
#include "build/Picture.h"
#include "headless/ShapesOnRaster.h"
#include "history/History.h"
#include "measuring/Measuring.h"

// The program's window as a web page shows it: the client area is a raster
// the page copies onto its canvas, and the controls are the page's own
// elements, which report what the user does through the calls below and read
// back the texts and values the handlers leave. Every call runs to its end
// before the page shows anything, as a handler does on the desktop.
class PageWindow : public ShapesOnRaster<PageWindow> {
public:
    // ratio: device pixels per pixel of the client area.
    explicit PageWindow(double ratio = 1);

    // Load, before the page shows anything.
    void start();

    // The buttons, each one step to undo.
    void addq()
    {
        run([this] { f.addqClick(); });
    }
    void addqm()
    {
        run([this] { f.addqmClick(); });
    }
    void delq()
    {
        run([this] { f.delqClick(); });
    }
    // "строй" with the options chosen in the menu.
    void go();
    void clear()
    {
        run([this] { f.clearClick(); });
    }
    // A scroll bar moved by the user to v: Change runs when the value changes.
    void setBar(Bar bar, int v);

    // The pointer over the client area, positions in twips. button is the
    // button that went down or up and buttons those held after the event, as
    // bits: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt.
    // pointerDown is true when the press opens the menu: a right press on the
    // background, not on a charge. A left press with Ctrl on the background
    // first draws the line of the potential through its point.
    bool pointerDown(int button, int buttons, int shift, double x, double y);
    void pointerMove(int buttons, int shift, double x, double y);
    void pointerUp(int button, int buttons, int shift, double x, double y);
    // The second press of a double-click, which comes in its place.
    void doubleClick();
    // Ends a drag whose release will not come (the menu took it).
    void endDrag();
    // Whether a press at (x, y) would land on a charge.
    bool onCharge(double x, double y) const;
    // What the probe reads at (x, y).
    ProbeReadout probe(double x, double y) { return probeReadout(f, *this, x, y); }

    bool undo();
    bool redo();
    bool canUndo() const { return h.canUndo(); }
    bool canRedo() const { return h.canRedo(); }
    PictureOptions options;

    // Replaces the scene by the one in the file's bytes, as one step to undo;
    // an empty text, or the warning that names the file with the scene as it
    // was.
    std::string openScene(const std::string &name, std::string_view bytes);
    // The warning for a file the page could not read.
    static std::string unreadable(const std::string &name);
    // Every charge in slot order and the density bar's value.
    std::string sceneText() const;
    // The picture as SVG; backdropPng is the backdrop encoded by the page,
    // empty when there is none.
    std::string svgText(std::string_view backdropPng) const;

    const std::string &qtxtText() const { return qtxt; }
    const std::string &goCaption() const { return goText; }
    int vqValue() const { return vq; }
    int densityValue() const { return density; }
    int beeps() const { return beeped; }

    // The raster at a new device pixel ratio, the picture kept.
    void reshape(double ratio);
    const Raster &raster() const { return r; }
    Raster &drawing() { return r; }

    // The part of the raster that changed since the last call, in device
    // pixels, and its pixels as RGBA bytes, row after row.
    struct Patch {
        int x = 0, y = 0, width = 0, height = 0;
        const std::vector<uint8_t> *rgba = nullptr;
    };
    Patch takeChanges();
    // The backdrop as RGBA bytes, for the page to encode; empty when there
    // is none.
    const std::vector<uint8_t> &backdropRgba();

    // The Window, as the handlers see it.
    void clearSurface() override { r.clear(); }
    void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override
    {
        r.line(x1, y1, x2, y2, c);
    }
    void drawPath(double x, double y, const double *p, int n, double H, uint32_t c) override
    {
        r.path(x, y, p, n, H, c);
    }
    void shadePotential() override;
    float outerWidth() override;
    float outerHeight() override;
    float clientWidth() override { return float(scene::clientWidth); }
    float clientHeight() override { return float(scene::clientHeight); }
    float qtxtHeight() override { return float(scene::stripHeight); }
    void setQtxtText(const std::string &text) override { qtxt = text; }
    void setGoCaption(const std::string &text) override { goText = text; }
    int16_t barValue(Bar bar) override { return bar == Bar::VQ ? vq : density; }
    void setVQValue(int16_t v) override;
    void setDensityValue(int16_t v) override;
    void beep() override { beeped++; }
    void drawLabel(const Label &l) override { r.label(l); }

private:
    // One handler as one step to undo.
    template <class H> void run(H &&handler) { h.change(handler); }

    Raster r;
    Form1 f{*this};
    History h{f, *this};
    bool dragging = false; // a button is down since a press on the canvas
    std::string qtxt = "q(1)=", goText = "строй";
    // VQ's thumb stands at the right end until Load moves it.
    int16_t vq = scene::maxValue, density = 1;
    int beeped = 0;
    std::vector<uint8_t> patch, backdropBytes;
};
