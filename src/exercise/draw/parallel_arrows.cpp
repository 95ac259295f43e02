#include "exercise/draw/parallel_arrows.h"

#include <algorithm>
#include <cmath>

namespace strahlen {

namespace {

// The arrows on a parallel's piece: count chevrons pointing along d, centred
// at c, u times the size they have at 100 %.
std::vector<Arrow> chevrons(Vec c, Vec d, int count, double u) {
    const Vec n{-d.y, d.x};
    std::vector<Arrow> out;
    for (int i = 0; i < count; ++i) {
        const Vec m = c + d * ((i - (count - 1) / 2.0) * 4 * u);
        out.push_back({pixelOf(m - d * (2 * u) + n * (3 * u)), pixelOf(m + d * (2 * u)),
                       pixelOf(m - d * (2 * u) - n * (3 * u))});
    }
    return out;
}

} // namespace

PixelRect arrowBox(const Arrow& arrow) {
    int x0 = arrow[0].x, x1 = x0, y0 = arrow[0].y, y1 = y0;
    for (const TPoint& p : arrow) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0 - 1, y0 - 1, x1 - x0 + 3, y1 - y0 + 3};
}

std::vector<Arrow> parallelArrows(const Scene& scene, int scale, ArrowRoom room) {
    const TTriangle& fitted = scene.figure;
    const double u = scale / 100.0;
    std::vector<Arrow> arrows;
    forEachSegment(fitted, [&](const FigureSegment& f) {
        const Segment& s = f.segment;
        if (s.kind != Segment::Kind::Parallel)
            return;
        const int m = s.gap;
        const auto [P, Q] = f.ends();
        const Vec p = centreOf(P), q = centreOf(Q);
        // One direction for the whole family, beyond the centre too.
        const Vec d = unit(centreOf(fitted.pt[m + 1]) - centreOf(fitted.pt[m]));
        const Vec e = unit(q - p);
        const double half = norm(q - p) / 2;
        const double extent = (2 + (m - 1) * 4.0) * u;
        // A piece too short for an arrow beside its ends' markers goes
        // without; the longer pieces of its family show the direction.
        if (half < extent + 8 * u)
            return;
        // Beyond the piece's own label, which the window centres on the
        // piece's midpoint.
        double beside = 0;
        for (const SceneLabel& l : scene.labels)
            if (l.segment == s)
                beside = reach(e, l.box.w, l.box.h) + 6 * u + extent;
        const auto fits = [&](double offset) { return offset + extent + 6 * u <= half; };
        if (room == ArrowRoom::LabelsMove) {
            for (const Arrow& chevron :
                 chevrons(p + e * (half + (fits(beside) ? beside : 0)), d, m, u))
                arrows.push_back(chevron);
            return;
        }
        // The labels stay: the arrows go to either side of the piece's
        // label, clear of every label, or the piece goes without.
        for (const double offset : {beside, -beside}) {
            if (!fits(std::fabs(offset)))
                continue;
            const std::vector<Arrow> these = chevrons(p + e * (half + offset), d, m, u);
            const bool clear = std::none_of(these.begin(), these.end(), [&](const Arrow& a) {
                return std::any_of(
                    scene.labels.begin(), scene.labels.end(),
                    [&](const SceneLabel& l) { return overlaps(arrowBox(a), l.box); });
            });
            if (clear) {
                arrows.insert(arrows.end(), these.begin(), these.end());
                break;
            }
        }
    });
    return arrows;
}

} // namespace strahlen
