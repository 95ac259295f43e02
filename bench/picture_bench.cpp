// The window's PNG picture at 1920 x 1047 (Ctrl+C, "Bild speichern"): drawn
// again from the task onto a raster surface and written as PNG, beside its
// floor, the PNG encoding of the same 1-bit image. Goal: within twice that.
#include "exercise/draw/presentation.h"
#include "exercise/task/task_generator.h"
#include "platform/qt/picture_output.h"
#include "platform/qt/program_font.h"
#include "platform/qt/raster_surface.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

using namespace strahlen;

const QSize kArea(1920, 1047);
const WindowSizes kWindow{1920, 1080, kPanelHeight};

TaskRecipe oneTask() {
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    ProgramRandom random(2026);
    GeneratorTrace trace;
    generateTask(TaskSelection{auswahl(all), true}, random, &trace);
    return trace.recipe;
}

void drawTask(RasterSurface& surface, const TaskRecipe& recipe) {
    std::string loesung;
    presentTask(buildTask(recipe), kWindow, {surface, ","}, loesung);
}

void pngEncodingFloor(benchmark::State& state) {
    RasterSurface surface(kArea, programFont());
    drawTask(surface, oneTask());
    const QImage mono = surface.image().convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        mono.save(&buffer, "PNG");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(pngEncodingFloor)->Unit(benchmark::kMillisecond);

// As the window draws it: onto a raster surface of its own, then written.
QImage windowImage(const TaskRecipe& recipe) {
    return rasterPicture(kArea, programFont(), 100,
                         [&](RasterSurface& surface) { drawTask(surface, recipe); });
}

void windowPicturePng(benchmark::State& state) {
    const TaskRecipe recipe = oneTask();
    for (auto _ : state)
        benchmark::DoNotOptimize(pngBytes(windowImage(recipe)));
}
BENCHMARK(windowPicturePng)->Unit(benchmark::kMillisecond);

// The image that the copy puts on the clipboard.
void windowPictureCopied(benchmark::State& state) {
    const TaskRecipe recipe = oneTask();
    for (auto _ : state)
        benchmark::DoNotOptimize(compactImage(windowImage(recipe)));
}
BENCHMARK(windowPictureCopied)->Unit(benchmark::kMillisecond);

} // namespace
