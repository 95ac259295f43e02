#pragma once

#include "figure/geometry.h"
#include "figure/ttriangle.h"
#include "presentation.h"
#include "solver.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strahlen {

// One text of a figure as a worksheet draws it.
struct PlacedText {
    enum class Kind : std::uint8_t { Label, PointName };
    Kind kind = Kind::Label;
    std::string text;
    Box box;
    bool moved = false;  // away from the midpoint where the window writes it
    bool leader = false; // joined to its segment by a short line
    TPoint from, to;     // a label's segment; a point name's point twice
};

// An arrow on a parallel: a chevron of three points, drawn as one polyline.
using Arrow = std::array<TPoint, 3>;

// Whether the labels may move out of the arrows' way (a sheet) or stay at the
// window's places (practice mode and the page).
enum class ArrowRoom : std::uint8_t { LabelsMove, LabelsStay };

// The arrows that mark the parallels of a fitted figure: on every piece of
// every parallel, m chevrons on the pieces between rays m and m + 1, all of a
// family pointing the same way, beyond the piece's own label (labels: every
// label's box at the window's place, centred on its segment). A piece too
// short for them beside its ends' markers goes without. Where the labels stay,
// the arrows keep clear of every label, on either side of the piece's own, or
// the piece goes without. Their size grows with scale (percent).
std::vector<Arrow> parallelArrows(const TTriangle& fitted, const std::vector<Box>& labels,
                                  int scale, ArrowRoom room);

struct SheetFigure {
    std::string loesung;           // the solution pieces, in segment order
    std::vector<PlacedText> texts; // every text drawn, labels first, then point names
    // Where the window's drawing for a box of fit's size moved: its pixel
    // (x, y) lies at (x + shift.x, y + shift.y).
    TPoint shift;
};

// Draws a generated task the way a worksheet or a picture shows it, for readers
// on paper: the figure fitted into fit as the window fits it into its box and centred there, each
// crossing point and the centre named as the solver names them (Z, A, B', C*),
// the parallels marked with arrows (one for the pieces between rays 1 and 2,
// two between rays 2 and 3), and the labels placed so that no two texts
// overlap. A label keeps the window's place at its segment's midpoint where
// that place is free; otherwise it moves along its segment, then beside it,
// then a little further away with a short line to the segment. Nothing is drawn
// outside visible; names gives the point names and belongs to the same task.
SheetFigure drawSheetFigure(std::unique_ptr<TTriangle> figure, const Solution& names,
                            const Box& fit, const Box& visible, const DrawingTarget& target);

} // namespace strahlen
