#pragma once

#include <cstdint>
#include <string>

#include "Raster.h"
#include "Scene.h"
#include "Window.h"
#include "app/App.h"
#include "app/Controls.h"
#include "headless/ShapesOnRaster.h"

// The window with no screen: everything the handlers ask of a window, kept as
// values, and the client area drawn on a raster exactly as the Qt window
// draws it. The window's controls are values here: the scroll bars keep
// their ranges and run their Change handlers as the window's do. The page
// shows one of these, and zarion-trace draws its pictures on one.
class RasterWindow : public ShapesOnRaster<RasterWindow> {
public:
    // ratio: device pixels per pixel; strip: the height of the strip of
    // controls in twips, which no segment ending in it is drawn into.
    explicit RasterWindow(double ratio = 1, double strip = scene::stripHeight);

    App &app() { return a; }
    const App &app() const { return a; }
    Form1 &form() { return a.f; }
    const Raster &raster() const { return r; }
    // Load, as the window runs it before it is shown.
    void start() { a.start(); }
    // Replaces the scene by the file's, as the window's Open does; false, with
    // nothing changed, when the table cannot hold it.
    bool open(const Scene &scene);

    const std::string &qtxtText() const { return qtxt; }
    const std::string &goCaption() const { return go; }
    int vqValue() const { return vq; }
    int densityValue() const { return density; }
    int beeps() const { return beeped; }

    void clearSurface() override { r.clear(); }
    void drawSegment(double x1, double y1, double x2, double y2, uint32_t c) override
    {
        r.line(x1, y1, x2, y2, c);
    }
    void drawPath(double x, double y, const double *p, int n, double H, uint32_t c) override
    {
        r.path(x, y, p, n, H, c);
    }
    void drawLabel(const Label &l) override { r.label(l); }
    void showGrid(bool on) override { r.setGrid(on, strip); }
    void showMarks(const std::vector<Marks> &m) override { r.setMarks(m); }
    void liftMarks() override { r.liftMarks(); }
    void shadePotential() override;
    void showBackdrop(const uint32_t *pixels, int width, int height) override
    {
        r.setBackdrop(pixels, width, height, width);
    }

    float outerWidth() override;
    float outerHeight() override;
    float clientWidth() override { return float(scene::clientWidth); }
    float clientHeight() override { return float(scene::clientHeight); }

    float qtxtHeight() override { return float(strip); }
    void setQtxtText(const std::string &text) override { qtxt = text; }
    void setGoCaption(const std::string &text) override { go = text; }
    int16_t barValue(Bar bar) override { return bar == Bar::VQ ? vq : density; }
    void setVQValue(int16_t v) override;
    void setDensityValue(int16_t v) override;

    Raster &drawing() { return r; }
    // A finished picture in place of what the area shows; false when it was
    // made for another size or ratio.
    bool showPicture(PictureAnswer &&a);

    void beep() override { beeped++; }

protected:
    Raster r;

private:
    App a{*this};
    double strip;
    std::string qtxt = control("qtxt").text, go = control("go").text;
    int16_t vq = int16_t(control("VQ").bar.start), density = int16_t(control("density").bar.start);
    int beeped = 0;
};
