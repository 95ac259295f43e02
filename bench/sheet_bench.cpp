// Writing 100 exercises: the sheet as it was (six to a page, the solution
// lines only), the sheet with worked solutions, and a quiz of 100 questions
// with a picture each. Goal: each under half a second. Then a test of four
// groups of 25, beside its floor, the sheet of the same 100 exercises in one
// group: the difference is the search for each group's variants; also for
// "2 Strahlen, 3 Parallelen" alone, whose looks are the hardest to match.
#include "sheet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace strahlen;

SheetOptions hundred(const QTemporaryDir& dir, const char* name, bool type3Only = false) {
    SheetOptions options;
    std::array<bool, kTaskTypeCount> types{};
    types.fill(!type3Only);
    types[kZweiStrahlenDreiPar] = true;
    options.selection = {auswahl(types), true};
    options.count = 100;
    options.output = dir.filePath(QString::fromUtf8(name)).toStdString();
    return options;
}

void run(benchmark::State& state, const SheetOptions& options) {
    for (auto _ : state) {
        ProgramRandom random(2026);
        writeSheet(options, random);
        benchmark::ClobberMemory();
    }
}

void sheetOf100ResultsOnly(benchmark::State& state) {
    QTemporaryDir dir;
    SheetOptions options = hundred(dir, "blatt.pdf");
    options.perPage = 6;
    options.workedSteps = false;
    run(state, options);
}
BENCHMARK(sheetOf100ResultsOnly)->Unit(benchmark::kMillisecond);

void sheetOf100WithWorkedSolutions(benchmark::State& state) {
    QTemporaryDir dir;
    run(state, hundred(dir, "blatt.pdf"));
}
BENCHMARK(sheetOf100WithWorkedSolutions)->Unit(benchmark::kMillisecond);

// A test of 100: its points, the total and the grading key, beside the sheet
// of 100 above (sheetOf100WithWorkedSolutions).
void testOf100WithPointsAndKey(benchmark::State& state) {
    QTemporaryDir dir;
    SheetOptions options = hundred(dir, "test.pdf");
    options.title = "Klassenarbeit";
    options.points = true;
    run(state, options);
}
BENCHMARK(testOf100WithPointsAndKey)->Unit(benchmark::kMillisecond);

void moodleQuizOf100(benchmark::State& state) {
    QTemporaryDir dir;
    SheetOptions options = hundred(dir, "quiz.xml");
    options.format = SheetFormat::Moodle;
    run(state, options);
}
BENCHMARK(moodleQuizOf100)->Unit(benchmark::kMillisecond);

void sheetOf4GroupsOf25(benchmark::State& state, bool type3Only) {
    QTemporaryDir dir;
    SheetOptions options = hundred(dir, "arbeit.pdf", type3Only);
    options.count = 25;
    options.groups = 4;
    options.seed = 2026; // the groups draw from streams of the sheet's number
    run(state, options);
}
BENCHMARK_CAPTURE(sheetOf4GroupsOf25, all_types, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sheetOf4GroupsOf25, type3, true)->Unit(benchmark::kMillisecond);

void sheetOf100Type3(benchmark::State& state) {
    QTemporaryDir dir;
    run(state, hundred(dir, "blatt.pdf", true));
}
BENCHMARK(sheetOf100Type3)->Unit(benchmark::kMillisecond);

// The tasks alone, without the PDF: four groups of 25 beside 100 tasks in one.
void tasks(benchmark::State& state, int count, int groups, bool type3Only) {
    QTemporaryDir dir;
    SheetOptions options = hundred(dir, "-", type3Only);
    options.count = count;
    options.groups = groups;
    options.seed = 2026;
    for (auto _ : state) {
        ProgramRandom random(2026);
        benchmark::DoNotOptimize(sheetTasks(options, random));
    }
}
BENCHMARK_CAPTURE(tasks, of100_all_types, 100, 1, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tasks, of4GroupsOf25_all_types, 25, 4, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tasks, of100_type3, 100, 1, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tasks, of4GroupsOf25_type3, 25, 4, true)->Unit(benchmark::kMicrosecond);

} // namespace
