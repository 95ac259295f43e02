#pragma once

#include <algorithm>
#include <optional>

namespace strahlen {

// Where a segment runs through an axis-parallel box: the parameters t0..t1
// along a -> b of the part inside [x0, x1] by [y0, y1] (Liang-Barsky). The part
// is empty where t0 > t1. The label placements keep texts off the figure's
// lines with it; each decides whether touching counts.
template <class Real> struct ClipSpan { Real t0 = 0, t1 = 1; };

// std::nullopt for a segment beside the box, parallel to one of its sides.
template <class Real>
std::optional<ClipSpan<Real>> clipToBox(Real ax, Real ay, Real bx, Real by, Real x0, Real y0,
                                        Real x1, Real y1) {
    ClipSpan<Real> s;
    const Real dx = bx - ax, dy = by - ay;
    const Real p[4] = {-dx, dx, -dy, dy};
    const Real q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const Real t = q[i] / p[i];
        if (p[i] < 0)
            s.t0 = std::max(s.t0, t);
        else
            s.t1 = std::min(s.t1, t);
    }
    return s;
}

// Whether the segment meets the closed box, a touch included.
template <class Real>
bool meetsBox(Real ax, Real ay, Real bx, Real by, Real x0, Real y0, Real x1, Real y1) {
    const auto s = clipToBox(ax, ay, bx, by, x0, y0, x1, y1);
    return s && s->t0 <= s->t1;
}

} // namespace strahlen
