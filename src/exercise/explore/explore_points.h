#pragma once

#include "figure/line_figure.h"

// Where Entdecken's moving and its drawing find a figure's points.
namespace strahlen::explore_points {

// The point at distance d from the centre along ray k.
inline Vec along(const LineFigure& f, int k, double d) {
    return f.centre + f.direction(k) * d;
}

} // namespace strahlen::explore_points
