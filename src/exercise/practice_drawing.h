#pragma once

// How practice mode draws a task: centred in its space, with the points named
// and a hint's segments highlighted. Draws through the figure's surface only,
// so every front end gets the same picture.

#include "figure/ttriangle.h"
#include "presentation.h"
#include "sheet_figure.h"
#include "solver.h"

#include <cstdint>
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

// Moves a figure that fitto(W, H) placed so that the box it was fitted by lies
// centred in the W by H box at (margin, margin), not at its top-left corner.
void centreInBox(TTriangle& fitted, std::int32_t W, std::int32_t H, std::int32_t margin = 20);

// Draws segments over the figure with a pen of colour, times as wide as the
// surface's lines (2 for a highlight, so that it shows without colour too);
// the markers at their ends come back on top.
void drawHighlight(TTriangle& fitted, const std::vector<Segment>& segments, std::uint32_t colour,
                   int times = 2);

// The boxes of the labels that labelSegments writes on the fitted figure, on
// its surface.
std::vector<Box> labelBoxes(const TTriangle& fitted);

// Marks the parallels of a fitted figure of three rays with the sheets' arrows,
// half as large again and grown with the scale, keeping clear of the labels
// (their boxes); returns the arrows drawn. A figure of two rays gets none: its
// parallels are single pieces.
std::vector<Arrow> drawParallelArrows(TTriangle& fitted, const std::vector<Box>& labels);

// Writes the solver's point names (Z, A, B', C*, ...) beside the points, away
// from the lines that meet there: clear of every line and arrow, of the labels
// (their boxes), of each other and of the edge of the width by height
// drawing, wherever there is room; inside the drawing in any case.
void drawPointNames(TTriangle& fitted, const Solution& sol, std::int32_t width, std::int32_t height,
                    const std::vector<Box>& labels = {}, const std::vector<Arrow>& arrows = {});

// The whole practice drawing of a task onto the target's area of width by
// height pixels: fitted into it with a margin of 20 on every side (grown with
// the scale above 100 %) and centred, cleared, drawn, highlighted, its
// parallels marked (three rays), labelled and named. Returns the solution line.
std::string presentPractice(TTriangle figure, std::int32_t width, std::int32_t height,
                            const DrawingTarget& target, const Solution& sol,
                            const PracticeView& view);

// The window's pass (presentTask) with the parallels of a figure of three rays
// marked by arrows after it, as practice mode marks them: the page's drawing
// without a hint.
void presentMarkedTask(const TTriangle& figure, const WindowSizes& window,
                       const DrawingTarget& target, std::string& loesung);

} // namespace strahlen
