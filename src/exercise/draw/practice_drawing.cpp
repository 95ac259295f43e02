#include "exercise/draw/practice_drawing.h"

#include "exercise/solve/solution_text.h"

#include "exercise/draw/occupied_space.h"
#include "exercise/draw/point_names.h"
#include "exercise/draw/story_text.h"
#include "figure/segments.h"
#include "platform/recording_surface.h"

#include <algorithm>

namespace strahlen {

PracticeView hintView(const Step& step) {
    return {{step.uses, step.uses + step.nuses}, {step.finds}, true};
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

std::vector<Arrow> practiceArrows(const Scene& scene, int scale) {
    // Only three rays bend the lines through the crossing points, so that the
    // parallel pieces need telling apart.
    if (scene.figure.nbeam < 3)
        return {};
    // Half as large again as on a sheet: a screen's pixels are finer than a
    // sheet's, where two arrows would run into one.
    return parallelArrows(scene, scale * 3 / 2, ArrowRoom::LabelsStay);
}

namespace {

// The boxes of the texts among calls.
std::vector<PixelRect> textBoxes(std::span<const SurfaceOp> calls) {
    std::vector<PixelRect> boxes;
    for (const SurfaceOp& op : calls)
        if (op.kind == SurfaceOp::Kind::Text)
            boxes.push_back({op.x1, op.y1, op.w, op.h});
    return boxes;
}

} // namespace

std::vector<SurfaceOp> unclashedLabels(Scene& scene, std::span<const SurfaceOp> drawn,
                                       const PixelRect& area, const PixelRect& taken) {
    std::vector<SurfaceOp> labels(labelCalls(scene).begin(), labelCalls(scene).end());
    OccupiedSpace space(area);
    space.add(drawn);
    if (taken.w > 0 && taken.h > 0)
        space.fix(taken);
    std::vector<PixelRect> placed = textBoxes(drawn); // a sketch's own texts stay
    for (const PixelRect& b : placed)
        space.place(b);
    for (SurfaceOp& op : labels) {
        if (op.kind != SurfaceOp::Kind::Text)
            continue;
        const PixelRect written{op.x1, op.y1, op.w, op.h};
        PixelRect at = written;
        const auto clashes = [&](const PixelRect& b) {
            return std::any_of(placed.begin(), placed.end(),
                               [&](const PixelRect& p) { return overlaps(b, p); }) ||
                   (taken.w > 0 && overlaps(b, taken));
        };
        if (clashes(written))
            if (const std::optional<PixelRect> free =
                    space.nearestFree(centreOf(written), op.w, op.h))
                at = *free;
        for (SceneLabel& l : scene.labels)
            if (l.box == written)
                l.box = at;
        op.x1 = at.x;
        op.y1 = at.y;
        placed.push_back(at);
        space.place(at);
    }
    return labels;
}

std::string presentPractice(const TTriangle& figure, std::int32_t width, std::int32_t height,
                            const DrawingTarget& target, const Solution& sol,
                            const PracticeView& view, const std::string& story) {
    DrawingSurface& cv = target.surface;
    // The margin grows with the scale, so that the grown labels and point
    // names find room beside the figure.
    const std::int32_t margin = std::max(20, cv.scaled(20));
    // The story's lines, measured as they will be drawn, take the top.
    const std::vector<std::string> lines = storyLines(cv, story, width - 2 * margin);
    std::int32_t top = 0;
    for (const std::string& line : lines)
        top += cv.textHeight(line) + cv.scaled(2);
    FitBox box{width - 2 * margin, height - 2 * margin - top};
    std::string loesung;
    Scene scene =
        recordTask(figure, {box, fitPixels(margin, margin + top, box), {}}, target, loesung);
    // A sketch reaches past its figure (a sun beyond the tree, a lamp's
    // light): where it or a label would reach the story, the figure is fitted
    // lower by as much.
    if (top > 0) {
        std::int32_t highest = margin + top;
        for (const SurfaceOp& op : scene.calls)
            switch (op.kind) {
            case SurfaceOp::Kind::Polyline:
                for (const TPoint& p : op.points)
                    highest = std::min(highest, p.y);
                break;
            case SurfaceOp::Kind::Rectangle:
                highest = std::min(highest, std::min(op.y1, op.y2));
                break;
            case SurfaceOp::Kind::Text: // a text's y2 is no edge of it
                highest = std::min(highest, op.y1);
                break;
            }
        const std::int32_t storyEnd = margin / 2 + top + cv.scaled(4);
        if (highest < storyEnd && box.H > 2 * (storyEnd - highest)) {
            const std::int32_t lower = storyEnd - highest;
            box.H -= lower;
            loesung.clear();
            scene = recordTask(figure, {box, fitPixels(margin, margin + top + lower, box), {}},
                               target, loesung);
        }
    }
    const PixelRect storyBox = top > 0 ? PixelRect{0, 0, width, margin / 2 + top} : PixelRect{};
    const std::vector<SurfaceOp> labels =
        unclashedLabels(scene, figureCalls(scene), PixelRect{0, 0, width, height}, storyBox);
    clearDrawing(cv, WindowSizes{width, height, 0});
    for (std::int32_t y = margin / 2; const std::string& line : lines) {
        cv.textOut(margin, y, line);
        y += cv.textHeight(line) + cv.scaled(2);
    }
    // The lines and markers, then what practice adds beneath the labels.
    drawCalls(figureCalls(scene), cv);
    TTriangle fitted = scene.figure;
    fitted.cv = &cv;
    // The sought length wider and beneath: where the used ones lie on it (a sum,
    // a difference) it still shows as a border around them.
    drawHighlight(fitted, view.sought, kSoughtColour, 3);
    drawHighlight(fitted, view.used, kUsedColour, 2);
    const std::vector<Arrow> arrows = practiceArrows(scene, cv.scale());
    for (const Arrow& a : arrows)
        cv.polyline(a);
    drawCalls(labels, cv);
    // Practice writes the solution line as the class rounds, halves up.
    if (!view.pointNames)
        return writtenSolutionLine(sol, target.separator);

    drawPointNames(scene, figureCalls(scene), sol, arrows, PixelRect{0, 0, width, height}, storyBox,
                   {0, 0}, cv);
    return writtenSolutionLine(sol, target.separator);
}

void drawPointNames(const Scene& scene, std::span<const SurfaceOp> drawn, const Solution& sol,
                    std::span<const Arrow> arrows, const PixelRect& area, const PixelRect& taken,
                    TPoint shift, DrawingSurface& cv) {
    // The area in the scene's own pixels, where the names are placed.
    OccupiedSpace space(PixelRect{area.x - shift.x, area.y - shift.y, area.w, area.h});
    space.add(drawn);
    if (taken.w > 0 && taken.h > 0)
        space.fix(PixelRect{taken.x - shift.x, taken.y - shift.y, taken.w, taken.h});
    for (const SceneLabel& l : scene.labels)
        space.place(l.box); // the lengths stay where the pass wrote them
    for (const PixelRect& b : textBoxes(drawn))
        space.place(b); // and a sketch's own texts
    for (const Arrow& a : arrows) {
        space.fix(arrowBox(a));
        for (std::size_t i = 1; i < a.size(); ++i)
            space.line({centreOf(a[i - 1]), centreOf(a[i])});
    }
    for (const PlacedName& n : placePointNames(scene.figure, sol, cv, space))
        cv.textOut(n.box.x + shift.x, n.box.y + shift.y, n.name);
}

void presentCentredTask(const TTriangle& figure, std::int32_t width, std::int32_t height,
                        const DrawingTarget& target, std::string& loesung, const Solution* names) {
    // The window whose drawing area this is: 40 pixels higher for its title
    // and menu bar, without a panel, so that its box is the area less 20 on
    // every side.
    const WindowSizes window{width, height + 40, 0};
    Scene scene = recordTask(figure, {windowBox(window), {}, window}, target, loesung);
    if (scene.calls.empty())
        return;
    const PixelRect area{0, 0, width, height};
    const TPoint shift = centringOffset(scene.bounds, area);
    // A small area crowds the window's labels: one that runs into another
    // moves, in the scene's own pixels, before the arrows keep clear of it.
    std::vector<SurfaceOp> calls(figureCalls(scene).begin(), figureCalls(scene).end());
    for (SurfaceOp& op : unclashedLabels(scene, std::span(calls).subspan(1),
                                         {-shift.x, -shift.y, width, height}, {}))
        calls.push_back(std::move(op));
    const std::vector<Arrow> arrows = practiceArrows(scene, target.surface.scale());
    RecordingSurface drawnArrows(target.surface);
    for (const Arrow& a : arrows)
        drawnArrows.polyline(a);
    for (SurfaceOp& op : drawnArrows.take())
        calls.push_back(std::move(op));
    drawCalls(std::span(calls).first(1), target.surface); // the clearing reaches past every edge
    drawCalls(std::span(calls).subspan(1), target.surface, shift);
    if (names != nullptr)
        drawPointNames(scene, figureCalls(scene).subspan(1), *names, arrows, area, {}, shift,
                       target.surface);
}

} // namespace strahlen
