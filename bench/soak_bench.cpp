// Soak: memory over long runs.
// - 10,000 Starts in the main window at 1920 x 1080, each painted: the resident
//   memory after them may lie at most 1 MiB above where it stood after warm-up.
// - strahlen-trace --seed 1 --count 1000000 into /dev/null: its peak memory may
//   lie at most 2 MiB above the peak of a one-task run; tasks per second beside.
#include "bench_window.h"
#include "platform/floating_point.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace strahlen;

constexpr double kMiB = 1024.0 * 1024.0;

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

void startsAt1920x1080(benchmark::State& state) {
    BenchWindow window;
    const auto start = [&] { window.start(); };
    constexpr int kWarmUp = 500;
    constexpr int kStarts = 10000;
    for (auto _ : state) {
        for (int i = 0; i < kWarmUp; ++i)
            start();
        const double before = residentBytes();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kStarts; ++i)
            start();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
        const double after = residentBytes();
        state.counters["rss_after_warmup_MiB"] = before / kMiB;
        state.counters["growth_KiB"] = (after - before) / 1024.0;
        state.counters["floor_KiB"] = 1024;
        state.counters["starts_per_s"] = kStarts / took.count();
    }
}
BENCHMARK(startsAt1920x1080)->Iterations(1)->Unit(benchmark::kMillisecond);

struct Run {
    double peakBytes = 0;
    double seconds = 0;
};

// The child's peak resident memory must not include ours: exec records the
// memory of the process that forked the child as the child's peak so far. So
// a fresh, small copy of this program (argv "--peak-of") forks strahlen-trace
// and reports its peak in KiB.
int peakOf(char** argv) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

std::string thisProgram() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return std::string(path, n > 0 ? static_cast<std::size_t>(n) : 0);
}

Run trace(const char* count) {
    const std::string command = std::string("'").append(thisProgram()) +
                                "' --peak-of '" STRAHLEN_TRACE_PROGRAM "' --seed 1 --count " +
                                count;
    const auto t0 = std::chrono::steady_clock::now();
    Run run;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        long kib = 0;
        if (std::fscanf(p, "%ld", &kib) == 1)
            run.peakBytes = static_cast<double>(kib) * 1024.0;
        ::pclose(p);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return run;
}

void traceMillionTasks(benchmark::State& state) {
    for (auto _ : state) {
        const Run one = trace("1");
        const Run million = trace("1000000");
        state.counters["peak_one_task_MiB"] = one.peakBytes / kMiB;
        state.counters["peak_million_MiB"] = million.peakBytes / kMiB;
        state.counters["growth_KiB"] = (million.peakBytes - one.peakBytes) / 1024.0;
        state.counters["floor_KiB"] = 2048;
        state.counters["tasks_per_s"] = 1e6 / million.seconds;
    }
}
BENCHMARK(traceMillionTasks)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--peak-of")
        return peakOf(argv + 2);
    return runWindowBenchmarks(argc, argv);
}
