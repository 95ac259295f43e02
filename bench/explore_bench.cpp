// A drag step of "Entdecken" in the window at full HD: the core's move and the
// drawing of the figure onto a 1920 x 1080 image, beside a Start onto the same
// image (startOnRasterSurface). Goal: at most 2 ms.
#include "exercise/explore/explore.h"
#include "platform/qt/program_font.h"
#include "platform/qt/raster_surface.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace strahlen;

void exploreDragStep(benchmark::State& state) {
    RasterSurface surface(QSize(1920, 1080), programFont());
    Explorer explorer = Explorer::newFigure();
    explorer.setArea(1920, 1080);
    // A parallel moved out and back, a unit a step, its handle selected.
    const int line = 3;
    bool out = true;
    for (auto _ : state) {
        explorer.key(line, out ? ExploreKey::Up : ExploreKey::Down, false);
        out = !out;
        explorer.draw(surface, ",", line);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(exploreDragStep)->Unit(benchmark::kMicrosecond);

// The same with the pointer: the ray's end dragged along a small circle.
void explorePointerStep(benchmark::State& state) {
    RasterSurface surface(QSize(1920, 1080), programFont());
    Explorer explorer = Explorer::newFigure();
    explorer.setArea(1920, 1080);
    const Vec at = explorer.handles()[1].at;
    int i = 0;
    for (auto _ : state) {
        const double a = (i++ % 64) * 0.1;
        explorer.drag(1, at + Vec{20 * std::cos(a), 20 * std::sin(a)});
        explorer.draw(surface, ",", 1);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(explorePointerStep)->Unit(benchmark::kMicrosecond);

} // namespace
