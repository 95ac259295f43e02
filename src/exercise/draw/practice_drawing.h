#pragma once

// How practice mode draws a task: centred in its space, with the points named
// and a hint's segments highlighted. Draws through the figure's surface only,
// so every front end gets the same picture.

#include "exercise/draw/parallel_arrows.h"
#include "exercise/draw/presentation.h"
#include "exercise/solve/solver.h"
#include "figure/ttriangle.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace strahlen {

// Highlight colours: the lengths a step uses, and the one it finds.
inline constexpr std::uint32_t kUsedColour = 0xff0057b8;
inline constexpr std::uint32_t kSoughtColour = 0xffc0392b;

// What practice mode adds to a task's drawing.
struct PracticeView {
    std::vector<Segment> used;   // drawn highlighted in kUsedColour, twice as wide
    std::vector<Segment> sought; // in kSoughtColour, three times as wide, beneath
    bool pointNames = true;
};

// What a hint on step shows: the segments it uses and the one it finds.
PracticeView hintView(const Step& step);

// Draws segments over the figure with a pen of colour, times as wide as the
// surface's lines (2 for a highlight, so that it shows without colour too);
// the markers at their ends come back on top.
void drawHighlight(TTriangle& fitted, const std::vector<Segment>& segments, std::uint32_t colour,
                   int times = 2);

// The arrows of practice mode and the page on a scene of three rays, for a
// surface at scale (percent): the sheets' arrows, half as large again and
// grown with the scale, clear of the labels. A figure of two rays gets none:
// its parallels are single pieces.
std::vector<Arrow> practiceArrows(const Scene& scene, int scale);

// The whole practice drawing of a task onto the target's area of width by
// height pixels: fitted into it with a margin of 20 on every side (grown with
// the scale above 100 %) and centred, cleared, drawn, highlighted, its
// parallels marked (three rays), labelled and named (placePointNames). A
// word problem's story stands above the figure, broken into lines, and the
// figure is fitted into the space below it. Returns the solution line.
std::string presentPractice(const TTriangle& figure, std::int32_t width, std::int32_t height,
                            const DrawingTarget& target, const Solution& sol,
                            const PracticeView& view, const std::string& story = {});

// The scene's label calls, each where the pass wrote it unless it runs into a
// label written before it or into taken (a story's lines): then at the free
// place of the area nearest to it, clear of the markers and texts of drawn
// (the figure's calls, without a clearing: a sketch may write texts of its
// own) and the other labels. The scene's label boxes follow, for what is
// placed after.
std::vector<SurfaceOp> unclashedLabels(Scene& scene, std::span<const SurfaceOp> drawn,
                                       const PixelRect& area, const PixelRect& taken);

// The page's drawing of a task without a hint, onto the target's area of width
// by height pixels: the window's pass (presentTask) fitted with the window's
// margin of 20 on every side, the parallels of a figure of three rays marked
// by arrows as practice mode marks them, and every call but the clearing one
// moved so that the figure's points stand in the middle of the area. It moves
// what it has drawn, so that the figure is the window's to the pixel, but
// for a label that runs into one written before it (a small area crowds
// them), which moves as unclashedLabels moves it. With names, the points are
// named after that, as practice mode names them.
void presentCentredTask(const TTriangle& figure, std::int32_t width, std::int32_t height,
                        const DrawingTarget& target, std::string& loesung,
                        const Solution* names = nullptr);

// Names the points of a drawn scene (placePointNames), clear of the lines,
// markers and texts of drawn (its calls before the labels, without the
// clearing), of its labels and arrows, of taken (a story's lines) and of the
// area's edge; the scene was drawn moved by shift, and so are the names.
void drawPointNames(const Scene& scene, std::span<const SurfaceOp> drawn, const Solution& sol,
                    std::span<const Arrow> arrows, const PixelRect& area, const PixelRect& taken,
                    TPoint shift, DrawingSurface& cv);

} // namespace strahlen
