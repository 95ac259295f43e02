// Time per generated task: a few hundred arithmetic operations, which should
// stay well under a microsecond.
#include "exercise/task/levels.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_shares.h"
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

// A task as sheets and practice draw it, beside generate/all_types: its type
// from the shares, then the stream's first task of it that needs its theorem.
// Goal: at most 1.5 times generate/all_types.
void sheetTask(benchmark::State& state, TaskSelection sel) {
    ProgramRandom random(2026);
    std::vector<std::int32_t> types;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == types.size()) { // the shares of a sheet of 100
            types = sharedTypes(sel.types, 100, random);
            next = 0;
        }
        auto figure = generateTaskAt(onlyType(sel, types[next++]), kStufen, random);
        benchmark::DoNotOptimize(figure->pt);
    }
}
BENCHMARK_CAPTURE(sheetTask, all_types, selection({0, 1, 2, 3, 4}));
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
