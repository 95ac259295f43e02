#include "presentation.h"

#include "figure/segments.h"

namespace strahlen {

namespace {

// Fits, clears the window's area where one is given, draws and labels.
void pass(std::unique_ptr<TTriangle> figure, const FitBox& box, const DrawingTarget& target,
          const WindowSizes* clearing, std::string& loesung, PassTrace* trace) {
    figure->cv = &target.surface;
    figure->separator = target.separator;
    figure->fitto(box.W, box.H);
    if (trace != nullptr) {
        trace->W = box.W;
        trace->H = box.H;
        trace->nbeam = figure->nbeam;
        trace->fitted = figure->pt;
    }
    if (clearing != nullptr)
        clearDrawing(target.surface, *clearing);
    figure->show();

    labelSegments(*figure, loesung);
}

} // namespace

void labelSegments(TTriangle& figure, std::string& loesung) {
    forEachSegment(figure, [&](const FigureSegment& f) {
        const Segment& s = f.segment;
        loesung += s.kind == Segment::Kind::Ray
                       ? figure.strahlabschnitt(s.ray, s.to, f.code)
                       : figure.parallelenabschnitt(s.parallel, s.gap, f.code);
    });
}

FitBox windowBox(const WindowSizes& window) {
    return {window.width - 40, window.height - 80 - window.panelHeight};
}

void clearDrawing(DrawingSurface& canvas, const WindowSizes& window) {
    // A one-pixel frame at every scale and pen, so it stays outside the area.
    const PenScope plain(canvas, Pen{}, 100);
    canvas.rectangle(-1, -1, window.width + 1, window.height + 1);
}

void drawTask(std::unique_ptr<TTriangle> figure, const FitBox& box, const DrawingTarget& target,
              std::string& loesung, PassTrace* trace) {
    pass(std::move(figure), box, target, nullptr, loesung, trace);
}

void presentTask(std::unique_ptr<TTriangle> figure, const WindowSizes& window,
                 const DrawingTarget& target, std::string& loesung, PassTrace* trace) {
    pass(std::move(figure), windowBox(window), target, &window, loesung, trace);
}

} // namespace strahlen
