// Time of one presentation pass (fit, clear, draw, label) onto the recording
// surface, the generation included, as a Start press does it; and finding a
// task of each level.
#include "exercise/levels.h"
#include "exercise/presentation.h"
#include "exercise/task_generator.h"
#include "platform/recording_surface.h"

#include <benchmark/benchmark.h>

namespace {

using namespace strahlen;

void startOnRecordingSurface(benchmark::State& state) {
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    const TaskSelection selection{auswahl(all), true};
    ProgramRandom random(2026);
    FixedTextMetric metric;
    RecordingSurface surface(metric);
    for (auto _ : state) {
        surface.clear();
        std::string loesung;
        presentTask(generateTask(selection, random), WindowSizes{1920, 1080, kPanelHeight},
                    {surface, "."}, loesung);
        benchmark::DoNotOptimize(loesung);
    }
}
BENCHMARK(startOnRecordingSurface)->Unit(benchmark::kMicrosecond);

// Finding the next task of a level among the generator's (every type
// checked), beside the Start above: the mean number of tasks drawn for one
// that fits is the counter "drawn".
void taskOfStufe(benchmark::State& state) {
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    const TaskSelection selection{auswahl(all), true};
    const int stufe = static_cast<int>(state.range(0));
    ProgramRandom random(2026);
    std::int64_t drawn = 0, total = 0;
    for (auto _ : state) {
        auto figure = generateTaskAt(selection, stufe, random, nullptr, {}, &drawn);
        total += drawn;
        benchmark::DoNotOptimize(figure->pt);
    }
    state.counters["drawn"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}
BENCHMARK(taskOfStufe)->DenseRange(1, kStufen)->Unit(benchmark::kMicrosecond);

} // namespace
