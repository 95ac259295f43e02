#include "practice_drawing.h"

#include "figure/clipping.h"
#include "figure/reals.h"
#include "platform/recording_surface.h"
#include "presentation.h"
#include "solution_text.h"

#include <algorithm>
#include <cmath>

namespace strahlen {

namespace {

struct Vec {
    long double x = 0, y = 0;
};

Vec unit(long double x, long double y) {
    const long double n = std::hypot(x, y);
    return n > 0 ? Vec{x / n, y / n} : Vec{0, 0};
}

Vec between(TPoint from, TPoint to) {
    return unit(static_cast<long double>(to.x) - from.x, static_cast<long double>(to.y) - from.y);
}

int zeroIndex(const TTriangle& t) {
    for (int j = 0; j <= t.nfactor; ++j)
        if (t.factor[j] == 0)
            return j;
    return 0;
}

// The box that fitto measures: the centre, the ray ends and, with a parallel
// beyond the centre, the points on it.
struct Extent {
    std::int32_t minX, maxX, minY, maxY;
};

Extent extentOf(const TTriangle& t) {
    Extent b{t.pt[0].x, t.pt[0].x, t.pt[0].y, t.pt[0].y};
    const auto take = [&](TPoint p) {
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxY = std::max(b.maxY, p.y);
    };
    for (std::int32_t k = 1; k <= t.nbeam; ++k) {
        take(t.pt[k]);
        if (t.factor[0] < 0)
            take(t.rayPoint(k, t.factor[0]));
    }
    return b;
}

} // namespace

PracticeView hintView(const Step& step) {
    return {{step.uses, step.uses + step.nuses}, {step.finds}, true};
}

std::pair<TPoint, TPoint> segmentEnds(const TTriangle& figure, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return {figure.rayPoint(s.ray, figure.factor[s.from]),
                figure.rayPoint(s.ray, figure.factor[s.to])};
    const double f = figure.factor[s.parallel];
    return {figure.rayPoint(s.gap, f), figure.rayPoint(s.gap + 1, f)};
}

void centreInBox(TTriangle& fitted, std::int32_t W, std::int32_t H, std::int32_t margin) {
    const Extent b = extentOf(fitted);
    // Whole pixels, so that every point moves alike and the figure keeps its
    // shape exactly.
    const std::int32_t dx = (W - (b.maxX - b.minX)) / 2 + margin - b.minX;
    const std::int32_t dy = (H - (b.maxY - b.minY)) / 2 + margin - b.minY;
    for (std::int32_t k = 0; k <= fitted.nbeam; ++k) {
        fitted.pt[k].x += dx;
        fitted.pt[k].y += dy;
    }
}

void drawHighlight(TTriangle& fitted, const std::vector<Segment>& segments, std::uint32_t colour,
                   int times) {
    DrawingSurface& cv = *fitted.cv;
    {
        // A multiple of the width that lines have at this scale, in whole pixels.
        const PenScope pen(cv, Pen{colour, times * cv.lineWidth()}, 100);
        for (const Segment& s : segments) {
            const auto [a, b] = segmentEnds(fitted, s);
            const TPoint line[2] = {a, b};
            cv.polyline(line);
        }
    }
    for (const Segment& s : segments) {
        const auto [a, b] = segmentEnds(fitted, s);
        fitted.punkt(a);
        fitted.punkt(b);
    }
}

namespace {

struct Rect {
    long double x1, y1, x2, y2;
    bool overlaps(const Rect& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

// Whether the segment a-b touches the box.
bool crosses(TPoint a, TPoint b, const Rect& box) {
    return meetsBox<long double>(a.x, a.y, b.x, b.y, box.x1, box.y1, box.x2, box.y2);
}

} // namespace

std::vector<Box> labelBoxes(const TTriangle& fitted) {
    SurfaceTextMetric metric(*fitted.cv);
    RecordingSurface probe(metric);
    TTriangle copy = fitted;
    copy.cv = &probe;
    std::string loesung;
    labelSegments(copy, loesung);
    std::vector<Box> boxes;
    for (const SurfaceOp& op : probe.ops())
        boxes.push_back({op.x1, op.y1, op.w, op.h});
    return boxes;
}

std::vector<Arrow> drawParallelArrows(TTriangle& fitted, const std::vector<Box>& labels) {
    // Only three rays bend the lines through the crossing points, so that the
    // parallel pieces need telling apart.
    if (fitted.nbeam < 3)
        return {};
    DrawingSurface& cv = *fitted.cv;
    // Half as large again as on a sheet: a screen's pixels are finer than a
    // sheet's, where two arrows would run into one.
    std::vector<Arrow> arrows =
        parallelArrows(fitted, labels, cv.scale() * 3 / 2, ArrowRoom::LabelsStay);
    for (const Arrow& a : arrows)
        cv.polyline(a);
    return arrows;
}

void drawPointNames(TTriangle& fitted, const Solution& sol, std::int32_t width, std::int32_t height,
                    const std::vector<Box>& labels, const std::vector<Arrow>& arrows) {
    DrawingSurface& cv = *fitted.cv;
    const TPoint centre = fitted.pt[0];
    const int zero = zeroIndex(fitted);

    // The lines as drawn: the rays with their overshoot, and the parallels.
    std::vector<std::pair<TPoint, TPoint>> lines;
    for (std::int32_t k = 1; k <= fitted.nbeam; ++k)
        lines.push_back(fitted.rayLine(k));
    for (std::int32_t j = 0; j <= fitted.nfactor; ++j)
        if (j != zero)
            for (std::int32_t k = 1; k < fitted.nbeam; ++k)
                lines.emplace_back(fitted.rayPoint(k, fitted.factor[j]),
                                   fitted.rayPoint(k + 1, fitted.factor[j]));
    for (const Arrow& a : arrows)
        for (std::size_t i = 1; i < a.size(); ++i)
            lines.emplace_back(a[i - 1], a[i]);
    // The lengths are written already; a name never covers one.
    std::vector<Rect> taken;
    for (const Box& l : labels)
        taken.push_back({static_cast<long double>(l.x), static_cast<long double>(l.y),
                         static_cast<long double>(l.x) + l.w, static_cast<long double>(l.y) + l.h});
    // A name keeps this far from every line, whose pen grows with the scale,
    // from every other text and from the drawing's edge.
    const long double gap = cv.lineWidth() + 1;

    const auto write = [&](TPoint p, Vec d, const std::string& name) {
        const int w = cv.textWidth(name), h = cv.textHeight(name);
        const auto boxAt = [&](Vec u, long double extra) {
            // Far enough along u that the text's box clears the point's marker.
            const long double r = cv.scaled(5) + extra +
                                  0.5L * std::max(std::fabs(u.x) * w + std::fabs(u.y) * h,
                                                  static_cast<long double>(h));
            const long double x = roundHalfEven(p.x + u.x * r - w / 2.0L);
            const long double y = roundHalfEven(p.y + u.y * r - h / 2.0L);
            return Rect{x, y, x + w, y + h};
        };
        const auto fits = [&](const Rect& box) {
            if (box.x1 < gap || box.y1 < gap || box.x2 > width - gap || box.y2 > height - gap)
                return false;
            const Rect wide{box.x1 - gap, box.y1 - gap, box.x2 + gap, box.y2 + gap};
            for (const auto& [a, b] : lines)
                if (crosses(a, b, wide))
                    return false;
            for (const Rect& other : taken)
                if (wide.overlaps(other))
                    return false;
            return true;
        };
        // The given direction first; where it meets a line, the edge or
        // another name, turned ever further either way, then a little farther out.
        Rect chosen = boxAt(d, 0);
        const long double base = std::atan2(d.y, d.x);
        const long double step = 3.14159265358979323846L / 12;
        bool found = false;
        for (long double extra : {0.0L, static_cast<long double>(cv.scaled(4)),
                                  static_cast<long double>(h), 2.0L * h}) {
            for (int i = 0; i <= 24 && !found; ++i) {
                const int turn = (i + 1) / 2 * (i % 2 == 1 ? 1 : -1);
                const long double a = base + turn * step;
                const Rect box = boxAt(Vec{std::cos(a), std::sin(a)}, extra);
                if (fits(box)) {
                    chosen = box;
                    found = true;
                }
            }
            if (found)
                break;
        }
        if (!found) {
            // Nowhere free: at least inside the drawing.
            const long double dx = std::clamp<long double>(chosen.x1, 0, std::max(0, width - w));
            const long double dy = std::clamp<long double>(chosen.y1, 0, std::max(0, height - h));
            chosen = Rect{dx, dy, dx + w, dy + h};
        }
        taken.push_back(chosen);
        cv.textOut(static_cast<int>(chosen.x1), static_cast<int>(chosen.y1), name);
    };

    for (std::int32_t k = 1; k <= fitted.nbeam; ++k)
        for (std::int32_t j = 0; j <= fitted.nfactor; ++j) {
            if (j == zero)
                continue;
            const double f = fitted.factor[j];
            const TPoint p = fitted.rayPoint(k, f);
            // Outwards along the ray, and along the parallel away from its
            // neighbour: the corner between them holds no line.
            const Vec along = between(centre, p);
            const TPoint neighbour = fitted.rayPoint(k < fitted.nbeam ? k + 1 : k - 1, f);
            const Vec across = between(neighbour, p);
            write(p, unit(along.x + across.x, along.y + across.y), pointName(sol, k, j));
        }

    // Z: behind the centre where nothing lies beyond it, otherwise to the
    // side, between a ray and the extension of another.
    Vec mean;
    for (std::int32_t k = 1; k <= fitted.nbeam; ++k) {
        const Vec u = between(centre, fitted.pt[k]);
        mean.x += u.x;
        mean.y += u.y;
    }
    mean = unit(mean.x, mean.y);
    const Vec d = fitted.factor[0] < 0 ? Vec{mean.y, -mean.x} : Vec{-mean.x, -mean.y};
    write(centre, d, pointName(sol, 1, zero));
}

std::string presentPractice(TTriangle figure, std::int32_t width, std::int32_t height,
                            const DrawingTarget& target, const Solution& sol,
                            const PracticeView& view) {
    figure.cv = &target.surface;
    figure.separator = target.separator;
    // The margin grows with the scale, so that the grown labels and point
    // names find room beside the figure.
    const std::int32_t margin = std::max(20, target.surface.scaled(20));
    const std::int32_t W = width - 2 * margin, H = height - 2 * margin;
    figure.fitto(W, H);
    centreInBox(figure, W, H, margin);
    clearDrawing(*figure.cv, WindowSizes{width, height, 0});
    figure.show();
    // The sought length wider and beneath: where the used ones lie on it (a sum,
    // a difference) it still shows as a border around them.
    drawHighlight(figure, view.sought, kSoughtColour, 3);
    drawHighlight(figure, view.used, kUsedColour, 2);
    const std::vector<Box> labels = labelBoxes(figure);
    const std::vector<Arrow> arrows = drawParallelArrows(figure, labels);
    std::string loesung;
    labelSegments(figure, loesung);
    if (view.pointNames)
        drawPointNames(figure, sol, width, height, labels, arrows);
    return loesung;
}

void presentMarkedTask(const TTriangle& figure, const WindowSizes& window,
                       const DrawingTarget& target, std::string& loesung) {
    PassTrace pass;
    presentTask(std::make_unique<TTriangle>(figure), window, target, loesung, &pass);
    if (figure.nbeam < 3)
        return; // no arrows, and no labels to measure again for them
    TTriangle fitted = figure;
    fitted.pt = pass.fitted;
    fitted.cv = &target.surface;
    fitted.separator = target.separator;
    drawParallelArrows(fitted, labelBoxes(fitted));
}

} // namespace strahlen
