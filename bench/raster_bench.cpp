// A whole Start onto the window's raster surface at 1920 x 1080, beside a plain
// memset of the image's bytes: the floor for clearing it. Goal: within twice that.
#include "exercise/draw/presentation.h"
#include "exercise/task/task_generator.h"
#include "platform/floating_point.h"
#include "platform/qt/headless_gui.h"
#include "platform/qt/program_font.h"
#include "platform/qt/raster_surface.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace strahlen;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void memsetFloor(benchmark::State& state) {
    std::vector<unsigned char> bytes(std::size_t{kWidth} * kHeight * 4);
    for (auto _ : state) {
        std::memset(bytes.data(), 0xff, bytes.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(memsetFloor)->Unit(benchmark::kMicrosecond);

void startOnRasterSurface(benchmark::State& state) {
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    const TaskSelection selection{auswahl(all), true};
    ProgramRandom random(2026);
    RasterSurface surface(QSize(kWidth, kHeight), programFont());
    for (auto _ : state) {
        std::string loesung;
        presentTask(generateTask(selection, random), WindowSizes{kWidth, kHeight, kPanelHeight},
                    {surface, "."}, loesung);
        benchmark::DoNotOptimize(loesung);
    }
}
BENCHMARK(startOnRasterSurface)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    setUpFloatingPoint();
    const HeadlessGui gui(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
