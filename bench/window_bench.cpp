// The sheet dialog's preview as it follows a choice: a new sheet number with
// 6 (the default), 12 and 120 exercises, drawn and painted, beside a Start in
// the main window at 1920 x 1080, painted too. Goal: the preview under 100 ms.
#include "app/sheet_dialog.h"
#include "bench_window.h"
#include "platform/decimal_separator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace strahlen;

void startInTheWindow(benchmark::State& state) {
    BenchWindow window;
    for (auto _ : state)
        window.start();
}
BENCHMARK(startInTheWindow)->Unit(benchmark::kMillisecond);

void sheetDialogPreview(benchmark::State& state) {
    SheetDialog dialog([] { return systemDecimalSeparator(); });
    dialog.countBox->setValue(static_cast<int>(state.range(0)));
    dialog.show();
    QCoreApplication::processEvents();
    int seed = 2026;
    for (auto _ : state) {
        dialog.seedBox->setText(QString::number(++seed));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(sheetDialogPreview)->Arg(6)->Arg(12)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
