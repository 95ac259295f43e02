// Writing 100 exercises: the sheet as it was (six to a page, the solution
// lines only), the sheet with worked solutions, and a quiz of 100 questions
// with a picture each. Goal: each under half a second.
#include "sheet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace strahlen;

SheetOptions hundred(const QTemporaryDir& dir, const char* name) {
    SheetOptions options;
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    options.selection = {auswahl(all), true};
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

void moodleQuizOf100(benchmark::State& state) {
    QTemporaryDir dir;
    SheetOptions options = hundred(dir, "quiz.xml");
    options.format = SheetFormat::Moodle;
    run(state, options);
}
BENCHMARK(moodleQuizOf100)->Unit(benchmark::kMillisecond);

} // namespace
