// The page's "Entdecken": the calls that start, move, draw and practise the
// figure to drag. The core's Explorer does all of it; the page forwards keys
// and pointer moves and shows the drawing, the handles and the ratios.
#include "web_state.h"

#include "exercise/explore/explore.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using namespace strahlen;

struct ExploreState {
    std::optional<Explorer> explorer;
    std::string text;
};

ExploreState& state() {
    static ExploreState s;
    return s;
}

} // namespace

extern "C" {

// The current task's figure (fromTask and a task shown) or a new one; returns
// the number of handles.
EMSCRIPTEN_KEEPALIVE int strahlen_explore_start(int fromTask) {
    const Task* task = strahlen::web::currentTask();
    state().explorer = fromTask && task && task->explorable() ? Explorer::ofTask(task->recipe())
                                                              : Explorer::newFigure();
    return static_cast<int>(state().explorer->handles().size());
}

// Draws the figure for an area of width x height device pixels (its CSS size
// times ratio), handle `selected` marked (-1: none); the calls come out as
// strahlen_present's do. The figure is fitted anew only when the size changes.
EMSCRIPTEN_KEEPALIVE int strahlen_explore_present(double width, double height, double ratio,
                                                  int selected, int fixedMetric) {
    auto& e = state().explorer;
    if (!e || !(ratio > 0))
        return -1;
    const auto w = static_cast<int>(std::round(width / ratio));
    const auto h = static_cast<int>(std::round(height / ratio));
    if (w != e->width() || h != e->height())
        e->setArea(w, h);
    const FixedTextMetric fixed;
    RecordingSurface surface(fixedMetric ? static_cast<const TextMetric&>(fixed)
                                         : strahlen::web::pageMetric());
    e->draw(surface, strahlen::web::separator(), selected);
    return strahlen::web::handOut(surface.ops(), ratio);
}

// Key 0..3 (left, right, up, down) on handle h; 1 where the figure moved.
EMSCRIPTEN_KEEPALIVE int strahlen_explore_key(int h, int key, int shift) {
    auto& e = state().explorer;
    if (!e || key < 0 || key > 3)
        return 0;
    return e->key(h, static_cast<ExploreKey>(key), shift != 0) ? 1 : 0;
}

// Handle h dragged to (x, y) in CSS pixels of the area; 1 where it moved.
EMSCRIPTEN_KEEPALIVE int strahlen_explore_drag(int h, double x, double y) {
    auto& e = state().explorer;
    return e && e->drag(h, {x, y}) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void strahlen_explore_set_loose(int loose) {
    if (auto& e = state().explorer)
        e->setLoose(loose != 0);
}

// One line per handle: "x\ty\tname", x and y in whole CSS pixels of the area.
EMSCRIPTEN_KEEPALIVE const char* strahlen_explore_handles() {
    std::string& t = state().text;
    t.clear();
    if (const auto& e = state().explorer)
        for (const ExploreHandle& h : e->handles()) {
            const TPoint p = pixelOf(h.at); // whole pixels: no printf of a double
            t += std::to_string(p.x) + "\t" + std::to_string(p.y) + "\t" + h.name + "\n";
        }
    return t.c_str();
}

// The ratio panel, a line each: "=\tZA' : ZA = 1,50" for a ratio equal to its
// group's first, "≠\t…" for one that differs, and "!\t…" for a group's verdict.
EMSCRIPTEN_KEEPALIVE const char* strahlen_explore_ratios() {
    std::string& t = state().text;
    t.clear();
    if (const auto& e = state().explorer)
        for (const RatioGroup& g : e->ratios(strahlen::web::separator())) {
            for (const RatioRow& row : g.rows)
                t += (row.equal ? "=\t" : "≠\t") + row.text + "\n";
            t += "!\t" + g.verdict + "\n";
        }
    return t.c_str();
}

EMSCRIPTEN_KEEPALIVE int strahlen_explore_parallel() {
    const auto& e = state().explorer;
    return e && e->allParallel() ? 1 : 0;
}

// "Diese Figur üben": the rounded figure's task becomes the current one;
// returns its type, or -1 where the lines are not parallel.
EMSCRIPTEN_KEEPALIVE int strahlen_explore_practise() {
    const auto& e = state().explorer;
    const auto recipe = e ? e->practice() : std::nullopt;
    if (!recipe)
        return -1;
    strahlen::web::openRecipe(*recipe);
    return recipe->type;
}

} // extern "C"
