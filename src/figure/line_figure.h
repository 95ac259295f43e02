#pragma once

// Rays from a centre, cut by lines that need not be parallel. The figure
// model keeps one factor per parallel, so it cannot hold a line that is off
// by a degree or a ray turned by hand; the converse ("Sind die Geraden
// parallel?") and exploring a figure by dragging need exactly that.

#include "geometry.h"

#include <optional>
#include <vector>

namespace strahlen {

struct LineFigure {
    // A ray from the centre: its direction in degrees (0 along +x, growing
    // clockwise on the screen, where y points down) and its length in units.
    struct Ray {
        double angle = 0, length = 0;
    };
    // A line through the points at these distances from the centre along
    // rays 0 and 1; a negative distance lies beyond the centre.
    struct Line {
        double cut0 = 0, cut1 = 0;
    };

    Vec centre;
    std::vector<Ray> rays;   // two or three
    std::vector<Line> lines; // in any order

    Vec direction(int k) const;
    Vec rayEnd(int k) const;
    // How far from the centre line j meets ray k's line (signed as the
    // cuts); none where the line runs along that ray's direction.
    std::optional<double> cut(int j, int k) const;
    std::optional<Vec> point(int j, int k) const;
    // The length of line j between rays k and m.
    std::optional<double> piece(int j, int k, int m) const;
    // Whether lines i and j are parallel, up to the rounding of the model's
    // own arithmetic (far below any turn that a pupil can make or see).
    bool parallel(int i, int j) const;
    // The angle in degrees by which line j is turned against line i, in
    // (-90, 90].
    double turn(int i, int j) const;
};

// A line through the points at distance d0 on ray 0 and d1 on ray 1 that is
// parallel to line `like`, cutting ray 0 at d0.
LineFigure::Line parallelThrough(const LineFigure& f, int like, double d0);

} // namespace strahlen
