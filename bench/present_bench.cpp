// Time of one presentation pass (fit, clear, draw, label) onto the recording
// surface, the generation included, as a Start press does it; finding a
// task of each level; and generating and drawing a task of "Sind g und h
// parallel?" and of "Bestimme den Streckfaktor k" beside a figure task drawn
// as practice mode draws it (points named), all onto 1920 x 1080; and so a
// word problem of every context, its story above and its sketch on the
// figure. Goal: each at most twice the figure task.
#include "exercise/draw/practice_drawing.h"
#include "exercise/draw/presentation.h"
#include "exercise/kinds/converse_drawing.h"
#include "exercise/task/levels.h"
#include "exercise/task/task.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_kinds.h"
#include "platform/recording_surface.h"

#include <benchmark/benchmark.h>

namespace {

using namespace strahlen;

TaskSelection everyType() {
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    return {auswahl(all), true};
}

// Each iteration draws a fresh task onto the cleared recording surface.
template <typename Draw> void onRecordingSurface(benchmark::State& state, Draw draw) {
    ProgramRandom random(2026);
    FixedTextMetric metric;
    RecordingSurface surface(metric);
    for (auto _ : state) {
        surface.clear();
        draw(random, surface);
        benchmark::DoNotOptimize(surface.ops().size());
    }
}

void startOnRecordingSurface(benchmark::State& state) {
    const TaskSelection selection = everyType();
    onRecordingSurface(state, [&](RandomSource& random, RecordingSurface& surface) {
        std::string loesung;
        presentTask(generateTask(selection, random), WindowSizes{1920, 1080, kPanelHeight},
                    {surface, "."}, loesung);
    });
}
BENCHMARK(startOnRecordingSurface)->Unit(benchmark::kMicrosecond);

// Finding the next task of a level among the generator's (every type
// checked), beside the Start above: the mean number of tasks drawn for one
// that fits is the counter "drawn".
void taskOfStufe(benchmark::State& state) {
    const TaskSelection selection = everyType();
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

void figureTaskInPractice(benchmark::State& state) {
    const TaskSelection selection = everyType();
    onRecordingSurface(state, [&](RandomSource& random, RecordingSurface& surface) {
        const auto figure = generateTask(selection, random);
        const Solution solution(*figure);
        presentPractice(*figure, 1920, 1080, {surface, ","}, solution, PracticeView{});
    });
}
BENCHMARK(figureTaskInPractice)->Unit(benchmark::kMicrosecond);

// A word problem of any of the contexts, generated and drawn as practice
// mode draws it: the story told and broken into lines above the figure.
void wordProblemInPractice(benchmark::State& state) {
    TaskSelection selection;
    for (const TaskKind& k : taskKinds())
        if (onFigureModel(k))
            selection.types.typen[++selection.types.anzahl] = k.type;
    onRecordingSurface(state, [&](RandomSource& random, RecordingSurface& surface) {
        GeneratorTrace trace;
        auto figure = generateTask(selection, random, &trace);
        // Through the task, which hands the pass its sketch.
        const std::unique_ptr<Task> task = makeTask(trace.recipe, std::move(figure));
        present(*task, {ShowMode::Practice, 1920, 1080, {}, {}}, {surface, ","});
    });
}
BENCHMARK(wordProblemInPractice)->Unit(benchmark::kMicrosecond);

// One context's word problem, generated and drawn as practice draws it: a new
// context beside Baum, whose draws and sketch are the simplest.
void contextInPractice(benchmark::State& state, const char* name) {
    TaskSelection selection;
    selection.types.typen[++selection.types.anzahl] = kindNamed(name)->type;
    onRecordingSurface(state, [&](RandomSource& random, RecordingSurface& surface) {
        GeneratorTrace trace;
        auto figure = generateTask(selection, random, &trace);
        const std::unique_ptr<Task> task = makeTask(trace.recipe, std::move(figure));
        present(*task, {ShowMode::Practice, 1920, 1080, {}, {}}, {surface, ","});
    });
}
BENCHMARK_CAPTURE(contextInPractice, baum, "baum")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(contextInPractice, kirchturm, "kirchturm")->Unit(benchmark::kMicrosecond);

void converseTask(benchmark::State& state, ConverseKind kind) {
    onRecordingSurface(state, [&](RandomSource& random, RecordingSurface& surface) {
        const ConverseTask task = buildConverse(drawConverse(kind, random));
        drawCalls(drawConverseTask(task, {0, 0, 1920, 1080}, surface, ",").calls, surface);
    });
}
BENCHMARK_CAPTURE(converseTask, parallel, ConverseKind::Parallel)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(converseTask, streckfaktor, ConverseKind::Streckfaktor)
    ->Unit(benchmark::kMicrosecond);

} // namespace
