#pragma once

// The main window as the benchmarks drive it: shown at 1920 x 1080 with its
// task-type dialog, drawing from a seeded source; and their programs' main.

#include "app/main_window.h"
#include "app/task_type_dialog.h"

#include "platform/floating_point.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace strahlen {

struct BenchWindow {
    TForm1 form1;
    TForm2 form2;
    ProgramRandom random{2026};

    BenchWindow() {
        Form1 = &form1;
        Form2 = &form2;
        form1.useRandomSource(random);
        form1.setWindowState(Qt::WindowNoState);
        form1.show();
        form1.resize(1920, 1080);
        QCoreApplication::processEvents();
    }
    ~BenchWindow() {
        Form1 = nullptr;
        Form2 = nullptr;
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // Start, painted as on the screen.
    void start() {
        form1.Button2Click();
        QCoreApplication::processEvents();
    }
};

// A benchmark program's main with the window's application, offscreen.
inline int runWindowBenchmarks(int argc, char** argv) {
    setUpFloatingPoint();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace strahlen
