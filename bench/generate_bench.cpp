// Time per generated task: a few hundred arithmetic operations, which should
// stay well under a microsecond.
#include "exercise/task/task_generator.h"
#include "platform/floating_point.h"

#include <benchmark/benchmark.h>

namespace {

using namespace strahlen;

TaskSelection selection(std::initializer_list<int> types) {
    std::array<bool, kTaskTypeCount> checked{};
    for (int t : types)
        checked[static_cast<std::size_t>(t)] = true;
    return {auswahl(checked), true};
}

void generate(benchmark::State& state, TaskSelection sel) {
    ProgramRandom random(2026);
    for (auto _ : state) {
        auto figure = generateTask(sel, random);
        benchmark::DoNotOptimize(figure->pt);
    }
}

BENCHMARK_CAPTURE(generate, all_types, selection({0, 1, 2, 3, 4}));
BENCHMARK_CAPTURE(generate, type_3, selection({3}));
BENCHMARK_CAPTURE(generate, type_4, selection({4}));

} // namespace

int main(int argc, char** argv) {
    setUpFloatingPoint();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
