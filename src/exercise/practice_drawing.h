#pragma once

// How practice mode draws a task: centred in its space, with the points named
// and a hint's segments highlighted. Draws through the figure's surface only,
// so every front end gets the same picture.

#include "figure/ttriangle.h"
#include "presentation.h"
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

// The two ends of a segment in the figure's current frame.
std::pair<TPoint, TPoint> segmentEnds(const TTriangle& figure, const Segment& s);

// Moves a figure that fitto(W, H) placed so that the box it was fitted by lies
// centred in the W by H box at (margin, margin), not at its top-left corner.
void centreInBox(TTriangle& fitted, std::int32_t W, std::int32_t H, std::int32_t margin = 20);

// Draws segments over the figure with a pen of colour, times as wide as the
// surface's lines (2 for a highlight, so that it shows without colour too);
// the markers at their ends come back on top.
void drawHighlight(TTriangle& fitted, const std::vector<Segment>& segments, std::uint32_t colour,
                   int times = 2);

// Writes the solver's point names (Z, A, B', C*, ...) beside the points, away
// from the lines that meet there: clear of every line and of each other, and
// inside the width by height drawing, wherever there is room.
void drawPointNames(TTriangle& fitted, const Solution& sol, std::int32_t width,
                    std::int32_t height);

// The whole practice drawing of a task onto the target's area of width by
// height pixels: fitted into it with a margin of 20 on every side (grown with
// the scale above 100 %) and centred, cleared, drawn, highlighted, labelled and named. Returns the
// solution line.
std::string presentPractice(TTriangle figure, std::int32_t width, std::int32_t height,
                            const DrawingTarget& target, const Solution& sol,
                            const PracticeView& view);

} // namespace strahlen
