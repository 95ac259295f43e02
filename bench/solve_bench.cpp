// Solving beside generating (generate/all_types): the numeric solve (plan
// lookup and the steps' values) should add at most twice the cost of
// generating a task. The step
// texts are timed apart, as they are made only when shown.
#include "exercise/answers/answer_check.h"
#include "exercise/solve/ansatz_check.h"
#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_number.h"

#include <benchmark/benchmark.h>

namespace {

using namespace strahlen;

TaskSelection allTypes() {
    return {auswahl({true, true, true, true, true}), true};
}

// Read beside generate/all_types (the same selection and seed).
void generateAndSolve(benchmark::State& state) {
    ProgramRandom random(2026);
    const TaskSelection sel = allTypes();
    for (auto _ : state) {
        auto figure = generateTask(sel, random);
        const Solution solution(*figure);
        benchmark::DoNotOptimize(solution.steps().data());
    }
}
BENCHMARK(generateAndSolve);

// Solutions of a few hundred tasks of every type, made before the timing.
std::vector<Solution> someSolutions() {
    ProgramRandom random(2026);
    const TaskSelection sel = allTypes();
    std::vector<Solution> solutions;
    for (int i = 0; i < 256; ++i)
        solutions.emplace_back(*generateTask(sel, random));
    return solutions;
}

void stepTexts(benchmark::State& state) {
    const std::vector<Solution> solutions = someSolutions();
    std::size_t i = 0;
    for (auto _ : state) {
        const Solution& s = solutions[i++ % solutions.size()];
        for (std::size_t n = 0; n < s.steps().size(); ++n)
            benchmark::DoNotOptimize(
                stepLine(s, n, {StepLine::Head::None, StepLine::Body::Worked}, ","));
    }
}
BENCHMARK(stepTexts);

// The same steps in textbook form, read beside stepTexts: the relation in
// point names, with the numbers, and the rearranging lines.
void textbookSteps(benchmark::State& state) {
    const std::vector<Solution> solutions = someSolutions();
    std::size_t i = 0;
    for (auto _ : state) {
        const Solution& s = solutions[i++ % solutions.size()];
        for (std::size_t n = 0; n < s.steps().size(); ++n)
            benchmark::DoNotOptimize(textbookStep(s, n, ","));
    }
}
BENCHMARK(textbookSteps);

// Judging one Ansatz, read beside startOnRecordingSurface: a pupil's
// proportion or sum, in point names or with the numbers put in (whose every
// reading is tried), for the unknown its step finds. A fresh Solution's
// figure each time, as the practice session has it.
void judgeOneAnsatz(benchmark::State& state) {
    const std::vector<Solution> solutions = someSolutions();
    struct Case {
        std::size_t solution;
        char letter;
        std::string text;
    };
    std::vector<Case> cases;
    for (std::size_t i = 0; i < solutions.size(); ++i)
        for (std::size_t n = 0; n < solutions[i].steps().size(); ++n)
            if (const char c = solutions[i].letterOf(solutions[i].steps()[n].finds); c != 0) {
                const TextbookStep t = textbookStep(solutions[i], n, ",");
                cases.push_back({i, c, t.ansatz});
                cases.push_back({i, c, t.einsetzen});
            }
    std::size_t i = 0, richtig = 0;
    for (auto _ : state) {
        const Case& c = cases[i++ % cases.size()];
        const AnsatzCheck check = checkAnsatz(solutions[c.solution], c.letter, c.text);
        richtig += check.verdict == AnsatzVerdict::Richtig;
        benchmark::DoNotOptimize(check);
    }
    state.counters["richtig"] =
        benchmark::Counter(static_cast<double>(richtig) / static_cast<double>(i));
}
BENCHMARK(judgeOneAnsatz)->Unit(benchmark::kMicrosecond);

// "Prüfen" on a task that has not been checked before: the ranges of all its
// unknowns are made on the first answer.
void checkAllAnswers(benchmark::State& state) {
    const std::vector<Solution> solutions = someSolutions();
    std::size_t i = 0;
    for (auto _ : state) {
        const Solution s(solutions[i++ % solutions.size()].figure());
        for (const auto& u : s.unknowns())
            benchmark::DoNotOptimize(checkAnswer("36,5", s.expected(u.letter)));
    }
}
BENCHMARK(checkAllAnswers);

// The number of a task, read beside generate/all_types: writing it down should
// cost a small part of drawing the task.
void taskNumberOf(benchmark::State& state) {
    ProgramRandom random(2026);
    std::vector<TaskRecipe> recipes;
    for (int i = 0; i < 256; ++i) {
        GeneratorTrace trace;
        generateTask(allTypes(), random, &trace);
        recipes.push_back(trace.recipe);
    }
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(taskNumber(recipes[i++ % recipes.size()]));
}
BENCHMARK(taskNumberOf);

void taskNumberRoundTrip(benchmark::State& state) {
    ProgramRandom random(2026);
    GeneratorTrace trace;
    generateTask(allTypes(), random, &trace);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseTaskNumber(taskNumber(trace.recipe)));
}
BENCHMARK(taskNumberRoundTrip);

} // namespace
