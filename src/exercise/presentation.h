#pragma once

#include "figure/ttriangle.h"

#include <memory>
#include <string>

namespace strahlen {

// The main window's sizes that the pass reads: its outer width and height, frame,
// title and menu bar included, and the height of the bottom panel.
struct WindowSizes {
    std::int32_t width = 601;
    std::int32_t height = 428;
    std::int32_t panelHeight = 33;
};

// Whitens the whole drawing area: a rectangle reaching one pixel past every edge,
// so its black frame lies outside the visible area.
void clearDrawing(DrawingSurface& canvas, const WindowSizes& window);

// Puts one generated exercise on the figure's surface: fits it to the window,
// clears, draws, labels every segment as its grid says, and appends each
// unknown's solution piece to loesung in segment order (ray segments ray by ray,
// then the parallels in ascending factor order). The figure is released at the
// end, also when an error ends the pass early.
// What fitting made of the figure, for the trace tool and tests.
struct PassTrace {
    std::int32_t W = 0;
    std::int32_t H = 0;
    std::int32_t nbeam = 0;
    IndexedArray<TPoint, 0, 5> fitted;
};

void presentTask(std::unique_ptr<TTriangle> figure, const WindowSizes& window, std::string& loesung,
                 PassTrace* trace = nullptr);

} // namespace strahlen
