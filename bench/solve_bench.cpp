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

// Judging a wrong Ansatz, read beside judgeOneAnsatz: a step's proportion in
// point names with one segment exchanged for another of the figure, so that
// the mistakes are looked for and named.
void judgeWrongAnsatz(benchmark::State& state) {
    const std::vector<Solution> solutions = someSolutions();
    struct Case {
        std::size_t solution;
        char letter;
        std::string text;
    };
    std::vector<Case> cases;
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        const Solution& s = solutions[i];
        for (const Step& step : s.steps()) {
            const char c = s.letterOf(step.finds);
            if (c == 0 || step.kind != StepKind::Proportion)
                continue;
            // The first use exchanged for a piece of another ray or a parallel.
            const Segment other = step.uses[0].kind == Segment::Kind::Ray
                                      ? Segment::rayPiece(step.uses[0].ray % s.figure().nbeam + 1,
                                                          step.uses[0].from, step.uses[0].to)
                                      : Segment::rayPiece(1, 0, 1);
            const auto n = [&](const Segment& g) { return pointSegmentName(s, g); };
            cases.push_back({i, c,
                             n(step.finds) + " : " + n(other) + " = " + n(step.uses[1]) + " : " +
                                 n(step.uses[2])});
        }
    }
    std::size_t i = 0, falsch = 0;
    for (auto _ : state) {
        const Case& c = cases[i++ % cases.size()];
        const AnsatzCheck check = checkAnsatz(solutions[c.solution], c.letter, c.text);
        falsch += check.verdict == AnsatzVerdict::Falsch;
        benchmark::DoNotOptimize(check);
    }
    state.counters["falsch"] =
        benchmark::Counter(static_cast<double>(falsch) / static_cast<double>(i));
}
BENCHMARK(judgeWrongAnsatz)->Unit(benchmark::kMicrosecond);

// The most work an Ansatz can ask for: as many tokens as the reader takes,
// each number shown by two lengths (ZA = AA' = 20), so that the readings run
// to their limit; and an Ansatz of the pupil's own arithmetic.
void judgeLongestAnsatz(benchmark::State& state) {
    TTriangle t(40, nullptr);
    t.addbeam(60, 50);
    t.addfactor(0.5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            t.lbl[r][c] = 'M';
    t.lbl[1][2] = 'b';
    t.lbl[2][3] = 'a';
    const Solution sol(t);
    std::string sum = "(20";
    for (int i = 0; i < 24; ++i)
        sum += " + 20";
    sum += ")";
    const std::string texts[] = {"b : 30 = " + sum + " : " + sum, "20(b + 30) = 40b"};
    std::size_t i = 0, readings = 0;
    for (auto _ : state) {
        const AnsatzCheck check = checkAnsatz(sol, 'b', texts[i++ % 2]);
        readings += check.work.readings;
        benchmark::DoNotOptimize(check);
    }
    state.counters["readings"] =
        benchmark::Counter(static_cast<double>(readings) / static_cast<double>(i));
}
BENCHMARK(judgeLongestAnsatz)->Unit(benchmark::kMicrosecond);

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
