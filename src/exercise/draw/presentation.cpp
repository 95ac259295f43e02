/*
 * Runs one drawing pass over a triangle figure and plays recorded passes back. drawTask,
 * presentTask and recordTask differ in box, clearing and surface, but each goes through
 * fitDrawAndLabel, which fits, draws and labels the figure and packs the result into a Scene.
 * Solution pieces are appended to loesung, so text already in it stays. recordTask puts a
 * recording in front of the target; figureCalls and labelCalls then split its calls at labelsFrom,
 * and drawCalls can replay the two halves with additions between them.
 */
#include "exercise/draw/presentation.h"

#include <algorithm>

namespace strahlen {

namespace {

// Fits, centres and clears where the layout says so, draws and labels; the
// scene without its calls, which only a recording (recording, where the
// target draws into one) keeps.
Scene fitDrawAndLabel(std::unique_ptr<TTriangle> figure, const PassLayout& layout,
                      const DrawingTarget& target, std::string& loesung,
                      const RecordingSurface* recording = nullptr) {
    // The canvas is lent for this pass only. It is taken away again before the figure moves into
    // the Scene, because the recording that recordTask passes here ends with that function.
    figure->cv = &target.surface;
    figure->separator = target.separator;
    figure->fitto(layout.box.W, layout.box.H);
    // The offset comes from the fitted bounds, so this step has to follow fitto and come before
    // show.
    if (layout.centredIn) {
        const TPoint d = centringOffset(figure->bounds(), *layout.centredIn);
        figure->moveto(figure->pos.x + d.x, figure->pos.y + d.y);
    }
    if (layout.window)
        clearDrawing(target.surface, *layout.window);
    figure->show();
    if (target.sketch != nullptr)
        target.sketch(*figure, target.surface);
    // What the sketch wrote, its texts too, belongs to the figure.
    const std::size_t labelsFrom = recording != nullptr ? recording->ops().size() : 0;

    std::vector<SceneLabel> labels;
    // Room for nbeam ray pieces and nbeam - 1 parallel pieces per factor: 2 rays and 2 factors
    // reserve 3 * 2 = 6.
    labels.reserve(static_cast<std::size_t>((2 * figure->nbeam - 1) * figure->nfactor));
    forEachSegment(*figure, [&](const FigureSegment& f) {
        const Segment& s = f.segment;
        WrittenLabel written;
        if (s.kind == Segment::Kind::Parallel)
            loesung += figure->parallelenabschnitt(s.parallel, s.gap, f.code, &written);
        else if (s.to == s.from + 1)
            loesung += figure->strahlabschnitt(s.ray, s.to, f.code, &written);
        else
            loesung += figure->ganzerStrahl(s.ray, &written);
        if (!written.text.empty()) // else a bare segment
            labels.push_back({s, std::move(written.text), written.box});
    });

    figure->cv = nullptr;
    // Read before the figure is moved from in the next statement.
    const PixelRect bounds = figure->bounds();
    return Scene{std::move(*figure), layout.box, bounds, std::move(labels), {}, labelsFrom};
}

} // namespace

PixelRect fitPixels(std::int32_t x, std::int32_t y, const FitBox& box) {
    return {x, y, box.W + 1, box.H + 1};
}

FitBox windowBox(const WindowSizes& window) {
    // The default window of 601 by 428 with a panel of 33 gives W = 561 and H = 428 - 80 - 33 =
    // 315.
    return {window.width - 40, window.height - 80 - window.panelHeight};
}

void clearDrawing(DrawingSurface& canvas, const WindowSizes& window) {
    // A one-pixel frame at every scale and pen, so it stays outside the area.
    const PenScope plain(canvas, Pen{}, 100);
    canvas.rectangle(-1, -1, window.width + 1, window.height + 1);
}

Scene drawTask(std::unique_ptr<TTriangle> figure, const FitBox& box, const DrawingTarget& target,
               std::string& loesung) {
    return fitDrawAndLabel(std::move(figure), {box, {}, {}}, target, loesung);
}

Scene presentTask(std::unique_ptr<TTriangle> figure, const WindowSizes& window,
                  const DrawingTarget& target, std::string& loesung) {
    return fitDrawAndLabel(std::move(figure), {windowBox(window), {}, window}, target, loesung);
}

Scene recordTask(const TTriangle& figure, const PassLayout& layout, const DrawingTarget& target,
                 std::string& loesung) {
    RecordingSurface recording(target.surface);
    // The pass consumes its figure, so it gets a copy and the caller's stays as it was. The
    // recording goes in twice: as the surface to draw on, and as the source of the call count that
    // marks where the labels begin.
    Scene scene =
        fitDrawAndLabel(std::make_unique<TTriangle>(figure), layout,
                        {recording, target.separator, target.sketch}, loesung, &recording);
    scene.calls = recording.take();
    return scene;
}

std::span<const SurfaceOp> figureCalls(const Scene& scene) {
    // A scene that was not recorded has no calls and labelsFrom 0, so both spans come out empty.
    // The spans point into scene.calls: they are valid only while the scene lives and its calls
    // stay unchanged.
    return std::span(scene.calls).first(std::min(scene.labelsFrom, scene.calls.size()));
}

std::span<const SurfaceOp> labelCalls(const Scene& scene) {
    return std::span(scene.calls).subspan(std::min(scene.labelsFrom, scene.calls.size()));
}

void drawCalls(std::span<const SurfaceOp> calls, DrawingSurface& surface, TPoint offset) {
    const auto moved = [&](TPoint p) { return TPoint{p.x + offset.x, p.y + offset.y}; };
    std::vector<TPoint> points;
    for (const SurfaceOp& op : calls) {
        switch (op.kind) {
        case SurfaceOp::Kind::Polyline: {
            points.clear();
            for (const TPoint p : op.points)
                points.push_back(moved(p));
            const PenScope pen(surface, op.pen, surface.scale());
            surface.polyline(points);
            break;
        }
        case SurfaceOp::Kind::Rectangle: {
            const PenScope pen(surface, op.pen, surface.scale());
            surface.rectangle(op.x1 + offset.x, op.y1 + offset.y, op.x2 + offset.x,
                              op.y2 + offset.y);
            break;
        }
        case SurfaceOp::Kind::Text:
            surface.textOut(op.x1 + offset.x, op.y1 + offset.y, op.text);
            break;
        }
    }
}

} // namespace strahlen
