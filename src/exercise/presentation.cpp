#include "presentation.h"

namespace strahlen {

void clearDrawing(DrawingSurface& canvas, const WindowSizes& window) {
    canvas.rectangle(-1, -1, window.width + 1, window.height + 1);
}

void presentTask(std::unique_ptr<TTriangle> figure, const WindowSizes& window, std::string& loesung,
                 PassTrace* trace) {
    // No lower bound: a tiny window gives a zero or negative box, which fitto
    // handles like any other.
    const std::int32_t W = window.width - 40;
    const std::int32_t H = window.height - 80 - window.panelHeight;
    figure->fitto(W, H);
    if (trace != nullptr) {
        trace->W = W;
        trace->H = H;
        trace->nbeam = figure->nbeam;
        trace->fitted = figure->pt;
    }
    clearDrawing(*figure->cv, window);
    figure->show();

    for (std::int32_t i = 1; i <= figure->nbeam; ++i)
        for (std::int32_t j = 1; j <= figure->nfactor; ++j)
            loesung += figure->strahlabschnitt(i, j, figure->lbl[j][i]);

    // Parallels are numbered by the non-zero factors: one below 0 takes the row
    // after its index, those above 0 the row of their index.
    std::int32_t shift = 1;
    for (std::int32_t j = 0; j <= figure->nfactor; ++j) {
        if (figure->factor[j] == 0) {
            shift = 0;
            continue;
        }
        for (std::int32_t m = 1; m <= figure->nbeam - 1; ++m)
            loesung += figure->parallelenabschnitt(j, m, figure->lbl[j + shift][figure->nbeam + m]);
    }
}

} // namespace strahlen
