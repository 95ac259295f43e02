// Practice mode's two answers to a key press, beside a Start onto the same
// 1920 x 1080 raster (startOnRasterSurface): "Prüfen" of every field of a
// fresh task, and one rung of the hint ladder drawn into the picture. Goal:
// each well under a frame (16 ms).
#include "exercise/draw/practice_drawing.h"
#include "exercise/practice/practice.h"
#include "exercise/task/task_generator.h"
#include "platform/qt/program_font.h"
#include "platform/qt/raster_surface.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace {

using namespace strahlen;

std::vector<TaskRecipe> tasks(std::size_t n) {
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    const TaskSelection selection{auswahl(all), true};
    ProgramRandom random(2026);
    std::vector<TaskRecipe> recipes;
    for (std::size_t i = 0; i < n; ++i) {
        GeneratorTrace trace;
        generateTask(selection, random, &trace);
        recipes.push_back(trace.recipe);
    }
    return recipes;
}

// A wrong answer in every field: each is judged in full.
void pruefen(benchmark::State& state) {
    const std::vector<TaskRecipe> recipes = tasks(256);
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PracticeTask task(recipes[i++ % recipes.size()]);
        for (const AnswerField& f : task.fields())
            task.setAnswer(f.letter, "12,5");
        state.ResumeTiming();
        benchmark::DoNotOptimize(task.check());
    }
}
BENCHMARK(pruefen)->Unit(benchmark::kMicrosecond);

void hint(benchmark::State& state) {
    const std::vector<TaskRecipe> recipes = tasks(256);
    RasterSurface surface(QSize(1920, 1080), programFont());
    std::size_t i = 0;
    std::optional<PracticeTask> task;
    std::optional<TTriangle> figure;
    for (auto _ : state) {
        if (!task || !task->hintAvailable()) {
            state.PauseTiming();
            task.emplace(recipes[i++ % recipes.size()]);
            figure.emplace(*buildTask(task->recipe()));
            state.ResumeTiming();
        }
        const Hint h = *task->nextHint();
        const Step& step = task->solution().steps()[h.step];
        PracticeView view;
        view.used.assign(step.uses, step.uses + step.nuses);
        view.sought = {step.finds};
        benchmark::DoNotOptimize(hintLines(task->solution(), h, ","));
        benchmark::DoNotOptimize(
            presentPractice(*figure, 1630, 1047, {surface, ","}, task->solution(), view));
    }
}
BENCHMARK(hint)->Unit(benchmark::kMicrosecond);

} // namespace
