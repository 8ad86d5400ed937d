#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "headless/RasterWindow.h"

// The program's window as a web page shows it: the client area is a raster
// the page copies onto its canvas, and the controls are the page's own
// elements, which report what the user does through the app's calls and read
// back the texts and values the handlers leave. Every call runs to its end
// before the page shows anything, as a handler does on the desktop.
class PageWindow : public RasterWindow {
public:
    // ratio: device pixels per pixel of the client area.
    explicit PageWindow(double ratio = 1) : RasterWindow(ratio) {}

    // The picture as SVG; backdropPng is the backdrop encoded by the page,
    // empty when there is none.
    std::string svgText(std::string_view backdropPng) const;

    // The raster at a new device pixel ratio, the picture kept.
    void reshape(double ratio);

    // The part of the raster that changed since the last call, in device
    // pixels, and its pixels as RGBA bytes, row after row.
    struct Patch {
        int x = 0, y = 0, width = 0, height = 0;
        const std::vector<uint8_t> *rgba = nullptr;
    };
    Patch takeChanges();
    // The picture that follows the charges: the request for the picture of
    // the scene as it stands, and the answer of the page's render worker to
    // one, shown unless it was made for another ratio (false then).
    const std::vector<uint8_t> &request(const PictureOptions &o);
    bool showAnswer(std::string_view answer);

    // The backdrop as RGBA bytes, for the page to encode; empty when there
    // is none.
    const std::vector<uint8_t> &backdropRgba();

private:
    std::vector<uint8_t> patch, backdropBytes, requested;
};
