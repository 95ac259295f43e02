#include "exercise/draw/point_names.h"

#include "exercise/solve/solution_text.h"
#include "figure/reals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strahlen {

namespace {

// Where the name goes first: outwards along the ray, and along the parallel
// away from its neighbour; the centre's behind it where nothing lies beyond
// it, otherwise to the side, between a ray and the extension of another.
Vec firstDirection(const TTriangle& fitted, int ray, int j, int zero) {
    const TPoint centre = fitted.pt[0];
    if (j == zero) {
        Vec mean;
        for (std::int32_t k = 1; k <= fitted.nbeam; ++k)
            mean = mean + direction(centre, fitted.pt[k]);
        mean = unit(mean);
        return fitted.factor[0] < 0 ? Vec{mean.y, -mean.x} : Vec{-mean.x, -mean.y};
    }
    const double f = fitted.placeOf(j);
    const TPoint p = fitted.rayPoint(ray, f);
    const TPoint neighbour = fitted.rayPoint(ray < fitted.nbeam ? ray + 1 : ray - 1, f);
    return unit(direction(centre, p) + direction(neighbour, p));
}

} // namespace

std::vector<PlacedName> placePointNames(const TTriangle& fitted, const Solution& sol,
                                        DrawingSurface& measuring, OccupiedSpace& space) {
    const int zero = fitted.zeroIndex();
    // A name keeps this far from every line, whose pen grows with the scale,
    // from every text and from the area's edge; it only never covers a marker
    // or an arrow, since it stands beside its own point's marker.
    const int gap = measuring.lineWidth() + 1;
    const Clearance clearance{gap, gap, 0};
    const PixelRect& area = space.area();

    std::vector<PlacedName> out;
    const auto place = [&](int ray, int j) {
        PlacedName n{ray, j, fitted.rayPoint(ray, fitted.placeOf(j)), pointName(sol, ray, j), {}};
        const int w = measuring.textWidth(n.name), h = measuring.textHeight(n.name);
        const auto boxAt = [&](Vec u, double extra) {
            // Far enough along u that the text's box clears the point's marker.
            const double r =
                measuring.scaled(5) + extra +
                0.5 * std::max(std::fabs(u.x) * w + std::fabs(u.y) * h, static_cast<double>(h));
            return PixelRect{roundHalfEven(n.at.x + u.x * r - w / 2.0L),
                             roundHalfEven(n.at.y + u.y * r - h / 2.0L), w, h};
        };
        // The first direction, turned by ever more either way, then a little
        // farther out.
        std::vector<PixelRect> candidates;
        const Vec d = firstDirection(fitted, ray, j, zero);
        const double base = std::atan2(d.y, d.x);
        const double step = 3.14159265358979323846 / 12;
        const auto clear = [&](const PixelRect& b) {
            return space.free(b, clearance) && space.clearOfLines(b, gap);
        };
        std::optional<PixelRect> chosen;
        for (double extra :
             {0.0, static_cast<double>(measuring.scaled(4)), static_cast<double>(h), 2.0 * h}) {
            for (int i = 0; i <= 24 && !chosen; ++i) {
                const int turn = (i + 1) / 2 * (i % 2 == 1 ? 1 : -1);
                const double a = base + turn * step;
                candidates.push_back(boxAt(Vec{std::cos(a), std::sin(a)}, extra));
                if (clear(candidates.back()))
                    chosen = candidates.back();
            }
            if (chosen)
                break;
        }
        if (!chosen) {
            int fewest = std::numeric_limits<int>::max();
            for (const PixelRect& b : candidates)
                if (space.free(b, clearance))
                    if (const int k = space.hidden(b); k < fewest) {
                        fewest = k;
                        chosen = b;
                    }
        }
        if (!chosen)
            chosen = space.nearestFree(centreOf(n.at), w, h);
        if (!chosen) {
            // Nowhere free: at least inside the area.
            PixelRect b = candidates.front();
            b.x = std::clamp(b.x, area.x, std::max(area.x, area.x + area.w - w));
            b.y = std::clamp(b.y, area.y, std::max(area.y, area.y + area.h - h));
            chosen = b;
        }
        n.box = *chosen;
        space.place(n.box);
        out.push_back(std::move(n));
    };

    for (std::int32_t k = 1; k <= fitted.nbeam; ++k)
        for (std::int32_t j = 0; j <= fitted.nfactor; ++j)
            if (j != zero)
                place(k, j);
    place(1, zero);
    return out;
}

} // namespace strahlen
