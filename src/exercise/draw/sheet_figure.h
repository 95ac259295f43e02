#pragma once

#include "exercise/draw/presentation.h"
#include "exercise/solve/solver.h"
#include "figure/geometry.h"
#include "platform/svg_surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace strahlen {

// One text of a figure as a worksheet draws it.
struct PlacedText {
    enum class Kind : std::uint8_t { Label, PointName };
    Kind kind = Kind::Label;
    std::string text;
    PixelRect box;
    bool moved = false;  // away from the midpoint where the window writes it
    bool leader = false; // joined to its segment by a short line
    TPoint from, to;     // a label's segment; a point name's point twice
};

struct SheetFigure {
    std::string loesung;           // the solution pieces, in segment order
    std::vector<PlacedText> texts; // every text drawn, labels first, then point names
    // Where the window's drawing for a box of the fit box's size moved: its
    // pixel (x, y) lies at (x + shift.x, y + shift.y).
    TPoint shift;
};

// The box that a sheet fits its figure into: the middle of the visible area,
// a tenth of its width and of its height left free on every side.
PixelRect sheetFitBox(const PixelRect& visible);

// Draws a task the way a worksheet or a picture shows it, for readers on
// paper: the solution's figure fitted into sheetFitBox(visible) as the window
// fits it into its box and centred there, each crossing point and the centre
// named (placePointNames), the parallels marked with arrows (one for the
// pieces between rays 1 and 2, two between rays 2 and 3), and the labels
// placed so that no two texts overlap, nor a text a marker or an arrow. A label
// keeps the window's place at its segment's midpoint where that place is free;
// otherwise it moves along its segment, then beside it, then a little further
// away with a short line to the segment. Nothing is drawn outside visible.
SheetFigure drawSheetFigure(const Solution& task, const PixelRect& visible,
                            const DrawingTarget& target);

// A figure on its own, for a quiz or a teacher's own material: drawn as the
// sheet draws it, fitted into the middle eight tenths so that the rays'
// overshoot stays on the picture.
inline constexpr int kPictureWidth = 480;
inline constexpr int kPictureHeight = 360;

SheetFigure drawPicture(const Solution& task, const DrawingTarget& target,
                        int width = kPictureWidth, int height = kPictureHeight);

// The picture as an SVG document whose texts are texts, measured with metric;
// returns the figure as drawn beside it.
std::string pictureSvg(const Solution& task, const std::string& separator, const std::string& title,
                       const TextMetric& metric, const SvgFont& font = {},
                       SheetFigure* drawn = nullptr, int width = kPictureWidth,
                       int height = kPictureHeight);

} // namespace strahlen
