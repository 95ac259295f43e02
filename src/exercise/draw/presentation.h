#pragma once

#include "figure/geometry.h"
#include "figure/segments.h"
#include "figure/ttriangle.h"
#include "platform/recording_surface.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace strahlen {

// The main window's outer size in its normal (not maximised) state and the
// height of its bottom panel; the program's window and the tools' defaults
// take them from here.
inline constexpr std::int32_t kNormalWindowWidth = 601;
inline constexpr std::int32_t kNormalWindowHeight = 428;
inline constexpr std::int32_t kPanelHeight = 33;

// The main window's sizes that the pass reads: its outer width and height, frame,
// title and menu bar included, and the height of the bottom panel.
struct WindowSizes {
    std::int32_t width = kNormalWindowWidth;
    std::int32_t height = kNormalWindowHeight;
    std::int32_t panelHeight = kPanelHeight;
};

// The box that fitto scales a figure into: its points spread over W + 1 by
// H + 1 pixels, with fitto's margin of 20 on the top and left.
struct FitBox {
    std::int32_t W = 0;
    std::int32_t H = 0;
};

// The pixels that a figure fitted into box covers when that box's corner lies
// at (x, y): the last row and column included.
PixelRect fitPixels(std::int32_t x, std::int32_t y, const FitBox& box);

// The window's box: W = width - 40, H = height - 80 - panel height. No lower
// bound: a tiny window gives a zero or negative box, which fitto handles like
// any other.
FitBox windowBox(const WindowSizes& window);

// Whitens the whole drawing area: a rectangle reaching one pixel past every edge,
// so its black frame lies outside the visible area.
void clearDrawing(DrawingSurface& canvas, const WindowSizes& window);

// What a word problem draws of its context onto the fitted figure, after its
// lines and before its labels.
using FigureSketch = void (*)(const TTriangle& fitted, DrawingSurface& surface);

// Where the pass draws: the surface, which it hands to the figure as its
// canvas, the decimal separator that the labels write numbers with, and the
// task's sketch, where it has one.
struct DrawingTarget {
    DrawingSurface& surface;
    std::string separator = ".";
    FigureSketch sketch = nullptr;
};

// One label that the pass wrote: the segment it belongs to, its text (a
// number or a letter) and the box it was written into.
struct SceneLabel {
    Segment segment;
    std::string text;
    PixelRect box;
};

// What the pass drew, as data. The front ends place point names, move labels,
// add arrows and centre from it, without working any of it out again.
struct Scene {
    TTriangle figure;               // fitted (and centred, where asked), as drawn; no canvas
    FitBox box;                     // what it was fitted into
    PixelRect bounds;               // figure.bounds(): the pixels of its points
    std::vector<SceneLabel> labels; // every label written, in segment order
    // Every drawing call in order, where the pass drew into a recording; the
    // window's pass draws straight onto its image and keeps none.
    std::vector<SurfaceOp> calls;
    // Where the labels' calls begin: before them the figure's and its
    // sketch's, the sketch's own texts among them.
    std::size_t labelsFrom = 0;
};

// How the pass lays a figure out: the box it fits it into, where the fitted
// figure is centred before it is drawn (practice mode), and the window whose
// drawing area is cleared between fitting and drawing.
struct PassLayout {
    FitBox box;
    std::optional<PixelRect> centredIn;
    std::optional<WindowSizes> window;
};

// The drawing step: fits the figure into box, draws it on the target, labels
// every segment as its grid says and appends each unknown's solution piece to
// loesung in segment order (ray segments ray by ray, then the parallels in
// ascending factor order). Nothing is cleared: a worksheet hands in its cell's
// box. The figure is released at the end, also when an error ends the step
// early.
Scene drawTask(std::unique_ptr<TTriangle> figure, const FitBox& box, const DrawingTarget& target,
               std::string& loesung);

// The window's whole pass: the drawing step with the window's box, the drawing
// area cleared between fitting and drawing.
Scene presentTask(std::unique_ptr<TTriangle> figure, const WindowSizes& window,
                  const DrawingTarget& target, std::string& loesung);

// The pass laid out as asked, drawn into a recording whose texts are measured
// by the target's surface at its scale: the scene holds every call, for the
// front end to draw (drawCalls) with what it adds.
Scene recordTask(const TTriangle& figure, const PassLayout& layout, const DrawingTarget& target,
                 std::string& loesung);

// A recorded scene's calls before its labels (the clearing where there is
// one, the figure's lines and markers and its sketch, texts included), and
// the labels' own, which come last: what a front end adds goes between them.
std::span<const SurfaceOp> figureCalls(const Scene& scene);
std::span<const SurfaceOp> labelCalls(const Scene& scene);

// Draws recorded calls onto a surface at the scale they were recorded at,
// each in its own pen, moved by offset.
void drawCalls(std::span<const SurfaceOp> calls, DrawingSurface& surface, TPoint offset = {});

} // namespace strahlen
