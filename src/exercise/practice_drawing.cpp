#include "practice_drawing.h"

#include "figure/geometry.h"
#include "figure/reals.h"
#include "figure/segments.h"
#include "platform/recording_surface.h"
#include "presentation.h"
#include "solution_text.h"

#include <algorithm>
#include <cmath>

namespace strahlen {

PracticeView hintView(const Step& step) {
    return {{step.uses, step.uses + step.nuses}, {step.finds}, true};
}

void centreInBox(TTriangle& fitted, std::int32_t W, std::int32_t H, std::int32_t margin) {
    // fitto spreads the points over W + 1 by H + 1 pixels.
    const TPoint d = centringOffset(fitted.bounds(), Box{margin, margin, W + 1, H + 1});
    fitted.moveto(fitted.pos.x + d.x, fitted.pos.y + d.y);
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
    const int zero = fitted.zeroIndex();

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
    std::vector<Box> taken = labels;
    // A name keeps this far from every line, whose pen grows with the scale,
    // from every other text and from the drawing's edge.
    const int gap = cv.lineWidth() + 1;

    const auto write = [&](TPoint p, Vec d, const std::string& name) {
        const int w = cv.textWidth(name), h = cv.textHeight(name);
        const auto boxAt = [&](Vec u, double extra) {
            // Far enough along u that the text's box clears the point's marker.
            const double r =
                cv.scaled(5) + extra +
                0.5 * std::max(std::fabs(u.x) * w + std::fabs(u.y) * h, static_cast<double>(h));
            return Box{roundHalfEven(p.x + u.x * r - w / 2.0L),
                       roundHalfEven(p.y + u.y * r - h / 2.0L), w, h};
        };
        const auto fits = [&](const Box& box) {
            if (box.x < gap || box.y < gap || box.x + box.w > width - gap ||
                box.y + box.h > height - gap)
                return false;
            // The lines run through the pixels' centres.
            for (const auto& [a, b] : lines)
                if (meetsBox(centreOf(a), centreOf(b), box.x - gap + 0.5, box.y - gap + 0.5,
                             box.x + box.w + gap + 0.5, box.y + box.h + gap + 0.5))
                    return false;
            return std::none_of(taken.begin(), taken.end(),
                                [&](const Box& other) { return overlaps(box, other, gap); });
        };
        // The given direction first; where it meets a line, the edge or
        // another name, turned ever further either way, then a little farther out.
        Box chosen = boxAt(d, 0);
        const double base = std::atan2(d.y, d.x);
        const double step = 3.14159265358979323846 / 12;
        bool found = false;
        for (double extra :
             {0.0, static_cast<double>(cv.scaled(4)), static_cast<double>(h), 2.0 * h}) {
            for (int i = 0; i <= 24 && !found; ++i) {
                const int turn = (i + 1) / 2 * (i % 2 == 1 ? 1 : -1);
                const double a = base + turn * step;
                const Box box = boxAt(Vec{std::cos(a), std::sin(a)}, extra);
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
            chosen.x = std::clamp(chosen.x, 0, std::max(0, width - w));
            chosen.y = std::clamp(chosen.y, 0, std::max(0, height - h));
        }
        taken.push_back(chosen);
        cv.textOut(chosen.x, chosen.y, name);
    };

    for (std::int32_t k = 1; k <= fitted.nbeam; ++k)
        for (std::int32_t j = 0; j <= fitted.nfactor; ++j) {
            if (j == zero)
                continue;
            const double f = fitted.factor[j];
            const TPoint p = fitted.rayPoint(k, f);
            // Outwards along the ray, and along the parallel away from its
            // neighbour: the corner between them holds no line.
            const Vec along = direction(centre, p);
            const TPoint neighbour = fitted.rayPoint(k < fitted.nbeam ? k + 1 : k - 1, f);
            const Vec across = direction(neighbour, p);
            write(p, unit(along + across), pointName(sol, k, j));
        }

    // Z: behind the centre where nothing lies beyond it, otherwise to the
    // side, between a ray and the extension of another.
    Vec mean;
    for (std::int32_t k = 1; k <= fitted.nbeam; ++k)
        mean = mean + direction(centre, fitted.pt[k]);
    mean = unit(mean);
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
