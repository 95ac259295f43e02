#pragma once

#include "exercise/draw/occupied_space.h"
#include "exercise/solve/solver.h"
#include "figure/ttriangle.h"

#include <string>
#include <vector>

namespace strahlen {

// A point's name as placed: which point (the centre by its factor index, on
// ray 1), where it stands, the name and the box it goes into.
struct PlacedName {
    int ray = 1, factorIndex = 0;
    TPoint at;
    std::string name;
    PixelRect box;
};

// The one placement of point names, for every front end. Names each crossing
// point and the centre of a fitted figure as the solver names them (Z, A, B',
// C*), ray by ray and the centre last, each name occupying its box for the
// next. A name goes beside its point: first into the corner between its ray
// and its parallel, which holds no line (the centre's behind it, or to the
// side where a parallel lies beyond it), turned ever further either way, then
// a little farther out, until it stays clear of every line, marker, arrow and
// text and of the area's edge by the pen's width and a pixel. Where nothing is
// that clear: the place clear of every box that hides the fewest lines, then
// the nearest place clear of every box; inside the area in any case. Texts
// are measured by the surface that they go to.
std::vector<PlacedName> placePointNames(const TTriangle& fitted, const Solution& sol,
                                        DrawingSurface& measuring, OccupiedSpace& space);

} // namespace strahlen
